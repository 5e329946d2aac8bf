/*
 * Runs the export program's binary as a child process and checks its exit codes, its stdout and
 * stderr text, its JSON documents and the files it leaves behind. Most tests build a fresh
 * ExportWorkspace (a database, an INI folder and an output folder) and launch commands through
 * sagresExport. The DemoExport fixture runs the "demo" command once per suite into a shared
 * temporary folder, and its tests then export and validate months from that demo. The exit codes
 * the tests expect are 0 (finished), 1 (incorrect data or validate problems), 2 (stopped), 3
 * (failed), 4 (cancelled) and 64 (usage error).
 */
#include "support/ExportWorkspace.h"
#include "support/RecordLengths.h"
#include "support/SagresExportProcess.h"

#include "export/ExportItems.h"
#include "export/ExportRun.h"
#include "export/RecordLayouts.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>

namespace {

using Result = CliResult;

// Waits until process `pid` blocks `signal` (it has taken the signal for itself).
bool processUntilBlocked(pid_t pid, int signal)
{
    // In /proc/<pid>/status the SigBlk field is a hexadecimal mask where signal n is bit n-1. For
    // SIGINT (2) that gives bit 1, the mask 0x2.
    const quint64 bit = quint64(1) << (signal - 1);
    // Polls up to 2000 times with 5 ms sleeps, so it gives up and returns false after roughly ten
    // seconds.
    for (int tries = 0; tries < 2000; ++tries) {
        // The status file is reopened on every try because each read is a snapshot. If the process
        // has already gone, open fails and the loop just sleeps and tries again.
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly)) {
            // mid(7) skips the seven characters of "SigBlk:", and the remaining text is parsed as
            // hexadecimal.
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("SigBlk:") && (line.mid(7).trimmed().toULongLong(nullptr, 16) & bit))
                    return true;
        }
        QThread::msleep(5);
    }
    return false;
}

// An item that finds nothing in an empty month.
constexpr int kItemVazio = 2;

// Builds a March run for one item, with the --files value as the last element. Callers overwrite
// args.last() to pick other items (such as "all" or "9-10") and append further options after it.
QStringList runArgs(const ExportWorkspace& ws, const QString& entity, int item)
{
    // The same workspace root serves as --ini, so each run reads the INI written by that
    // workspace.
    return {QStringLiteral("run"), QStringLiteral("--ini"), ws.root(), QStringLiteral("--month"), QStringLiteral("03"),
            QStringLiteral("--entity"), entity, QStringLiteral("--out"), ws.outputFolder(),
            QStringLiteral("--files"), QString::number(item)};
}

// Creates the demo once for every test of the suite; the static members keep it alive across
// tests. Each test asserts demoExit first and prints demoOutput when the demo failed.
class DemoExport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        // The demo goes into <tmp>/demo, which the tests later pass as the --ini folder.
        const Result r = sagresExport({QStringLiteral("demo"), folder->path() + QStringLiteral("/demo")});
        demoExit = r.exitCode;
        // stdout and stderr are joined so that a failed assertion shows both.
        demoOutput = (r.out + r.err).toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the demo and every export the tests wrote under it.
        delete folder;
        folder = nullptr;
    }

    static QTemporaryDir* folder;
    static int demoExit;
    static std::string demoOutput;
};
QTemporaryDir* DemoExport::folder = nullptr;
// Starts at -1 so that a suite whose setup never ran fails its ASSERT_EQ(demoExit, 0).
int DemoExport::demoExit = -1;
std::string DemoExport::demoOutput;

} // namespace

