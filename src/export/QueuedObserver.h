#pragma once

#include "ExportObserver.h"

#include <QPointer>
#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

class QObject;

// Hands the calls of a run working on another thread to an observer that lives on the
// thread of `context` (a window). Notifications are queued there in the order they
// happen; the calls that show something the user must answer (messages, the
// verification report) block the run until they return. processEvents is not passed
// on: that thread runs its own event loop. Called on the context's own thread, every
// call goes straight to the observer.
//
// Record progress comes from the rows of a file: only its latest value waits in the
// queue, however fast the rows come.
class QueuedObserver : public ExportObserver {
public:
    QueuedObserver(ExportObserver& target, QObject* context);

    // From now on every call is dropped (the window is going away); a call already
    // blocked returns when the context's queued calls are discarded.
    void detach() { detached_ = true; }

    void fileStatusAdded(const FileStatus& status) override;
    void fileStatusChanged(const FileStatus& status) override;
    void fileChecked(const QString& name, const QStringList& problems) override;
    void progressCaption(const QString& caption) override;
    void recordProgress(qint64 value, qint64 maximum) override;
    void fileProgress(int value, int maximum) override;
    void errorLogged(const ErrorLogRow& row) override;
    void showMessage(const UserMessage& message) override;
    void generatorMessage(const UserMessage& message) override;
    void runStarted() override;
    void selectionPanel(bool visible) override;
    void errorLogReset() override;
    void generationStarted() override;
    void waiting(bool shown) override;
    void verificationFailed(const QStringList& report) override;
    void runEnded(const RunOutcome& outcome) override;

private:
    bool onContextThread() const;
    template <typename Call>
    void post(Call&& call);
    template <typename Call>
    void ask(Call&& call);

    ExportObserver& target_;
    QPointer<QObject> context_;
    std::atomic_bool detached_{false};
    std::mutex recordMutex_;
    std::optional<std::pair<qint64, qint64>> pendingRecord_;
};
