/*
 * Parses the sagres-export command line and dispatches to its commands: demo, run, validate,
 * report and the unlisted read-floor. CommandLine::run removes the global options that come before
 * the command. It then hands each command an argument list rebuilt with the program name first, as
 * QCommandLineParser expects. The run command checks its options, finds the managing unit and
 * starts an optional SQL trace. It wires a CliObserver and CliInterrupt to an ExportRun, then maps
 * the outcome to an exit status and to text lines or one JSON document. All output goes through
 * two static QTextStreams over stdout and stderr, flushed after each block.
 */
#include "CommandLine.h"

#include "CliInterrupt.h"
#include "CliObserver.h"
#include "ReadFloor.h"
#include "ReportCommand.h"

#include "core/config/Diretorios.h"
#include "core/db/SqlTrace.h"
#include "core/db/Transaction.h"
#include "core/UserMessage.h"
#include "demo/DemoWorkspace.h"
#include "export/EntidadeContabil.h"
#include "export/ExportItems.h"
#include "export/ExportRun.h"
#include "export/LayoutValidator.h"
#include "session/Tdm.h"
#include "session/TrataErros.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <exception>
#include <optional>
#include <unistd.h>

namespace {

// Created on first use and shared by every command; QTextStream buffers, so each block of output
// is followed by an explicit flush.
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

// Printed for --help and after every usage error; its exit statuses must stay in step with the
// kExit constants and exitCode below.
const char* const kUsage = R"(Usage: sagres-export [--ini DIR] COMMAND [options]

Commands:
  demo DIR [--year YYYY] [--scale N] [--with-errors]
        Create a demo workspace in DIR: VORA.INI (local mode), ARQ<year>/VORA<year>.FDB
        with a consistent municipality, and TABDEF/ with TCE_PCASP.FDB and the code
        tables. --scale multiplies the volume (benchmarks); --with-errors seeds a few
        commitments that trip the export's checks.

  run --month MM --entity CODE [--unit CODE] --out DIR [--files LIST]
      [--consolidated] [--json] [--trace-sql FILE]
        Export the SAGRES files of month MM for the accounting entity CODE
        (TABEMPRESA.EMPRESA) into DIR, as "Gerar Arquivos" of the export window does.
        --unit      SAGRES managing-unit code; default: the entity's CODAUDESP.
        --files     "all" (default: every file "Marcar Todos" ticks for the month,
                    among those this version generates) or item numbers and ranges,
                    e.g. 1-6,14.
        --consolidated  all entities (no entity filter).
        --json      one JSON document at every end, early ones included (result,
                    outcome, exitCode, files, errors) instead of the lines of text;
                    each file carries its duration in milliseconds (durationMs),
                    the document the verification's (verificationMs) and the
                    warnings also printed on stderr (warnings).
        --trace-sql FILE  write every statement the run executes to FILE, one per
                    line, tab-separated: milliseconds spent in the client library,
                    rows fetched or affected, the SQL, the bound values.
        Prints one line per finished file, then the run's final message; pre-run and
        verification messages go to stderr. LOG_ERROS.XML is written into DIR.
        On a terminal (and without --json) one more line, redrawn in place, shows
        the file under way (file n of m) and its records.
        Ctrl-C cancels at any moment (exit 4): before the run nothing is changed,
        the verification is interrupted at once, a file under way is finished
        first. A second Ctrl-C ends the program at once.
        A January run (--month 01) writes to the accounting database first: it sets
        DT_INSERIR of every row of DESDIS, DESCON and CONPLA_VORA to 1 January of
        the fiscal year, as the export window does.
        Exit status: 0 files generated or nothing to export; 1 finished with
        incorrect data; 2 stopped by a pre-run check or the verification; 3 a
        database or file error; 4 cancelled; 64 usage error.

