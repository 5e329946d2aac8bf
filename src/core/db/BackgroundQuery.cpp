/*
 * A worker thread opens its own connection, runs the producer in a read-only transaction, and
 * passes rows to the caller in batches through a queue guarded by mutex_. The caller's next()
 * takes batches from that queue, and the destructor stops and cancels the worker. The state moves
 * Opening, Running, Closing, then Finished or Failed, or goes from Opening to NotOpened, and
 * changed_ wakes both sides on every change. The queue holds at most kMaxBatches batches, so
 * publish() blocks the worker when the caller falls behind.
 */
#include "BackgroundQuery.h"

#include "ColumnLayout.h"
#include "ResultSet.h"
#include "Transaction.h"

#include <chrono>
#include <optional>

namespace db {

namespace {

// Rows handed over together (fewer lock round trips), and batches kept at most: about
// 16 thousand rows wait for the caller.
constexpr std::size_t kBatchRows = 512;
// 512 rows times 32 batches is 16384 rows.
constexpr std::size_t kMaxBatches = 32;

} // namespace

BackgroundQuery::BackgroundQuery(ConnectionParams params, QString sql)
    : BackgroundQuery(std::move(params), sql, [this, sql](Transaction& tr, const Rows& rows) {
          ResultSet rs = tr.query(sql);
          {
              std::lock_guard lock(mutex_);
              // Stored under the lock because columnIndex() reads it from the caller's thread.
              columns_ = rs.columnLayout();
          }
          while (rs.next()) {
              Row row = rs.values();
              if (!rows(row))
                  return;
          }
      })
{
}

BackgroundQuery::BackgroundQuery(ConnectionParams params, QString sql, Producer producer)
    : params_(std::move(params)), sql_(std::move(sql)), producer_(std::move(producer))
{
    // thread_ is the last member, so every other member exists before work() starts.
    thread_ = std::thread(&BackgroundQuery::work, this);
}

BackgroundQuery::~BackgroundQuery()
{
    {
        std::unique_lock lock(mutex_);
        stop_ = true;
        // This wakes a publish() that is waiting for room in the queue.
        changed_.notify_all();
        // A cancel that reaches the attachment between two calls is lost: it is repeated
        // until the thread has left the statement.
        while (state_ == State::Running) {
            connection_.cancelOperation();
            changed_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }
    // The join happens after the lock is released, because work() needs the mutex to finish.
    thread_.join();
}

bool BackgroundQuery::opened()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != State::Opening; });
    return state_ != State::NotOpened;
}

int BackgroundQuery::columnIndex(QLatin1StringView name)
{
    std::lock_guard lock(mutex_);
    return columns_ ? columns_->indexOf(name) : -1;
}

bool BackgroundQuery::next(Row& row)
{
    if (unread_ == 0) {
        std::unique_lock lock(mutex_);
        // The drained batch goes to spent_ so that the worker frees it in publish().
        if (!reading_.empty())
            spent_.push_back(std::move(reading_));
        reading_.clear();
        changed_.wait(lock, [this] {
            return !batches_.empty() || state_ == State::Finished || state_ == State::Failed
                || state_ == State::NotOpened;
        });
        // Queued batches are read before any end state is reported, so rows made before an error
        // come first.
        if (batches_.empty()) {
            if (state_ == State::Failed)
                std::rethrow_exception(error_);
            return false;
        }
        reading_ = std::move(batches_.front());
        batches_.pop_front();
        unread_ = reading_.size();
        lock.unlock();
        changed_.notify_all();
    }
    // The row handed over before takes the new one's place in the batch.
    std::swap(row, reading_[reading_.size() - unread_]);
    --unread_;
    return true;
}

bool BackgroundQuery::publish(std::vector<Row>& batch)
{
    std::vector<std::vector<Row>> spent;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stop_ || batches_.size() < kMaxBatches; });
    if (!stop_)
        batches_.push_back(std::move(batch));
    batch.clear();
    // Taking spent_ here means those batches are destroyed after the unlock, on the worker thread.
    spent.swap(spent_);
    const bool goOn = !stop_;
    lock.unlock();
    changed_.notify_all();
    return goOn;
}

void BackgroundQuery::setState(State state)
{
    {
        std::lock_guard lock(mutex_);
        state_ = state;
    }
    changed_.notify_all();
}

void BackgroundQuery::work()
{
    try {
        connection_.open(params_);
    } catch (...) {
        setState(State::NotOpened);
        return;
    }
    setState(State::Running);

    State end = State::Finished;
    std::optional<Transaction> tr;
    std::vector<Row> batch;
    batch.reserve(kBatchRows);
    bool goOn = true;
    try {
        tr.emplace(connection_, Transaction::Mode::ReadOnly);
        // A batch is published every kBatchRows rows. Once publish() returns false, the callback
        // returns false and the producer stops.
        producer_(*tr, [&](Row& row) {
            batch.push_back(std::move(row));
            if (batch.size() == kBatchRows)
                goOn = publish(batch);
            return goOn;
        });
    } catch (...) {
        // The rows made before the error come first.
        if (goOn && !batch.empty())
            goOn = publish(batch);
        std::lock_guard lock(mutex_);
        // An error raised after stop_ is treated as cancellation: the query ends Finished, with no
        // error stored.
        if (!stop_) {
            error_ = std::current_exception();
            end = State::Failed;
        }
    }
    if (goOn && !batch.empty())
        publish(batch);
    {
        // No cancel comes after this; one that came after the statement is withdrawn
        // before the rollback.
        std::lock_guard lock(mutex_);
        // Closing ends the destructor's cancel loop.
        state_ = State::Closing;
    }
    connection_.clearCancel();
    tr.reset();
    connection_.close();
    // The end state is set only after the connection has closed, so next() keeps waiting until
    // then.
    setState(end);
}

} // namespace db
