#pragma once

#include "export/ExportObserver.h"

#include <QElapsedTimer>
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

    void fileStatusChanged(const FileStatus& status) override;
    void showMessage(const UserMessage&) override {}
    void generatorMessage(const UserMessage& message) override;
    void processEvents() override;
    void verificationFailed(const QStringList& report) override;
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
    QString caption_;
    int filesDone_ = 0;
    int filesTotal_ = 0;
    qint64 records_ = 0;
    bool progressShown_ = false;
    QElapsedTimer lastDrawn_;
};
