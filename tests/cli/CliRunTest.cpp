#include "support/ExportWorkspace.h"
#include "support/RecordLengths.h"

#include "export/ExportItems.h"
#include "export/ExportRun.h"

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

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

Result sagresExport(const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VORA_INI_DIR"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SAGRES_EXPORT_BIN), args);
    process.waitForFinished(-1);
    Result r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Waits until process `pid` blocks `signal` (it has taken the signal for itself).
bool processUntilBlocked(pid_t pid, int signal)
{
    const quint64 bit = quint64(1) << (signal - 1);
    for (int tries = 0; tries < 2000; ++tries) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly)) {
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

QStringList runArgs(const ExportWorkspace& ws, const QString& entity, int item)
{
    return {QStringLiteral("run"), QStringLiteral("--ini"), ws.root(), QStringLiteral("--month"), QStringLiteral("03"),
            QStringLiteral("--entity"), entity, QStringLiteral("--out"), ws.outputFolder(),
            QStringLiteral("--files"), QString::number(item)};
}

// The record length of each item's layout.
struct Layout {
    int item;
    int length;
};

const Layout kLayouts[] = {
    {1, 48},   {2, 140},  {3, 238},  {4, 287},  {5, 56},   {6, 62},   {7, 94},   {8, 26},
    {9, 45},   {10, 45},  {11, 42},  {12, 72},  {13, 41},  {14, 637}, {15, 180}, {16, 104},
    {17, 186}, {18, 112}, {19, 181}, {20, 53},  {21, 45},  {22, 60},  {23, 60},  {24, 35},
    {25, 35},  {26, 180}, {27, 111}, {28, 180}, {29, 52},  {30, 224}, {31, 40},  {32, 40},
    {33, 180}, {34, 95},  {35, 107}, {36, 73},  {37, 102},
};

class DemoExport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        const Result r = sagresExport({QStringLiteral("demo"), folder->path() + QStringLiteral("/demo")});
        demoExit = r.exitCode;
        demoOutput = (r.out + r.err).toStdString();
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    static QTemporaryDir* folder;
    static int demoExit;
    static std::string demoOutput;
};
QTemporaryDir* DemoExport::folder = nullptr;
int DemoExport::demoExit = -1;
std::string DemoExport::demoOutput;

} // namespace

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
        EXPECT_EQ(r.exitCode, 64) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage:"))) << r.err.toStdString();
    }
}

TEST(CliRun, DatabaseMissing)
{
    ExportWorkspace ws;
    QFile::remove(ws.databasePath());
    QStringList args = runArgs(ws, QStringLiteral("1"), 1);
    args.last() = QStringLiteral("all");
    const Result r = sagresExport(args);
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Base de Dados do sistema não encontrada"))) << r.err.toStdString();
}

// Entity and unit that are not whole numbers stop the run before any statement.
TEST(CliRun, PreRunCheckStops)
{
    const int item = kItemVazio;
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
        const Result r = sagresExport(runArgs(ws, QString::fromUtf8(c.entity), item)
                                      << QStringLiteral("--unit") << QString::fromUtf8(c.unit));
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_EQ(ws.outputFiles(), QStringList{QStringLiteral("LOG_ERROS.XML")});
    }
}

