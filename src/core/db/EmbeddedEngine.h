#pragma once

#include <QString>

namespace db {

// The embedded engine (a database path without a host) opens the file inside this
// process. In its default mode it takes the file for itself, so the window and a
// scheduled export could not work on one local database side by side. Before the
// client library starts, the engine is pointed at a configuration of its own that
// shares database files between processes (SuperClassic), with the lock files in one
// folder for every process of the machine.
//
// Nothing changes when FIREBIRD is already set (the installation chose its own
// configuration) or when the configuration cannot be written: the engine then keeps a
// file to itself, and a second program is told the database is in use.
class EmbeddedEngine {
public:
    // Sets FIREBIRD and FIREBIRD_LOCK for this process; called once,
    // before the first use of the client library. Returns whether sharing is on.
    static bool configureSharedAccess();

    // The folder of the configuration written for the engine.
    static QString configFolder();
    // The folder of the lock files every process shares.
    static QString lockFolder();
};

} // namespace db
