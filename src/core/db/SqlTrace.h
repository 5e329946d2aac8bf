#pragma once

#include <QString>
#include <QVariantList>

#include <atomic>

namespace db {

// A record of every statement run through this library, for support staff and the
// benchmark: one line per execution, tab-separated, with the time spent in the client
// library (prepare, execute and fetches, in milliseconds), the rows affected or fetched,
// the SQL on one line and the bound values. Off by default; while off the statements
// pay one relaxed atomic load each.
class SqlTrace {
public:
    // Opens (truncates) the file; false when it cannot be written.
    static bool start(const QString& path);
    static void stop();
    static bool active() { return on_.load(std::memory_order_relaxed); }

    static void record(const QString& sql, const QVariantList& params, qint64 nanoseconds, qint64 rows);
    // "[1, 'text', NULL, 2016-03-31]": values as they were bound, texts quoted.
    static QString formatParams(const QVariantList& params);

private:
    static std::atomic<bool> on_;
};

} // namespace db