  validate DIR [--json]
        Check every SAGRES file in DIR (a file whose name ends with one of the 37
        SAGRES file names) as the audit court's collector reads it: the name (unit
        code of up to six digits, month and year before the file name), CRLF after
        every record, Windows-1252 bytes, the length of each record, every field
        against its kind in the record layout (digits, money with a decimal comma,
        date DDMMYYYY, text, fixed zeros) and the "000000" marker that ends it.
        Prints one line per problem with the file, record and field, then a summary.
        --json      one JSON document (ok, folder, files, problems) instead.
        Exit status: 0 every file passes; 1 a problem was found or DIR holds no
        SAGRES file; 64 usage error.
        "run" checks every file it generates the same way before it reports success.

  report ANNEX [--month MM] [--entity N] [--from DD/MM/YYYY --to DD/MM/YYYY]
         --pdf FILE
        Write annex ANNEX of the reports window ("Relatórios") as a PDF, without a
        screen: 1 commitments issued, 2 payables of the year, 3 payables by supplier,
        4 assets incorporated, 5 expense detail, 6 extra-budget resources, 7 the
        same posting by posting, 8 budget-credit decrees.
        --month     the reference month. Annexes 1, 2, 3 and 5 count the months up
                    to it, also when a period is given, so they need it.
        --from/--to a period (both dates); without it the period is the month
                    (from 2 January when the month is January).
        --entity    one accounting entity (TABEMPRESA.EMPRESA); default: all
                    (consolidated).
        An annex with nothing in the period is written with the line "Nenhum
        registro encontrado para a seleção."; annex 8 without a decree in the
        period writes nothing and says so.
        Exit status: 0 written; 2 no month or period, unknown entity, or no decree
        for annex 8; 3 a database or file error; 64 usage error.

Global options:
  --ini DIR   Folder holding VORA.INI (overrides the program folder; same as the
              environment variable VORA_INI_DIR).
  -h, --help  This text.
  --version   Program version.
)";

// Success is the literal 0; 64 matches EX_USAGE of sysexits.h.
constexpr int kExitIncorrect = 1;
constexpr int kExitStopped = 2;
constexpr int kExitFailed = 3;
constexpr int kExitCancelled = 4;
constexpr int kExitUsage = 64;

// Prints the message, a blank line and the whole usage text on stderr, then returns 64 so a caller
// can return it directly; runReport receives this function as its own error reporter.
int usageError(const QString& message)
{
    err() << "sagres-export: " << message << "\n\n" << kUsage;
    err().flush();
    return kExitUsage;
}

int runDemo(const QStringList& args)
{
    // Creating a workspace has nothing to cancel, so the first Ctrl-C ends the program.
    CliInterrupt::exitAtOnce();
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("workspace folder"));
    // The defaults also go through toInt, so an absent --year gives 2016 and an absent --scale
    // gives 1.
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
    // The folder is made absolute, so the printed paths do not depend on the working directory.
    options.dir = QDir(parser.positionalArguments().first()).absolutePath();
    options.year = parser.value(QStringLiteral("year")).toInt(&okYear);
    options.scale = parser.value(QStringLiteral("scale")).toInt(&okScale);
    options.withErrors = parser.isSet(QStringLiteral("with-errors"));
    // toInt fails on anything that is not a number; "99" parses but is then rejected by the 2000
    // to 2099 range.
    if (!okYear || options.year < 2000 || options.year > 2099)
        return usageError(QStringLiteral("--year must be a four-digit year"));
    if (!okScale || options.scale < 1)
        return usageError(QStringLiteral("--scale must be a positive whole number"));

    const DemoSummary summary = DemoWorkspace::create(options);
    out() << "Demo workspace: " << options.dir << "\n"
          << "  VORA.INI:  " << summary.iniPath << "\n"
          << "  database:  " << summary.databasePath << "\n"
          << "  rows per table:\n";
    // Each entry pairs a table name with its row count; names are padded to 24 columns so the
    // counts line up.
    for (const auto& [table, rows] : summary.tableRows)
        out() << "    " << table.leftJustified(24) << " " << rows << "\n";
    out().flush();
    return 0;
}

