/*
 * Forwards each observer call from the run's thread to the target observer on the context's
 * thread. post queues a call and returns, while ask waits until it has run. Both call straight
 * through on the context's own thread and do nothing once detached or once the context object is
 * gone. recordProgress keeps only the latest value in pendingRecord_, so at most one progress call
 * waits in the queue.
 */
#include "QueuedObserver.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

QueuedObserver::QueuedObserver(ExportObserver& target, QObject* context)
    : target_(target), context_(context)
{
}

bool QueuedObserver::onContextThread() const
{
    // context_ is a QPointer, so it reads null once the context object is destroyed.
    return context_ && QThread::currentThread() == context_->thread();
}

template <typename Call>
void QueuedObserver::post(Call&& call)
{
    if (detached_ || !context_)
        return;
    if (onContextThread())
        call();
    else
        QMetaObject::invokeMethod(context_.data(), std::forward<Call>(call), Qt::QueuedConnection);
}

template <typename Call>
void QueuedObserver::ask(Call&& call)
{
    if (detached_ || !context_)
        return;
    // Called directly here, because a blocking queued call aimed at the thread that makes it would
    // wait forever.
    if (onContextThread())
        call();
    else
        QMetaObject::invokeMethod(context_.data(), std::forward<Call>(call), Qt::BlockingQueuedConnection);
}

void QueuedObserver::fileStatusAdded(const FileStatus& status)
{
    // Captures status by value, so the queued call does not depend on the caller's object.
    post([this, status] { target_.fileStatusAdded(status); });
}

void QueuedObserver::fileStatusChanged(const FileStatus& status)
{
    post([this, status] { target_.fileStatusChanged(status); });
}

void QueuedObserver::fileChecked(const QString& name, const QStringList& problems)
{
    post([this, name, problems] { target_.fileChecked(name, problems); });
}

void QueuedObserver::progressCaption(const QString& caption)
{
    post([this, caption] { target_.progressCaption(caption); });
}

void QueuedObserver::recordProgress(qint64 value, qint64 maximum)
{
    if (onContextThread()) {
        target_.recordProgress(value, maximum);
        return;
    }
    {
        std::lock_guard lock(recordMutex_);
        // Only the first value since the last delivery queues a call; later ones just overwrite
        // the pair, e.g. 10, 20 and 30 sent before the queue runs deliver only 30.
        const bool queued = pendingRecord_.has_value();
        pendingRecord_ = std::make_pair(value, maximum);
        if (queued)
            return;
    }
    post([this] {
        std::pair<qint64, qint64> latest;
        {
            std::lock_guard lock(recordMutex_);
            if (!pendingRecord_)
                return;
            latest = *pendingRecord_;
            // Reset under the lock so that the next value queues a new call.
            pendingRecord_.reset();
        }
        target_.recordProgress(latest.first, latest.second);
    });
}

void QueuedObserver::fileProgress(int value, int maximum)
{
    post([this, value, maximum] { target_.fileProgress(value, maximum); });
}

void QueuedObserver::errorLogged(const ErrorLogRow& row)
{
    post([this, row] { target_.errorLogged(row); });
}

void QueuedObserver::showMessage(const UserMessage& message)
{
    // Blocks the run until the target's showMessage returns.
    ask([this, message] { target_.showMessage(message); });
}

void QueuedObserver::generatorMessage(const UserMessage& message)
{
    ask([this, message] { target_.generatorMessage(message); });
}

void QueuedObserver::runStarted()
{
    post([this] { target_.runStarted(); });
}

void QueuedObserver::selectionPanel(bool visible)
{
    post([this, visible] { target_.selectionPanel(visible); });
}

void QueuedObserver::errorLogReset()
{
    post([this] { target_.errorLogReset(); });
}

void QueuedObserver::generationStarted()
{
    post([this] { target_.generationStarted(); });
}

void QueuedObserver::waiting(bool shown)
{
    post([this, shown] { target_.waiting(shown); });
}

void QueuedObserver::verificationFailed(const QStringList& report)
{
    ask([this, report] { target_.verificationFailed(report); });
}

void QueuedObserver::runEnded(const RunOutcome& outcome)
{
    post([this, outcome] { target_.runEnded(outcome); });
}
