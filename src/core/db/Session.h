#pragma once

#include "Connection.h"
#include "FbClient.h"
#include "TextCodec.h"

#include <memory>
#include <vector>

namespace db {

// One open attachment, shared by the connection, its transactions, statements and
// cursors so that none of them is left with a dangling pointer whatever order they are
// destroyed in. Closing it rolls back the transactions still running.
class Session {
public:
    // The running transaction of a db::Transaction. Statements and cursors keep the
    // handle, not the transaction, so that they follow it when it is started again.
    struct TxHandle {
        Firebird::ITransaction* tra = nullptr;
        bool readOnly = false;
        bool ended = false;   // its db::Transaction is gone: never start it again
    };

    Session(Firebird::IAttachment* attachment, const QString& charset);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool isOpen() const { return attachment_ != nullptr; }
    Firebird::IAttachment* attachment() const;   // throws DbError when closed
    Firebird::ThrowStatusWrapper* status() { return status_.get(); }
    const TextCodec& codec() const { return codec_; }
    unsigned charsetId() const { return charsetId_; }

    std::shared_ptr<TxHandle> registerTransaction(bool readOnly);
    // Starts the transaction when it is not running: read committed, record version,
    // wait. Returns the running transaction.
    Firebird::ITransaction* start(TxHandle& tx);
    void close() noexcept;

    // Rolls back quietly: for destructors and clean-up after an error.
    static void rollbackQuietly(TxHandle& tx) noexcept;

private:
    Firebird::IAttachment* attachment_;
    FbClient::Status status_;
    TextCodec codec_;
    unsigned charsetId_;
    std::vector<std::weak_ptr<TxHandle>> transactions_;
};

struct Connection::Impl {
    ConnectionParams params;
    std::shared_ptr<Session> session;
};

} // namespace db