int runValidate(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("folder of SAGRES files"));
    parser.addOption({QStringLiteral("json"), QStringLiteral("JSON report")});
    if (!parser.parse(args))
        return usageError(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usageError(QStringLiteral("validate needs exactly one folder"));

    const QString folder = parser.positionalArguments().first();
    int checked = 0;
    // checked receives the number of files examined, which is reported even when it is zero.
    const QList<LayoutProblem> problems = LayoutValidator::checkFolder(folder, &checked);
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray list;
        for (const LayoutProblem& p : problems)
            list.append(QJsonObject{{QStringLiteral("file"), p.file},
                                    {QStringLiteral("record"), p.record},
                                    {QStringLiteral("field"), p.field},
                                    {QStringLiteral("position"), p.position},
                                    {QStringLiteral("width"), p.width},
                                    {QStringLiteral("problem"), p.text},
                                    {QStringLiteral("line"), p.line()}});
        // "ok" is true exactly when the problem list is empty, matching the exit status below.
        out() << QJsonDocument(QJsonObject{{QStringLiteral("ok"), problems.isEmpty()},
                                           {QStringLiteral("folder"), folder},
                                           {QStringLiteral("files"), checked},
                                           {QStringLiteral("problems"), list}})
                     .toJson(QJsonDocument::Indented);
    } else {
        // Problems print one per line in the validator's own format, then one summary line.
        for (const LayoutProblem& p : problems)
            out() << p.line() << "\n";
        if (problems.isEmpty())
            out() << QStringLiteral("%1 arquivo(s) do SAGRES conferido(s): OK\n").arg(checked);
        else
            out() << QStringLiteral("%1 arquivo(s) do SAGRES conferido(s): %2 problema(s)\n").arg(checked).arg(problems.size());
    }
    out().flush();
    // Exit status 1 comes only from a non-empty problem list.
    return problems.isEmpty() ? 0 : 1;
}

