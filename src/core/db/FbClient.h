#pragma once

#include "DbError.h"

#include <firebird/Interface.h>

namespace db {

// Access to the Firebird client library shared by the db classes: the master and util
// interfaces, the provider, status objects and their translation into DbError.
class FbClient {
public:
    static Firebird::IMaster* master();
    static Firebird::IUtil* util();
    static Firebird::IProvider* provider();

    // A throwing status wrapper that owns its status object. One is kept per long-lived
    // object rather than made per call, because cursors call into the library per row.
    class Status {
    public:
        Status();
        ~Status();
        Status(const Status&) = delete;
        Status& operator=(const Status&) = delete;
        Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

    private:
        Firebird::ThrowStatusWrapper wrapper_;
    };

    static DbError toDbError(const Firebird::IStatus* status);
    static DbError toDbError(const Firebird::FbException& e) { return toDbError(e.getStatus()); }

    // Runs f, turning the library's exceptions into DbError.
    template <typename F>
    static auto call(F&& f) -> decltype(f())
    {
        try {
            return f();
        } catch (const Firebird::FbException& e) {
            throw toDbError(e);
        }
    }
};

} // namespace db
