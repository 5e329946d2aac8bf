#include "CliObserver.h"

#include "export/ExportRun.h"

#include <csignal>

namespace {

extern "C" void onInterrupt(int)
{
    CliObserver::interrupted().store(true);
    std::signal(SIGINT, SIG_DFL);
}

} // namespace

CliObserver::CliObserver(QTextStream& out, QTextStream& err, bool json)
    : out_(out), err_(err), json_(json)
{
}

std::atomic_bool& CliObserver::interrupted()
{
    static std::atomic_bool flag{false};
    return flag;
}

void CliObserver::installInterruptHandler()
{
    interrupted().store(false);
    std::signal(SIGINT, onInterrupt);
}

void CliObserver::fileStatusAdded(const FileStatus&)
{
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
    if (fileTimer_.isValid())
        durations_.insert(status.name, fileTimer_.elapsed());
    files_.append(status);
    if (json_)
        return;
    out_ << fileStateLabel(status.state).leftJustified(20) << QString::number(status.lines).rightJustified(9) << "  "
         << status.name << "\n";
    out_.flush();
}

void CliObserver::generatorMessage(const UserMessage& message)
{
    err_ << message.caption << ": " << QString(message.text).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
    err_.flush();
}

void CliObserver::processEvents()
{
    if (run_ != nullptr && interrupted().load())
        run_->cancel();
}

void CliObserver::verificationFailed(const QStringList& report)
{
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
    out_ << QStringLiteral("Leiaute conferido").leftJustified(29) << "  " << name << "\n";
    out_.flush();
}