// A consolidated run exports every entity: a unit that no entity carries does not stop it.
TEST(CliRun, ConsolidatedRunNeedsNoEntityOfTheUnit)
{
    ExportWorkspace ws;
    const Result r = sagresExport(runArgs(ws, QStringLiteral("1"), kItemVazio)
                                  << QStringLiteral("--unit") << QStringLiteral("9999")
                                  << QStringLiteral("--consolidated"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Nenhum Arquivo para Ser Exportado!"))) << r.out.toStdString();
}

// A database error while the month is verified is a database error, not a finding of
// the verification: the translated message and exit 3.
TEST(CliRun, DatabaseErrorDuringTheVerification)
{
    ExportWorkspace ws;
    ws.executeScript(QStringLiteral("DROP PROCEDURE CONCILIA;"));
    const Result r = sagresExport(runArgs(ws, QStringLiteral("1"), kItemVazio) << QStringLiteral("--json"));
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Erro: "))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("encontrou problemas"))) << r.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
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
        ws.verificationNeverEnds();
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VORA_INI_DIR"));
        process.setProcessEnvironment(env);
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
        process.waitForFinished(60000);
        ASSERT_EQ(process.state(), QProcess::NotRunning);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 4) << out.toStdString() << err.toStdString();
        EXPECT_TRUE((out + err).contains(QStringLiteral("Operação Cancelada!!"))) << out.toStdString() << err.toStdString();
        EXPECT_EQ(QDir(ws.outputFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
    }
}

// On a terminal a line redrawn in place follows the file under way; a redirected
// output (or --json) has none.
TEST(CliRun, ProgressLineOnlyOnATerminal)
{
    ExportWorkspace ws;
    QStringList quoted;
    for (const QString& arg : QStringList{QStringLiteral(SAGRES_EXPORT_BIN)} + runArgs(ws, QStringLiteral("1"), kItemVazio))
        quoted << QLatin1Char('\'') + arg + QLatin1Char('\'');
    QProcess terminal;
    // script(1) runs the command with a terminal as its output.
    terminal.start(QStringLiteral("script"), {QStringLiteral("-qec"), quoted.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    ASSERT_TRUE(terminal.waitForFinished(120000));
    const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
    EXPECT_EQ(terminal.exitCode(), 0) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\rArquivo 1 de 1: 2. UNIDADE ORCAMENTARIA - 0 registros\x1b[K")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nenhum Arquivo para Ser Exportado!"))) << shown.toStdString();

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
        if (c.exitCode == 2)
            args[args.indexOf(QStringLiteral("--entity")) + 1] = QStringLiteral("77");
        else if (QString::fromUtf8(c.name).startsWith(QStringLiteral("database")))
            QFile::remove(ws.databasePath());
        else {
            QFile file(ws.outputFolder() + QStringLiteral("arquivo"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            args[args.indexOf(QStringLiteral("--out")) + 1] = file.fileName();
        }
        const Result r = sagresExport(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        EXPECT_EQ(root.value(QStringLiteral("exitCode")).toInt(), c.exitCode);
        EXPECT_EQ(root.value(QStringLiteral("outcome")).toString(), QString::fromUtf8(c.outcome));
        EXPECT_TRUE(root.value(QStringLiteral("result")).toString().contains(QString::fromUtf8(c.message)))
            << r.out.toStdString();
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
    const QString name = QStringLiteral("2010032016") + exportItem(item)->fileName;

    const Result text = sagresExport(runArgs(ws, QStringLiteral("1"), item));
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(name)) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Nenhum Arquivo para Ser Exportado!"))) << text.out.toStdString();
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
    EXPECT_EQ(file.value(QStringLiteral("status")).toString(), QStringLiteral("3"));
    EXPECT_EQ(file.value(QStringLiteral("label")).toString(), QStringLiteral("Nenhuma Informação"));
    EXPECT_EQ(file.value(QStringLiteral("lines")).toInt(), 0);
}

TEST_F(DemoExport, EveryMonthExportsEveryFileAtItsLayoutLength)
{
    ASSERT_EQ(demoExit, 0) << demoOutput;
    QSet<int> withRecords;
    for (const int mes : {1, 3, 12}) {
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
        const QSet<int> offered = ExportRun::itensMarcarTodos(mes);
        QHash<QString, int> lengths;
        for (const Layout& l : kLayouts)
            if (offered.contains(l.item))
                lengths.insert(prefixo + exportItem(l.item)->fileName, l.length);
        EXPECT_TRUE(recordLengthsMatch(out, lengths));
        for (const Layout& l : kLayouts)
            if (QFileInfo(out + prefixo + exportItem(l.item)->fileName).size() > 0)
                withRecords.insert(l.item);
    }
    for (const Layout& l : kLayouts)
        EXPECT_TRUE(withRecords.contains(l.item)) << exportItem(l.item)->fileName.toStdString()
                                                  << " has no record in any month of the demo";
}

// An exported extra-budget revenue without its SAGRES code: the message goes to stderr
// at once, the file is "Não Gerado", the log row is in the JSON and the run ends as a
// run with incorrect data.
TEST(CliRun, ExtraRevenueWithoutSagresCode)
{
    ExportWorkspace ws;
    ws.executeScript(QStringLiteral(
        "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('9.9.01', 'RETENCOES', 'A', 'S');\n"
        "INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (1, 1, 'INSS RETIDO', '2188', '218810101');\n"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXP_TCE, EXTRA, BALCO, FICHA_EXTRA)\n"
        "  VALUES (1, 1, '9.9.01', NULL, 'S', 'S', '2188', 1);\n"));
    QStringList args = runArgs(ws, QStringLiteral("1"), 9);
    args.last() = QStringLiteral("9-10");
    const Result r = sagresExport(args << QStringLiteral("--json"));

    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral(u"ATENÇÃO: Existem Registro Sem Relacionamento de Receita Extra \n")))
        << r.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(root.value(QStringLiteral("outcome")).toString(), QStringLiteral("incorrect-data"));
    const QJsonArray files = root.value(QStringLiteral("files")).toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].toObject().value(QStringLiteral("status")).toString(), QStringLiteral("4"));
    EXPECT_EQ(files[0].toObject().value(QStringLiteral("label")).toString(), QStringLiteral(u"Não Gerado"));
    EXPECT_EQ(files[1].toObject().value(QStringLiteral("item")).toInt(), 10);
    const QJsonArray errors = root.value(QStringLiteral("errors")).toArray();
    ASSERT_EQ(errors.size(), 1);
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
        const QSet<QByteArray> diario = numbers(QStringLiteral("DiarioFinanceiro.txt"), 180);
        const QSet<QByteArray> lancamentos = numbers(QStringLiteral("LancamentoContabil.txt"), 95);
        EXPECT_FALSE(lancamentos.isEmpty());
        EXPECT_TRUE(diario.contains(lancamentos));
    }
}
