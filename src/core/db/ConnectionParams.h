#pragma once

#include <QString>

namespace db {

// Everything needed to attach to a database. `database` is a local path (embedded
// engine) or "host:path" (server).
struct ConnectionParams {
    QString database;
    QString user;
    QString password;   // never logged or shown
    QString role;
    QString charset = QStringLiteral("NONE");
    int dialect = 3;
    // The attachment's page cache in pages; 0 takes the engine's default. An embedded
    // engine gives each attachment a cache of its own.
    int pageBuffers = 0;
};

} // namespace db