// Each case is a usage error: no options at all, month 13, no --out, a --files range of 1-40, a
// non-numeric --files value, an unknown option, and an unknown command.
TEST(CliRun, UsageErrors)
{
    const QStringList cases[] = {
        {QStringLiteral("run")},
        {QStringLiteral("run"), QStringLiteral("--month"), QStringLiteral("13"), QStringLiteral("--entity"),
         QStringLiteral("1"), QStringLiteral("--out"), QStringLiteral("/tmp/x")},
        {QStringLiteral("run"), QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
         QStringLiteral("1")},
        {QStringLiteral("run"), QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
         QStringLiteral("1"), QStringLiteral("--out"), QStringLiteral("/tmp/x"), QStringLiteral("--files"),
         QStringLiteral("1-40")},
        {QStringLiteral("run"), QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
         QStringLiteral("1"), QStringLiteral("--out"), QStringLiteral("/tmp/x"), QStringLiteral("--files"),
         QStringLiteral("x")},
        {QStringLiteral("run"), QStringLiteral("--bogus")},
        {QStringLiteral("nosuchcommand")},
    };
    for (const QStringList& args : cases) {
        const Result r = sagresExport(args);
        // Every one of these is rejected with exit 64 and the usage text on stderr.
        EXPECT_EQ(r.exitCode, 64) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage:"))) << r.err.toStdString();
    }
}

TEST(CliRun, DatabaseMissing)
{
    ExportWorkspace ws;
    // The database is removed, not renamed, so nothing is left at the path the INI names.
    QFile::remove(ws.databasePath());
    QStringList args = runArgs(ws, QStringLiteral("1"), 1);
    // The last element is the --files value, so this turns the single item into "all".
    args.last() = QStringLiteral("all");
    const Result r = sagresExport(args);
    // A missing database is a failure (exit 3), and the message goes to stderr.
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Base de Dados do sistema não encontrada"))) << r.err.toStdString();
}

