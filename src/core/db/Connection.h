#pragma once

#include "ConnectionParams.h"

#include <memory>

namespace db {

class Transaction;

// One attachment to a Firebird database through the OO API. Texts are exchanged as
// Windows-1252 when the connection charset is NONE or WIN1252.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const ConnectionParams& params);   // throws DbError
    void close();   // rolls back the transactions still running; never throws
    bool isOpen() const;
    const ConnectionParams& params() const;

    // Interrupts the statement running on this attachment, from any thread: it fails
    // with the server's "operation was cancelled" error. A request made while nothing
    // runs may be dropped or may hit the next call: a caller that must stop a statement
    // repeats it until the statement has ended, then withdraws what is left with
    // clearCancel(). Never throws.
    void cancelOperation() noexcept;
    void clearCancel() noexcept;

    // Creates a new database file (embedded path or host:path) and leaves it open. Its
    // default character set is params.charset. Without forced writes the file is not
    // synced at each commit: many times faster for scratch databases (tests, demo data),
    // not for data that must survive a power cut.
    void create(const ConnectionParams& params, int pageSize = 8192, bool forcedWrites = true);

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace db
