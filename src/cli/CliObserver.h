#pragma once

#include "export/ExportObserver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QTextStream>

class ExportRun;

// The command line's view of a run: one line per finished file (unless the output is
// one JSON document at the end), the verification report on stderr, and Ctrl-C as
// "Cancelar". With `progress` (the output is a terminal) one line under them follows
// the file under way and its records, redrawn in place.
class CliObserver : public ExportObserver {
public:
    CliObserver(QTextStream& out, QTextStream& err, bool json, bool progress = false);

    void setRun(ExportRun* run) { run_ = run; }
    const QList<FileStatus>& files() const { return files_; }
    // Milliseconds from a file's "Sendo Preenchido" to its final status; -1 when unknown.
    qint64 durationMs(const QString& statusName) const { return durations_.value(statusName, -1); }
    // Milliseconds the verification took (the waiting window's time); -1 when it did not run.
    qint64 verificationMs() const { return verificationMs_; }
    // The warnings of the run's end ("caption: text"), also printed on stderr.
    const QStringList& warnings() const { return warnings_; }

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

    void progressCaption(const QString& caption) override;
    void recordProgress(qint64 value, qint64 maximum) override;
    void fileProgress(int value, int maximum) override;
    void runEnded(const RunOutcome& outcome) override;

private:
    void drawProgress(bool now);
    void clearProgress();

    QTextStream& out_;
    QTextStream& err_;
    bool json_;
    bool progress_;
    ExportRun* run_ = nullptr;
    QList<FileStatus> files_;
    QElapsedTimer fileTimer_;
    QElapsedTimer verificationTimer_;
    QHash<QString, qint64> durations_;
    qint64 verificationMs_ = -1;
    QStringList warnings_;
    QHash<QString, QStringList> checked_;
    QString caption_;
    int filesDone_ = 0;
    int filesTotal_ = 0;
    qint64 records_ = 0;
    bool progressShown_ = false;
    QElapsedTimer lastDrawn_;
};
