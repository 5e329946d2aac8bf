#include "support/ExportWorkspace.h"

#include "export/ExportItems.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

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

// An item that finds nothing in an empty month.
constexpr int kItemVazio = 2;

QStringList runArgs(const ExportWorkspace& ws, const QString& entity, int item)
{
    return {QStringLiteral("run"), QStringLiteral("--ini"), ws.root(), QStringLiteral("--month"), QStringLiteral("03"),
            QStringLiteral("--entity"), entity, QStringLiteral("--out"), ws.outputFolder(),
            QStringLiteral("--files"), QString::number(item)};
}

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
