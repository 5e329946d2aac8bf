/*
 * Turns an export run's callbacks into terminal output. It also keeps what a later JSON report
 * needs: file statuses, per-file durations, verification time, warnings and layout results.
 * Finished files and passed layout checks print one line each on out_ unless json_ is set, while
 * warnings and the verification report go to err_. Before any of these prints, the in-place
 * progress line drawn by drawProgress is erased, so ordinary lines never merge with it.
 */
#include "CliObserver.h"

#include "CliInterrupt.h"

#include "export/ExportRun.h"

namespace {

// The progress line is redrawn at most this often: a terminal is slow.
constexpr qint64 kRedrawMs = 100;

} // namespace

// Progress is forced off with JSON, so no escape codes or partial lines can enter the JSON
// document.
CliObserver::CliObserver(QTextStream& out, QTextStream& err, bool json, bool progress)
    : out_(out), err_(err), json_(json), progress_(progress && !json)
{
}

void CliObserver::fileStatusAdded(const FileStatus&)
{
    // One timer serves all files: it restarts at each added status, so a duration counts from the
    // latest add to the change that follows.
    fileTimer_.start();
}

void CliObserver::waiting(bool shown)
{
    if (shown)
        verificationTimer_.start();
    else if (verificationTimer_.isValid())
        verificationMs_ = verificationTimer_.elapsed();
}

void CliObserver::fileStatusChanged(const FileStatus& status)
{
    // A change that arrives before any add records no duration, so durationMs answers -1 for it.
    if (fileTimer_.isValid())
        durations_.insert(status.name, fileTimer_.elapsed());
    files_.append(status);
    if (json_)
        return;
    clearProgress();
    // The state label is left-aligned in 20 columns and the line count right-aligned in 9, so the
    // names line up.
    out_ << fileStateLabel(status.state).leftJustified(20) << QString::number(status.lines).rightJustified(9) << "  "
         << status.name << "\n";
    out_.flush();
}

void CliObserver::generatorMessage(const UserMessage& message)
{
    clearProgress();
    // The text is copied because the message is const; its carriage returns become line feeds for
    // the terminal.
    const QString text = message.caption + QStringLiteral(": ") + QString(message.text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    warnings_ << text;
    err_ << text << "\n";
    err_.flush();
}

void CliObserver::processEvents()
{
    // Each time the run yields while a Ctrl-C request is pending, the request is passed on as a
    // cancel.
    if (run_ != nullptr && CliInterrupt::requested())
        run_->cancel();
}

void CliObserver::verificationFailed(const QStringList& report)
{
    clearProgress();
    err_ << "A verificação dos dados do mês encontrou problemas; nenhum arquivo foi gerado.\n";
    for (const QString& line : report)
        err_ << QString(line).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
    err_.flush();
}

void CliObserver::fileChecked(const QString& name, const QStringList& problems)
{
    checked_.insert(name, problems);
    // A file that fails ends the run, whose error lists the problems.
    if (json_ || !problems.isEmpty())
        return;
    clearProgress();
    // A width of 29 equals the 20 plus 9 columns of a status line, so both kinds of line start the
    // name in the same column.
    out_ << QStringLiteral("Leiaute conferido").leftJustified(29) << "  " << name << "\n";
    out_.flush();
}

void CliObserver::progressCaption(const QString& caption)
{
    // A new caption starts its record count at zero and draws at once, regardless of the 100 ms
    // limit.
    caption_ = caption.trimmed();
    records_ = 0;
    drawProgress(true);
}

void CliObserver::recordProgress(qint64 value, qint64 /*maximum*/)
{
    records_ = value;
    drawProgress(false);
}

void CliObserver::fileProgress(int value, int maximum)
{
    filesDone_ = value;
    filesTotal_ = maximum;
}

void CliObserver::runEnded(const RunOutcome&)
{
    clearProgress();
}

void CliObserver::drawProgress(bool now)
{
    // Nothing is drawn until fileProgress has supplied a positive total.
    if (!progress_ || filesTotal_ <= 0)
        return;
    // Record updates within 100 ms of the last draw are dropped; a caption change passes true and
    // always draws.
    if (!now && lastDrawn_.isValid() && lastDrawn_.elapsed() < kRedrawMs)
        return;
    lastDrawn_.start();
    // filesDone_ counts finished files, so the file under way is one more, capped at the total:
    // with 3 of 5 done it shows "Arquivo 4 de 5", and with 5 of 5 it still shows 5.
    const int current = std::min(filesDone_ + 1, filesTotal_);
    // The carriage return goes back to column 0 and ESC[K erases the rest of the line, so a
    // shorter redraw leaves nothing of the longer one behind.
    out_ << "\rArquivo " << current << " de " << filesTotal_ << ": " << caption_ << " - " << records_
         << " registros\x1b[K";
    out_.flush();
    progressShown_ = true;
}

void CliObserver::clearProgress()
{
    if (!progressShown_)
        return;
    // Only a drawn line is erased, so plain output with progress off is never touched by escape
    // codes.
    out_ << "\r\x1b[K";
    out_.flush();
    progressShown_ = false;
}