// The messages break lines with a carriage return (a message box shows it as a line
// break); a terminal and JSON readers expect line feeds only.
QString lines(const QString& text)
{
    // CRLF is replaced first so it becomes one line feed, not two: "a\r\nb" and "a\rb" both give
    // "a\nb".
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// "all" or item numbers and ranges such as 1-6,14. Empty optional: not valid.
std::optional<QSet<int>> parseFiles(const QString& text, int mes)
{
    // The keyword ignores case and surrounding spaces, and yields the month's default set from
    // ExportRun.
    if (text.trimmed().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
        return ExportRun::itensMarcarTodos(mes);
    // Each comma-separated piece is one or two digits, optionally a dash and a second number of
    // one or two digits, with spaces allowed around them.
    static const QRegularExpression part(QStringLiteral("^\\s*(\\d{1,2})\\s*(?:-\\s*(\\d{1,2})\\s*)?$"));
    QSet<int> itens;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = part.match(piece);
        // An empty piece fails the pattern, so "", "1,,2" and a trailing comma all make the list
        // invalid.
        if (!m.hasMatch())
            return std::nullopt;
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        // Items run from 1 to 37: "6-1" fails as reversed, "0" and "38" fail as out of range, and
        // "14" gives first = last = 14.
        if (first < 1 || last > 37 || first > last)
            return std::nullopt;
        // The set merges repeats: "1-6,14" gives {1..6, 14} and "1-3,2" gives {1, 2, 3}.
        for (int number = first; number <= last; ++number)
            itens.insert(number);
    }
    return itens;
}

QString resultName(RunResult result)
{
    switch (result) {
    case RunResult::Generated: return QStringLiteral("generated");
    case RunResult::NothingToExport: return QStringLiteral("nothing-to-export");
    case RunResult::IncorrectData: return QStringLiteral("incorrect-data");
    case RunResult::Stopped: return QStringLiteral("stopped");
    case RunResult::Cancelled: return QStringLiteral("cancelled");
    // Failed breaks out to the shared return below, so any value not listed also maps to "failed".
    case RunResult::Failed: break;
    }
    return QStringLiteral("failed");
}

int exitCode(RunResult result)
{
    switch (result) {
    case RunResult::Generated:
    // A run with nothing to export still succeeds with 0.
    case RunResult::NothingToExport: return 0;
    case RunResult::IncorrectData: return kExitIncorrect;
    case RunResult::Stopped: return kExitStopped;
    case RunResult::Cancelled: return kExitCancelled;
    // Failed, and any value not listed, falls through to 3.
    case RunResult::Failed: break;
    }
    return kExitFailed;
}

// An error as the command line prints it: a start-up failure as "caption: text", anything
// else as "Erro: " and the text the application's handler would show.
QString errorText(std::exception_ptr error)
{
    try {
        // Rethrowing lets the catch clauses pick the type: a FatalError supplies its own caption,
        // and every other exception is formatted by mensagemDoErro.
        std::rethrow_exception(error);
    } catch (const FatalError& e) {
        return e.userMessage().caption + QStringLiteral(": ") + lines(e.userMessage().text);
    } catch (...) {
    }
    return QStringLiteral("Erro: ") + lines(mensagemDoErro(error).text);
}

// Finds the item whose file name, after the run's prefix, equals the status name; returns 0 when
// none matches, which is what JSON "item" then shows.
int itemOf(const QString& statusName, const QString& prefixo)
{
    for (const ExportItem& item : exportItems())
        if (statusName == prefixo + item.fileName)
            return item.number;
    return 0;
}

// Shared shape of every JSON result: result text, outcome name and the exit code of that outcome,
// so a reader sees the same status the process returns. files and errors default to empty arrays
// for early ends.
QJsonDocument jsonDocument(const QString& result, RunResult outcome, const QJsonArray& files = {},
                           const QJsonArray& errors = {})
{
    return QJsonDocument(QJsonObject{{QStringLiteral("result"), lines(result)},
                                     {QStringLiteral("outcome"), resultName(outcome)},
                                     {QStringLiteral("exitCode"), exitCode(outcome)},
                                     {QStringLiteral("files"), files},
                                     {QStringLiteral("errors"), errors}});
}

QJsonDocument jsonReport(const ExportRun& run, const RunOutcome& outcome, const CliObserver& observer)
{
    QJsonArray files;
    for (const FileStatus& status : observer.files()) {
        // The path is the file's expected location in the output folder; JSON reports it only when
        // the file exists on disk, and an empty string otherwise.
        const QString path = run.valores().pasta + status.name;
        QJsonObject file{{QStringLiteral("item"), itemOf(status.name, run.valores().PREFIXO())},
                         {QStringLiteral("name"), status.name},
                         {QStringLiteral("status"), fileStateCode(status.state)},
                         {QStringLiteral("label"), fileStateLabel(status.state)},
                         {QStringLiteral("lines"), status.lines},
                         {QStringLiteral("durationMs"), observer.durationMs(status.name)},
                         {QStringLiteral("path"), QFile::exists(path) ? path : QString()}};
        // The layout check of a generated file: "ok" or its problems.
        if (const auto checked = observer.checkedFiles().constFind(status.name);
            checked != observer.checkedFiles().constEnd())
            file.insert(QStringLiteral("layout"), checked->isEmpty() ? QJsonValue(QStringLiteral("ok"))
                                                                     : QJsonValue(QJsonArray::fromStringList(*checked)));
        files.append(file);
    }
    QJsonArray errors;
    // Error-log rows keep the log's upper-case column names as JSON keys.
    for (const ErrorLogRow& row : run.errorLog())
        errors.append(QJsonObject{{QStringLiteral("SEQ"), row.seq},
                                  {QStringLiteral("TIPO"), row.tipo},
                                  {QStringLiteral("ID"), row.id},
                                  {QStringLiteral("ERRO"), row.erro},
                                  {QStringLiteral("SOLUCAO"), row.solucao}});
    // result prefers the run's own message. A failure replaces it with the error's text. An empty
    // message after a verification falls back to the verification lines joined by line feeds.
    QString result = lines(outcome.message.text);
    if (outcome.result == RunResult::Failed)
        result = errorText(outcome.error);
    else if (result.isEmpty() && !outcome.verificacao.isEmpty())
        result = lines(outcome.verificacao.join(QLatin1Char('\n')));
    QJsonDocument document = jsonDocument(result, outcome.result, files, errors);
    // The document holds its object by value, so the extra keys are added to a copy and the copy
    // is set back.
    QJsonObject object = document.object();
    object.insert(QStringLiteral("verificationMs"), observer.verificationMs());
    object.insert(QStringLiteral("warnings"), QJsonArray::fromStringList(observer.warnings()));
    document.setObject(object);
    return document;
}

// A run that ends before the export starts: its message on stderr and, with --json,
// the document of that end (no file and no log row exist yet).
int earlyEnd(bool json, RunResult result, const QString& message)
{
    // The message goes to stderr even with --json, so stdout holds nothing but the JSON document.
    err() << message << "\n";
    err().flush();
    if (json) {
        out() << jsonDocument(message, result).toJson(QJsonDocument::Indented);
        out().flush();
    }
    return exitCode(result);
}

// The SQL trace of one run: on while the run lasts, when a file was given.
class TraceSql {
public:
    // ok_ is true when no file was given or when starting the trace succeeded.
    explicit TraceSql(const QString& path) : on_(!path.isEmpty()), ok_(!on_ || db::SqlTrace::start(path)) {}
    ~TraceSql()
    {
        // Whenever a path was given, the trace is stopped as exportRun returns, on every return
        // path.
        if (on_)
            db::SqlTrace::stop();
    }
    // Copies are deleted so that stop runs once per started trace.
    TraceSql(const TraceSql&) = delete;
    TraceSql& operator=(const TraceSql&) = delete;
    bool ok() const { return ok_; }

private:
    bool on_;
    bool ok_;
};

// Declared ahead so that runExport, defined first, can wrap it.
int exportRun(const QStringList& args, const QString& iniDir, bool json);

int runExport(const QStringList& args, const QString& iniDir)
{
    // --json is found by a plain scan before any parsing, so even a SagresError thrown during
    // setup produces the JSON early-end document.
    const bool json = args.contains(QLatin1String("--json"));
    try {
        return exportRun(args, iniDir, json);
    } catch (const SagresError&) {
        return earlyEnd(json, RunResult::Failed, errorText(std::current_exception()));
    }
}

int exportRun(const QStringList& args, const QString& globalIniDir, bool json)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("month"), QStringLiteral("reference month"), QStringLiteral("MM")});
    parser.addOption({QStringLiteral("entity"), QStringLiteral("accounting entity"), QStringLiteral("CODE")});
    parser.addOption({QStringLiteral("unit"), QStringLiteral("managing-unit code"), QStringLiteral("CODE")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("output folder"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("files"), QStringLiteral("items"), QStringLiteral("LIST"), QStringLiteral("all")});
    parser.addOption({QStringLiteral("consolidated"), QStringLiteral("all entities")});
    // --ini is also accepted after the command, where it overrides the global one.
    parser.addOption({QStringLiteral("ini"), QStringLiteral("folder of VORA.INI"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("JSON report")});
    parser.addOption({QStringLiteral("trace-sql"), QStringLiteral("SQL trace file"), QStringLiteral("FILE")});
    if (!parser.parse(args))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("run takes no positional argument: ") + parser.positionalArguments().join(u' '));

    bool okMonth = false;
    const int mes = parser.value(QStringLiteral("month")).toInt(&okMonth);
    // "01" and "1" both give 1; "13", "0" and "x" are rejected.
    if (!parser.isSet(QStringLiteral("month")) || !okMonth || mes < 1 || mes > 12)
        return usageError(QStringLiteral("--month must be a month from 01 to 12"));
    const QString empresa = parser.value(QStringLiteral("entity"));
    if (empresa.trimmed().isEmpty())
        return usageError(QStringLiteral("--entity is required"));
    if (parser.value(QStringLiteral("out")).trimmed().isEmpty())
        return usageError(QStringLiteral("--out is required"));
    // The option's default "all" applies when --files is absent.
    const std::optional<QSet<int>> itens = parseFiles(parser.value(QStringLiteral("files")), mes);
    if (!itens)
        return usageError(QStringLiteral("--files must be \"all\" or item numbers from 1 to 37 and ranges, e.g. 1-6,14"));
    const QString iniDir = parser.isSet(QStringLiteral("ini")) ? parser.value(QStringLiteral("ini")) : globalIniDir;

    // The error log goes into the output folder, which must exist before the run.
    const QString outDir = QDir(parser.value(QStringLiteral("out"))).absolutePath();
    // mkpath also succeeds when the folder already exists, and creates any missing parents.
    if (!QDir().mkpath(outDir))
        return earlyEnd(json, RunResult::Failed, QStringLiteral("Erro: não foi possível criar a pasta ") + outDir);
    // The run and its log receive the path with native separators.
    const QString caminho = QDir::toNativeSeparators(outDir);
    // The trace starts before the session is created, so the entity lookup below is traced too.
    const TraceSql trace(parser.value(QStringLiteral("trace-sql")));
    if (!trace.ok())
        return earlyEnd(json, RunResult::Failed,
                        QStringLiteral("Erro: não foi possível criar o arquivo de rastreamento ")
                            + parser.value(QStringLiteral("trace-sql")));

    // The session reads VORA.INI from iniDir: the run's own --ini when given, else the global one.
    Tdm dm(currentVoraIni(IniLocation::forFolder(iniDir)), workstationSeparator());
    QString unidade = parser.value(QStringLiteral("unit"));
    // The lookup runs only without --unit and for a code that codigoValido accepts; any other case
    // keeps unidade as given, possibly empty.
    if (!parser.isSet(QStringLiteral("unit")) && EntidadeContabil::codigoValido(empresa)) {
        // As the entity field of the window: its managing unit, or a warning.
        db::Transaction tr(dm.Conexao(), db::Transaction::Mode::ReadOnly);
        const std::optional<EntidadeContabil> entidade = EntidadeContabil::busca(tr, empresa);
        // The commit ends the read-only transaction before either of the returns below.
        tr.commit();
        if (!entidade)
            return earlyEnd(json, RunResult::Stopped,
                            QStringLiteral("Atenção: Entidade Contábil ") + empresa.trimmed()
                                + QStringLiteral(" não encontrada."));
        unidade = entidade->codaudesp;
        // An entity without a managing unit only prints a warning; the run still starts, with an
        // empty unit.
        if (unidade.isEmpty()) {
            err() << "Atenção: Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\n"
                     "Estão Corretos e de Acordo Com os Códigos do S A G R E S!\n\nPara isso Utilize o Menu:\n"
                     "     Relacionamento das Tabelas\n"
                     "     Relacionamento das Entidades Contábeis (VORA - SAGRES)\n";
            err().flush();
        }
    }

    // Ctrl-C before the run begins: nothing was changed yet.
    if (CliInterrupt::requested())
        return earlyEnd(json, RunResult::Cancelled, QStringLiteral("Atenção: Operação Cancelada!!"));

    // Progress is redrawn in place only when stdout is a terminal; a pipe or a file gets plain
    // lines.
    CliObserver observer(out(), err(), json, isatty(fileno(stdout)) != 0);
    ExportRun run(dm, observer);
    // The observer needs the run so that it can cancel it from processEvents.
    observer.setRun(&run);
    ExportSettings settings;
    settings.mes = mes;
    settings.empresa = empresa;
    settings.unidade = unidade;
    settings.caminho = caminho;
    settings.consolidado = parser.isSet(QStringLiteral("consolidated"));
    settings.itens = *itens;
    // LOG_ERROS.XML is written into the output folder itself.
    settings.pastaLog = caminho;
    run.setSettings(settings);

    // Attaching cancels at once a Ctrl-C that came after the check above. The run is detached
    // right after run() returns, because the interrupt thread keeps a raw pointer to this stack
    // object.
    CliInterrupt::attach(&run);
    const RunOutcome outcome = run.run();
    CliInterrupt::attach(nullptr);

    // Stopped and Failed messages go only to stderr; in text mode stdout then gets nothing more
    // for them, while JSON still carries them in "result".
    if (outcome.result == RunResult::Stopped && !outcome.message.text.isEmpty())
        err() << outcome.message.caption << ": " << lines(outcome.message.text) << "\n";
    if (outcome.result == RunResult::Failed)
        err() << errorText(outcome.error) << "\n";
    err().flush();
    if (json) {
        // With --json the whole report is one document printed after the run; no per-file lines
        // were printed during it.
        out() << jsonReport(run, outcome, observer).toJson(QJsonDocument::Indented);
    } else if (outcome.result != RunResult::Stopped && outcome.result != RunResult::Failed) {
        out() << lines(outcome.message.text) << "\n";
        // Without a window to show the log, its rows follow the message.
        if (!run.errorLog().isEmpty()) {
            out() << "Erros (" << run.logPath() << "):\n";
            for (const ErrorLogRow& row : run.errorLog())
                out() << QStringLiteral("  %1  %2 / %3: %4\n      Solução: %5\n")
                             .arg(QString::number(row.seq).rightJustified(2), row.tipo.trimmed(), row.id.trimmed(),
                                  lines(row.erro.trimmed()), lines(row.solucao.trimmed()));
        }
    }
    out().flush();
    return exitCode(outcome.result);
}

} // namespace

