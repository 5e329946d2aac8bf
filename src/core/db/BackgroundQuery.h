#pragma once

#include "Connection.h"
#include "Value.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace db {

class ColumnLayout;

// Runs one statement (or what makes its rows) on an attachment and a thread of its own, in a read-only
// transaction, and keeps its rows until the caller reads them, a bounded number at a
// time: the server sorts and the rows are fetched while the caller does other work. The
// statement sees what was committed before the object was made.
class BackgroundQuery {
public:
    using Row = std::vector<Value>;
    // Hands one row over (moving it out); false once no more rows are wanted.
    using Rows = std::function<bool(Row&)>;
    // Makes rows in the transaction it is given.
    using Producer = std::function<void(Transaction&, const Rows&)>;

    BackgroundQuery(ConnectionParams params, QString sql);
    // The rows `producer` makes, which stand for those of `sql`.
    BackgroundQuery(ConnectionParams params, QString sql, Producer producer);
    // Stops the statement (interrupting it when it runs) and waits for the thread.
    ~BackgroundQuery();
    BackgroundQuery(const BackgroundQuery&) = delete;
    BackgroundQuery& operator=(const BackgroundQuery&) = delete;

    const QString& sql() const { return sql_; }

    // Waits until the attachment is open: false when it could not be opened (nothing
    // runs; the caller runs the statement itself).
    bool opened();

    // The next row, every column by position; false after the last. Throws the
    // statement's DbError where its rows end.
    bool next(Row& row);

    // A column's position found by name as db::ResultSet finds it, known once next() has
    // returned a row; -1 when absent and for rows a producer makes.
    int columnIndex(QLatin1StringView name);

private:
    enum class State { Opening, Running, Closing, Finished, NotOpened, Failed };

    void work();
    void setState(State state);
    // Hands a batch to the caller, waiting for room; false once the object is dropped.
    bool publish(std::vector<Row>& batch);

    const ConnectionParams params_;
    const QString sql_;
    const Producer producer_;
    Connection connection_;   // used by the thread only, but for cancelOperation()
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Opening;
    bool stop_ = false;
    std::deque<std::vector<Row>> batches_;
    std::vector<Row> reading_;   // the batch the caller reads
    std::size_t unread_ = 0;     // rows at its end not handed over yet
    // Batches the caller has read, holding the rows it was given before: freed by the
    // thread that made them, so that neither waits for the other's allocator.
    std::vector<std::vector<Row>> spent_;
    std::exception_ptr error_;
    std::shared_ptr<const ColumnLayout> columns_;
    std::thread thread_;
};

} // namespace db
