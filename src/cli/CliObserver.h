#pragma once

#include "export/ExportObserver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QTextStream>
#include <atomic>

class ExportRun;

// The command line's view of a run: one line per finished file (unless the output is
// one JSON document at the end), the verification report on stderr, and Ctrl-C as
// "Cancelar".
class CliObserver : public ExportObserver {
public:
    CliObserver(QTextStream& out, QTextStream& err, bool json);

    void setRun(ExportRun* run) { run_ = run; }
    const QList<FileStatus>& files() const { return files_; }
    // Milliseconds from a file's "Sendo Preenchido" to its final status; -1 when unknown.
    qint64 durationMs(const QString& statusName) const { return durations_.value(statusName, -1); }
    // Milliseconds the verification took (the waiting window's time); -1 when it did not run.
    qint64 verificationMs() const { return verificationMs_; }

    void fileStatusAdded(const FileStatus& status) override;
    void waiting(bool shown) override;

    void fileStatusChanged(const FileStatus& status) override;
    void showMessage(const UserMessage&) override {}
    void generatorMessage(const UserMessage& message) override;
    void processEvents() override;
    void verificationFailed(const QStringList& report) override;
    void fileChecked(const QString& name, const QStringList& problems) override;
    // The layout problems of each checked file (empty when it passed).
    const QHash<QString, QStringList>& checkedFiles() const { return checked_; }

    // SIGINT sets the request; processEvents hands it to the run. A second Ctrl-C
    // ends the program at once.
    static void installInterruptHandler();
    static std::atomic_bool& interrupted();

private:
    QTextStream& out_;
    QTextStream& err_;
    bool json_;
    ExportRun* run_ = nullptr;
    QList<FileStatus> files_;
    QElapsedTimer fileTimer_;
    QElapsedTimer verificationTimer_;
    QHash<QString, qint64> durations_;
    qint64 verificationMs_ = -1;
    QHash<QString, QStringList> checked_;
};