namespace CommandLine {

int run(const QStringList& arguments)
{
    // arguments[0] is the program name; it is dropped here and put back in front of each command's
    // arguments.
    QStringList args = arguments.mid(1);
    QString iniDir;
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
            iniDir = args.takeFirst();
            continue;
        }
        // Any other leading dash word, including a command option placed before the command, is a
        // usage error.
        return usageError(QStringLiteral("unknown option ") + option);
    }
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));

    const QString command = args.first();
    // Every command answers -h/--help with the usage text, whatever else was given.
    if (args.contains(QLatin1String("-h")) || args.contains(QLatin1String("--help"))) {
        out() << kUsage;
        out().flush();
        return 0;
    }
    try {
        if (command == QLatin1String("demo"))
            return runDemo(QStringList{arguments.first()} + args.mid(1));
        if (command == QLatin1String("run"))
            return runExport(QStringList{arguments.first()} + args.mid(1), iniDir);
        // Not in the usage text: the benchmark's measure of reading the data (make bench).
        if (command == QLatin1String("read-floor"))
            return ReadFloor::run(QStringList{arguments.first()} + args.mid(1), iniDir);
        if (command == QLatin1String("validate"))
            return runValidate(QStringList{arguments.first()} + args.mid(1));
        if (command == QLatin1String("report"))
            return runReport(QStringList{arguments.first()} + args.mid(1), usageError, iniDir);
        return usageError(QStringLiteral("unknown command ") + command);
    } catch (const std::exception&) {
        err() << errorText(std::current_exception()) << "\n";
    }
    err().flush();
    return 1;
}

} // namespace CommandLine
