#include "CommandLine.h"

#include "core/UserMessage.h"
#include "core/db/DbError.h"
#include "demo/DemoWorkspace.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>
#include <exception>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

const char* const kUsage = R"(Usage: sagres-export [--ini DIR] COMMAND [options]

Commands:
  demo DIR [--year YYYY] [--scale N] [--with-errors]
        Create a demo workspace in DIR: VORA.INI (local mode), ARQ<year>/VORA<year>.FDB
        with a consistent municipality, and TABDEF/ with TCE_PCASP.FDB and the code
        tables. --scale multiplies the volume (benchmarks); --with-errors seeds a few
        commitments that trip the export's checks.

Global options:
  --ini DIR   Folder holding VORA.INI (overrides the program folder; same as the
              environment variable VORA_INI_DIR).
  -h, --help  This text.
  --version   Program version.
)";

int usageError(const QString& message)
{
    err() << "sagres-export: " << message << "\n\n" << kUsage;
    err().flush();
    return 2;
}

void printMessage(const UserMessage& message)
{
    err() << message.caption << ": " << QString(message.text).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
    err().flush();
}

int runDemo(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("workspace folder"));
    parser.addOption({QStringLiteral("year"), QStringLiteral("fiscal year"), QStringLiteral("YYYY"), QStringLiteral("2016")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("volume factor"), QStringLiteral("N"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("with-errors"), QStringLiteral("seed data problems")});
    if (!parser.parse(args))
        return usageError(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usageError(QStringLiteral("demo needs exactly one folder"));
    bool okYear = false;
    bool okScale = false;
    DemoOptions options;
    options.dir = QDir(parser.positionalArguments().first()).absolutePath();
    options.year = parser.value(QStringLiteral("year")).toInt(&okYear);
    options.scale = parser.value(QStringLiteral("scale")).toInt(&okScale);
    options.withErrors = parser.isSet(QStringLiteral("with-errors"));
    if (!okYear || options.year < 2000 || options.year > 2099)
        return usageError(QStringLiteral("--year must be a four-digit year"));
    if (!okScale || options.scale < 1)
        return usageError(QStringLiteral("--scale must be a positive whole number"));

    const DemoSummary summary = DemoWorkspace::create(options);
    out() << "Demo workspace: " << options.dir << "\n"
          << "  VORA.INI:  " << summary.iniPath << "\n"
          << "  database:  " << summary.databasePath << "\n"
          << "  rows per table:\n";
    for (const auto& [table, rows] : summary.tableRows)
        out() << "    " << table.leftJustified(24) << " " << rows << "\n";
    out().flush();
    return 0;
}

} // namespace

namespace CommandLine {

int run(const QStringList& arguments)
{
    QStringList args = arguments.mid(1);
    // Global options come before the command.
    while (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("-h") || option == QLatin1String("--help")) {
            out() << kUsage;
            out().flush();
            return 0;
        }
        if (option == QLatin1String("--version")) {
            out() << "sagres-export " << SAGRES_VERSION << "\n";
            out().flush();
            return 0;
        }
        if (option == QLatin1String("--ini")) {
            if (args.isEmpty())
                return usageError(QStringLiteral("--ini needs a folder"));
            qputenv("VORA_INI_DIR", args.takeFirst().toLocal8Bit());
            continue;
        }
        return usageError(QStringLiteral("unknown option ") + option);
    }
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));

    const QString command = args.first();
    try {
        if (command == QLatin1String("demo"))
            return runDemo(QStringList{arguments.first()} + args.mid(1));
        return usageError(QStringLiteral("unknown command ") + command);
    } catch (const FatalError& e) {
        printMessage(e.message);
    } catch (const db::DbError& e) {
        err() << "Erro no banco de dados: " << e.message() << "\n";
    } catch (const std::exception& e) {
        err() << "Erro: " << QString::fromUtf8(e.what()) << "\n";
    }
    err().flush();
    return 1;
}

} // namespace CommandLine