// Entity and unit that are not whole numbers stop the run before any statement.
TEST(CliRun, PreRunCheckStops)
{
    const int item = kItemVazio;
    // Each case pairs an entity and a unit with the stderr message expected. The first two are not
    // whole numbers, and the third is a number that no entity carries.
    const struct {
        const char* entity;
        const char* unit;
        const char* message;
    } cases[] = {
        {"1) OR (1=1", "2010", "Entidade Contábil \"1) OR (1=1\" inválida!"},
        {"1", "0 OR 1=1", "Unidade Gestora \"0 OR 1=1\" inválida!"},
        {"1", "9999", "Nenhuma Entidade Contábil está relacionada à Unidade Gestora 9999!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ExportWorkspace ws;
        // --unit is appended after runArgs, so the --files value stays where it was.
        const Result r = sagresExport(runArgs(ws, QString::fromUtf8(c.entity), item)
                                      << QStringLiteral("--unit") << QString::fromUtf8(c.unit));
        // A rejected entity or unit stops the run with exit 2.
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        // Only the error log is left in the output folder, which shows that no export file was
        // written.
        EXPECT_EQ(ws.outputFiles(), QStringList{QStringLiteral("LOG_ERROS.XML")});
    }
}

// A consolidated run exports every entity: a unit that no entity carries does not stop it.
TEST(CliRun, ConsolidatedRunNeedsNoEntityOfTheUnit)
{
    ExportWorkspace ws;
    // Unit 9999 is the one that stopped the non-consolidated run above. With --consolidated the
    // same unit is accepted.
    const Result r = sagresExport(runArgs(ws, QStringLiteral("1"), kItemVazio)
                                  << QStringLiteral("--unit") << QStringLiteral("9999")
                                  << QStringLiteral("--consolidated"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Item 2 finds nothing in the workspace's month, so the run ends with the empty-export
    // message.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Nenhum Arquivo para Ser Exportado!"))) << r.out.toStdString();
}

// A database error while the month is verified is a database error, not a finding of
// the verification: the translated message and exit 3.
TEST(CliRun, DatabaseErrorDuringTheVerification)
{
    ExportWorkspace ws;
    // The verification's database access fails once CONCILIA is dropped.
    ws.executeScript(QStringLiteral("DROP PROCEDURE CONCILIA;"));
    const Result r = sagresExport(runArgs(ws, QStringLiteral("1"), kItemVazio) << QStringLiteral("--json"));
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Erro: "))) << r.err.toStdString();
    // The error must not read like a verification finding.
    EXPECT_FALSE(r.err.contains(QStringLiteral("encontrou problemas"))) << r.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // With --json the failure still appears as a document on stdout, with outcome "failed" and a
    // non-empty result.
    EXPECT_EQ(root.value(QStringLiteral("outcome")).toString(), QStringLiteral("failed"));
    EXPECT_FALSE(root.value(QStringLiteral("result")).toString().isEmpty());
}

// Ctrl-C at any moment cancels: exit 4 with the cancel message and no file, whether it
// comes while the program starts and opens the database or while the verification runs
// a statement that would never end.
TEST(CliRun, CtrlCAtAnyMomentCancels)
{
    const struct {
        const char* name;
        bool whileStarting;
    } cases[] = {{"while starting", true}, {"during the verification", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportWorkspace ws;
        // The verification is made to block, so only the signal can end the run.
        ws.verificationNeverEnds();
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Drops the inherited VORA_INI_DIR, so the child's environment names no INI folder besides
        // the --ini argument.
        env.remove(QStringLiteral("VORA_INI_DIR"));
        process.setProcessEnvironment(env);
        // QProcess is used directly instead of sagresExport because the test needs the pid to send
        // the signal while the program is still running.
        process.start(QStringLiteral(SAGRES_EXPORT_BIN), runArgs(ws, QStringLiteral("1"), kItemVazio));
        ASSERT_TRUE(process.waitForStarted());
        const pid_t pid = static_cast<pid_t>(process.processId());
        if (c.whileStarting) {
            // From the moment the program holds Ctrl-C for itself (its first line).
            EXPECT_TRUE(processUntilBlocked(pid, SIGINT));
        } else {
            // Whenever it comes, the answer is the same; here most likely in the
            // verification, which would otherwise never end.
            EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardOutput().toStdString()
                                                         << process.readAllStandardError().toStdString();
        }
        ::kill(pid, SIGINT);
        // Allows up to 60 s for the cancel. The assertion on NotRunning then fails the test if the
        // program hangs.
        process.waitForFinished(60000);
        ASSERT_EQ(process.state(), QProcess::NotRunning);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // NormalExit with code 4 shows that the program handled SIGINT and exited itself, rather
        // than being killed by the signal.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 4) << out.toStdString() << err.toStdString();
        EXPECT_TRUE((out + err).contains(QStringLiteral("Operação Cancelada!!"))) << out.toStdString() << err.toStdString();
        // Only *.txt files are checked, so the error log may remain while no export file may.
        EXPECT_EQ(QDir(ws.outputFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
    }
}

// On a terminal a line redrawn in place follows the file under way; a redirected
// output (or --json) has none.
TEST(CliRun, ProgressLineOnlyOnATerminal)
{
    ExportWorkspace ws;
    QStringList quoted;
    // Each argument is wrapped in single quotes so that paths reach the command line that script
    // runs as single words.
    for (const QString& arg : QStringList{QStringLiteral(SAGRES_EXPORT_BIN)} + runArgs(ws, QStringLiteral("1"), kItemVazio))
        quoted << QLatin1Char('\'') + arg + QLatin1Char('\'');
    QProcess terminal;
    // script(1) runs the command with a terminal as its output.
    terminal.start(QStringLiteral("script"), {QStringLiteral("-qec"), quoted.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    ASSERT_TRUE(terminal.waitForFinished(120000));
    const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
    EXPECT_EQ(terminal.exitCode(), 0) << shown.toStdString();
    // The progress line starts with a carriage return and ends with ESC [K, which erases the rest
    // of the line. Each update therefore overwrites the previous one in place. Item 2 is UNIDADE
    // ORCAMENTARIA, with 0 records here.
    EXPECT_TRUE(shown.contains(QStringLiteral("\rArquivo 1 de 1: 2. UNIDADE ORCAMENTARIA - 0 registros\x1b[K")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nenhum Arquivo para Ser Exportado!"))) << shown.toStdString();

    // The same run piped rather than on a terminal, once as text and once with --json. Neither
    // output may contain the progress text or a carriage return.
    for (const bool json : {false, true}) {
        QStringList args = runArgs(ws, QStringLiteral("1"), kItemVazio);
        if (json)
            args << QStringLiteral("--json");
        const Result r = sagresExport(args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("Arquivo 1 de"))) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains(QLatin1Char('\r'))) << r.out.toStdString();
    }
}

// Every end of a run prints one JSON document with --json, those before the export too.
TEST(CliRun, EarlyEndsPrintTheJsonDocument)
{
    const struct {
        const char* name;
        int exitCode;
        const char* outcome;
        // Each case gives the name, the expected exit code, the JSON outcome and a phrase of the
        // result message.
        const char* message;
    } cases[] = {
        {"database missing", 3, "failed", "Base de Dados do sistema não encontrada"},
        {"out is a file", 3, "failed", "não foi possível criar a pasta"},
        {"unknown entity", 2, "stopped", "Entidade Contábil 77 não encontrada."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportWorkspace ws;
        QStringList args = runArgs(ws, QStringLiteral("1"), kItemVazio) << QStringLiteral("--json");
        // The case is chosen by exit code first, then by name: exit 2 asks for the unknown entity
        // 77, "database" removes the database, and the remaining case points --out at a regular
        // file.
        if (c.exitCode == 2)
            args[args.indexOf(QStringLiteral("--entity")) + 1] = QStringLiteral("77");
        else if (QString::fromUtf8(c.name).startsWith(QStringLiteral("database")))
            QFile::remove(ws.databasePath());
        else {
            // Opening with WriteOnly creates the file inside the output folder. --out then names
            // that file, so the program cannot create a folder there.
            QFile file(ws.outputFolder() + QStringLiteral("arquivo"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            args[args.indexOf(QStringLiteral("--out")) + 1] = file.fileName();
        }
        const Result r = sagresExport(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        // The document repeats the process exit code in its own exitCode field.
        EXPECT_EQ(root.value(QStringLiteral("exitCode")).toInt(), c.exitCode);
        EXPECT_EQ(root.value(QStringLiteral("outcome")).toString(), QString::fromUtf8(c.outcome));
        EXPECT_TRUE(root.value(QStringLiteral("result")).toString().contains(QString::fromUtf8(c.message)))
            << r.out.toStdString();
        // An end before the export has exported no file and logged no error, so both arrays are
        // empty.
        EXPECT_TRUE(root.value(QStringLiteral("files")).toArray().isEmpty());
        EXPECT_TRUE(root.value(QStringLiteral("errors")).toArray().isEmpty());
    }
}

// The help says that a January run writes to the accounting database.
TEST(CliRun, HelpTellsThatJanuaryWritesTheInsertionDates)
{
    const Result r = sagresExport({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("DT_INSERIR of every row of DESDIS, DESCON and CONPLA_VORA")))
        << r.out.toStdString();
}

// A month with nothing to export: one line per file, the final message, exit 0; the
// unit comes from the entity. --json gives one document instead.
TEST(CliRun, EmptyMonthTextAndJson)
{
    const int item = kItemVazio;
    ExportWorkspace ws;
    // The file name is unit + month + year + the item's file name. With unit 2010, month 03 and
    // year 2016 the prefix is "2010032016".
    const QString name = QStringLiteral("2010032016") + exportItem(item)->fileName;

    const Result text = sagresExport(runArgs(ws, QStringLiteral("1"), item));
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(name)) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Nenhum Arquivo para Ser Exportado!"))) << text.out.toStdString();
    // The error log is written even when nothing is exported.
    EXPECT_TRUE(QFile::exists(ws.outputFolder() + QStringLiteral("LOG_ERROS.XML")));

    const Result json = sagresExport(runArgs(ws, QStringLiteral("1"), item) << QStringLiteral("--json"));
    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    const QJsonObject root = doc.object();
    EXPECT_EQ(root.value(QStringLiteral("result")).toString(), QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
    EXPECT_TRUE(root.value(QStringLiteral("errors")).toArray().isEmpty());
    const QJsonArray files = root.value(QStringLiteral("files")).toArray();
    ASSERT_EQ(files.size(), 1);
    const QJsonObject file = files.first().toObject();
    EXPECT_EQ(file.value(QStringLiteral("item")).toInt(), item);
    EXPECT_EQ(file.value(QStringLiteral("name")).toString(), name);
    // An item with no rows is reported with status "3", label "Nenhuma Informação" and 0 lines.
    EXPECT_EQ(file.value(QStringLiteral("status")).toString(), QStringLiteral("3"));
    EXPECT_EQ(file.value(QStringLiteral("label")).toString(), QStringLiteral("Nenhuma Informação"));
    EXPECT_EQ(file.value(QStringLiteral("lines")).toInt(), 0);
    EXPECT_TRUE(root.value(QStringLiteral("warnings")).toArray().isEmpty());

    // The parameter file cannot be written (a folder stands in its place): the run ends
    // as before, and the document says so too.
    QFile::remove(ws.parametersPath());
    // A directory now stands at the parameters path, so writing the parameters fails. The run must
    // still exit 0, with exactly one warning in the document.
    ASSERT_TRUE(QDir().mkpath(ws.parametersPath()));
    const Result aviso = sagresExport(runArgs(ws, QStringLiteral("1"), item) << QStringLiteral("--json"));
    EXPECT_EQ(aviso.exitCode, 0) << aviso.err.toStdString();
    const QJsonArray warnings = QJsonDocument::fromJson(aviso.out.toUtf8()).object().value(QStringLiteral("warnings")).toArray();
    ASSERT_EQ(warnings.size(), 1) << aviso.out.toStdString();
    EXPECT_TRUE(warnings.first().toString().contains(QStringLiteral("Não foi possível gravar a pasta e a unidade gestora")))
        << warnings.first().toString().toStdString();
}

// Exports months 1, 3 and 12 of the demo with every offered file, then checks each file's record
// length and runs validate on the folder.
TEST_F(DemoExport, EveryMonthExportsEveryFileAtItsLayoutLength)
{
    ASSERT_EQ(demoExit, 0) << demoOutput;
    QSet<int> withRecords;
    for (const int mes : {1, 3, 12}) {
        // Pads the month to two digits with zeros, so 1 becomes "01".
        const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(mm.toStdString());
        const QString out = folder->path() + QStringLiteral("/export") + mm + QLatin1Char('/');
        const Result r = sagresExport({QStringLiteral("--ini"), folder->path() + QStringLiteral("/demo"),
                                       QStringLiteral("run"), QStringLiteral("--month"), mm, QStringLiteral("--entity"),
                                       QStringLiteral("1"), QStringLiteral("--out"), out, QStringLiteral("--files"),
                                       QStringLiteral("all")});
        EXPECT_EQ(r.exitCode, 0) << (r.out + r.err).toStdString();

        // Every file the month offers is there ("Nenhuma Informação" leaves it empty).
        // The demo's city hall is unit 201001.
        const QString prefixo = QStringLiteral("201001") + mm + QStringLiteral("2016");
        // itensMarcarTodos gives the item numbers offered for that month. Each offered file is
        // mapped to its layout's record length for recordLengthsMatch.
        const QSet<int> offered = ExportRun::itensMarcarTodos(mes);
        QHash<QString, int> lengths;
        for (const ExportItem& item : exportItems())
            if (offered.contains(item.number))
                lengths.insert(prefixo + item.fileName, RecordLayouts::forFile(item.fileName)->length());
        EXPECT_TRUE(recordLengthsMatch(out, lengths));
        for (const ExportItem& item : exportItems())
            if (QFileInfo(out + prefixo + item.fileName).size() > 0) {
                withRecords.insert(item.number);
                // The run checked the file before it reported success.
                EXPECT_TRUE(r.out.contains(QStringLiteral("Leiaute conferido")
                                               .leftJustified(29) + QStringLiteral("  ") + prefixo + item.fileName))
                    << item.fileName.toStdString();
            }

        // Every file of the month passes validate.
        const Result valid = sagresExport({QStringLiteral("validate"), out});
        EXPECT_EQ(valid.exitCode, 0) << valid.out.toStdString() << valid.err.toStdString();
        EXPECT_TRUE(valid.out.contains(QStringLiteral("%1 arquivo(s) do SAGRES conferido(s): OK").arg(offered.size())))
            << valid.out.toStdString();
    }
    // An item whose file stayed empty in all three months fails here.
    for (const ExportItem& item : exportItems())
        EXPECT_TRUE(withRecords.contains(item.number)) << item.fileName.toStdString()
                                                       << " has no record in any month of the demo";
}

// An exported extra-budget revenue without its SAGRES code: the message goes to stderr
// at once, the file is "Não Gerado", the log row is in the JSON and the run ends as a
// run with incorrect data.
TEST(CliRun, ExtraRevenueWithoutSagresCode)
{
    ExportWorkspace ws;
    // The revenue is exported and extra but has a NULL COD_TCE, which is the missing SAGRES code
    // the test is about.
    ws.executeScript(QStringLiteral(
        "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('9.9.01', 'RETENCOES', 'A', 'S');\n"
        "INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (1, 1, 'INSS RETIDO', '2188', '218810101');\n"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXP_TCE, EXTRA, BALCO, FICHA_EXTRA)\n"
        "  VALUES (1, 1, '9.9.01', NULL, 'S', 'S', '2188', 1);\n"));
    QStringList args = runArgs(ws, QStringLiteral("1"), 9);
    // Items 9 and 10 are exported as the range "9-10".
    args.last() = QStringLiteral("9-10");
    const Result r = sagresExport(args << QStringLiteral("--json"));

    // Exit 1 goes with the outcome "incorrect-data". The warning reaches stderr with its trailing
    // space and line feed.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral(u"ATENÇÃO: Existem Registro Sem Relacionamento de Receita Extra \n")))
        << r.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(root.value(QStringLiteral("outcome")).toString(), QStringLiteral("incorrect-data"));
    const QJsonArray files = root.value(QStringLiteral("files")).toArray();
    ASSERT_EQ(files.size(), 2);
    // The first file has status "4", labelled "Não Gerado". Item 10 is still reported after it.
    EXPECT_EQ(files[0].toObject().value(QStringLiteral("status")).toString(), QStringLiteral("4"));
    EXPECT_EQ(files[0].toObject().value(QStringLiteral("label")).toString(), QStringLiteral(u"Não Gerado"));
    EXPECT_EQ(files[1].toObject().value(QStringLiteral("item")).toInt(), 10);
    const QJsonArray errors = root.value(QStringLiteral("errors")).toArray();
    ASSERT_EQ(errors.size(), 1);
    // The single log row carries its text under the key ERRO.
    EXPECT_EQ(errors[0].toObject().value(QStringLiteral("ERRO")).toString(),
              QStringLiteral("EXISTEM REGISTROS SEM RELACIONAMENTO DE RECEITA EXTRA"));
    EXPECT_FALSE(QFile::exists(ws.outputFolder() + QStringLiteral("2010032016RelacionamentoReceitaExtra.txt")));
}

// The demo's journal for March and December: both files with every record of its
// layout's width, and every entry number of the accounting entries in the journal.
TEST_F(DemoExport, JournalAndAccountingEntriesAgree)
{
    ASSERT_EQ(demoExit, 0) << demoOutput;
    const QString demo = folder->path() + QStringLiteral("/demo");

    // Items 33 and 34 produce the two files that numbers() reads below.
    for (const char* const mm : {"03", "12"}) {
        const QString mes = QString::fromLatin1(mm);
        SCOPED_TRACE(mes.toStdString());
        const QString out = folder->path() + QStringLiteral("/journal") + mes + QLatin1Char('/');
        const Result run = sagresExport({QStringLiteral("--ini"), demo, QStringLiteral("run"), QStringLiteral("--month"),
                                         mes, QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--out"),
                                         out, QStringLiteral("--files"), QStringLiteral("33,34")});
        EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();

        // Entry numbers (positions 7-14) of a file whose records are all `width` long.
        const auto numbers = [&](const QString& name, int width) {
            QFile file(out + QStringLiteral("201001") + mes + QStringLiteral("2016") + name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            QSet<QByteArray> seen;
            const QByteArrayList records = file.readAll().split('\n');
            for (const QByteArray& record : records.mid(0, records.size() - 1)) {
                EXPECT_EQ(record.size(), width + 1) << record.constData();   // with its CR
                seen.insert(record.mid(6, 8));
            }
            return seen;
        };
        // The two files' records are 180 and 95 characters long.
        const QSet<QByteArray> diario = numbers(QStringLiteral("DiarioFinanceiro.txt"), 180);
        const QSet<QByteArray> lancamentos = numbers(QStringLiteral("LancamentoContabil.txt"), 95);
        EXPECT_FALSE(lancamentos.isEmpty());
        // QSet::contains with a set is true only when every entry number of the accounting entries
        // also occurs in the journal.
        EXPECT_TRUE(diario.contains(lancamentos));
    }
}

// Corrupted copies of March's files: validate names the file, record and field of each
// problem. Positions in Ordenador.txt: CODAUDESP 1-6, CODIGO 7-17, NOME 18-67, marker
// 68-73; DiarioFinanceiro.txt: date at 15-22; SaldoMensal.txt: amount at 19-34.
TEST_F(DemoExport, ValidateFindsEachCorruption)
{
    ASSERT_EQ(demoExit, 0) << demoOutput;
    // Items 32, 33 and 36 give the three files the cases corrupt.
    const QString march = folder->path() + QStringLiteral("/validate03/");
    const Result run = sagresExport({QStringLiteral("--ini"), folder->path() + QStringLiteral("/demo"),
                                     QStringLiteral("run"), QStringLiteral("--month"), QStringLiteral("03"),
                                     QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--out"), march,
                                     QStringLiteral("--files"), QStringLiteral("32,33,36")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QString ordenador = QStringLiteral("201001032016Ordenador.txt");
    const QString diario = QStringLiteral("201001032016DiarioFinanceiro.txt");
    const QString saldo = QStringLiteral("201001032016SaldoMensal.txt");
    // Record-level changes are in the first record: `at` is its 0-based offset.
    constexpr int kLfOnly = -1;        // the first record ends with LF alone
    constexpr int kNoLastCrlf = -2;    // the last record has no line end
    constexpr int kLastRecord = -1;
    // Worked positions: removing offset 20 shortens Ordenador's 73-character record to 72. Offset
    // 9 is position 10, inside CODIGO. Offset 72 is position 73, the marker's last. "32" at offset
    // 14 puts day 32 at positions 15-16. Offset 31 is position 32, inside the amount.
    const struct {
        const char* name;
        QString file;
        int at;
        QByteArray bytes;     // replaces as many bytes; empty: removes one
        QString renameTo;     // the file gets this name instead
        int record;           // the problem names this record (0: the file)
        const char* field;    // and this field ("": none)
        const char* text;     // words the problem's text must contain
    } cases[] = {
        {"wrong length", ordenador, 20, {}, {}, 1, "", "registro com 72 caracteres"},
        {"letter in a digit field", ordenador, 9, "A", {}, 1, "CODIGO", "esperado dígitos"},
        {"byte outside Windows-1252", ordenador, 20, "\x81", {}, 1, "NOME", "0x81"},
        {"bad marker", ordenador, 72, "7", {}, 1, "MARCADOR", "esperado \"000000\""},
        {"bad date", diario, 14, "32", {}, 1, "DATAE", "esperado data DDMMAAAA"},
        {"bad money", saldo, 31, ".", {}, 1, "SALDO", "esperado valor com vírgula"},
        {"LF only", saldo, kLfOnly, {}, {}, 1, "", "LF sem CR"},
        {"no CRLF after the last record", saldo, kNoLastCrlf, {}, {}, kLastRecord, "", "CRLF"},
        {"name without unit", ordenador, 0, "0", QStringLiteral("032016Ordenador.txt"), 0, "",
         "código da unidade gestora"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a fresh copy of the three files, so each corruption is the only
        // problem found.
        QTemporaryDir copy;
        for (const QString& name : {ordenador, diario, saldo})
            ASSERT_TRUE(QFile::copy(march + name, copy.filePath(name)));
        QFile file(copy.filePath(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // The CRLF count is taken before the change. It is the 1-based number of the last record,
        // which kLastRecord expects.
        const int records = static_cast<int>(bytes.count("\r\n"));
        // The rename case has non-empty bytes and a renameTo, so none of these branches apply. Its
        // content stays unchanged, and only the name loses the unit.
        if (c.at == kLfOnly)
            bytes.replace(bytes.indexOf("\r\n"), 2, "\n");
        else if (c.at == kNoLastCrlf)
            bytes.chop(2);
        else if (c.bytes.isEmpty())
            bytes.remove(c.at, 1);
        else if (c.renameTo.isEmpty())
            bytes.replace(c.at, c.bytes.size(), c.bytes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const QString name = c.renameTo.isEmpty() ? c.file : c.renameTo;
        // The renamed file keeps the month and the item name but has no unit prefix.
        if (!c.renameTo.isEmpty()) {
            ASSERT_TRUE(QFile::rename(file.fileName(), copy.filePath(name)));
        }

        // The same folder is validated as text and as JSON, and both must exit 1.
        const Result text = sagresExport({QStringLiteral("validate"), copy.path()});
        EXPECT_EQ(text.exitCode, 1) << text.out.toStdString();
        const Result json = sagresExport({QStringLiteral("validate"), copy.path(), QStringLiteral("--json")});
        EXPECT_EQ(json.exitCode, 1);
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        EXPECT_FALSE(root.value(QStringLiteral("ok")).toBool());
        // All three files are still counted, including the renamed one.
        EXPECT_EQ(root.value(QStringLiteral("files")).toInt(), 3);
        const QJsonArray problems = root.value(QStringLiteral("problems")).toArray();
        ASSERT_EQ(problems.size(), 1) << json.out.toStdString();
        const QJsonObject problem = problems.first().toObject();
        EXPECT_EQ(problem.value(QStringLiteral("file")).toString(), name);
        // kLastRecord resolves to the counted record total.
        EXPECT_EQ(problem.value(QStringLiteral("record")).toInt(), c.record == kLastRecord ? records : c.record);
        EXPECT_EQ(problem.value(QStringLiteral("field")).toString(), QString::fromUtf8(c.field));
        EXPECT_TRUE(problem.value(QStringLiteral("problem")).toString().contains(QString::fromUtf8(c.text)))
            << json.out.toStdString();
        // The text output is the same line.
        EXPECT_TRUE(text.out.contains(problem.value(QStringLiteral("line")).toString())) << text.out.toStdString();
    }
}

TEST(CliValidate, FolderWithoutSagresFilesAndUsage)
{
    // An empty folder is a finding (exit 1), while a missing folder argument is a usage error
    // (exit 64).
    QTemporaryDir empty;
    const Result none = sagresExport({QStringLiteral("validate"), empty.path()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.contains(QStringLiteral("nenhum arquivo do SAGRES na pasta"))) << none.out.toStdString();
    const Result usage = sagresExport({QStringLiteral("validate")});
    EXPECT_EQ(usage.exitCode, 64);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("Usage:")));
}
