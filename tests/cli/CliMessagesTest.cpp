#include "support/SagresExportProcess.h"

#include "support/ExportWorkspace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Every command answers --help with the usage text and exit 0, whatever else was given.
TEST(CliMessages, EveryCommandAnswersHelp)
{
    const QList<QStringList> commands = {
        {QStringLiteral("--help")},
        {QStringLiteral("run"), QStringLiteral("--help")},
        {QStringLiteral("report"), QStringLiteral("--help")},
        {QStringLiteral("report"), QStringLiteral("1"), QStringLiteral("-h")},
        {QStringLiteral("validate"), QStringLiteral("--help")},
        {QStringLiteral("demo"), QStringLiteral("--help")},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliResult r = sagresExport(args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("report ANNEX"))) << r.out.toStdString();
        // The help's promise for an empty annex is what the program does.
        EXPECT_TRUE(r.out.contains(QStringLiteral("registro encontrado para a seleção"))) << r.out.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("nknown option"))) << r.err.toStdString();
    }
}

// A database that is not where VORA.INI says: the message names the path it looked for,
// and the JSON result breaks its lines with line feeds only.
TEST(CliMessages, MissingDatabaseNamesItsPathWithLineFeeds)
{
    ExportWorkspace ws;
    ASSERT_TRUE(QFile::rename(ws.databasePath(), ws.databasePath() + QStringLiteral(".away")));
    const CliResult r = sagresExport({QStringLiteral("--ini"), ws.root(), QStringLiteral("run"), QStringLiteral("--month"),
                                      QStringLiteral("03"), QStringLiteral("--entity"), QStringLiteral("1"),
                                      QStringLiteral("--out"), ws.root() + QStringLiteral("saida"), QStringLiteral("--json")});
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    const QString result = QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("result")).toString();
    EXPECT_TRUE(result.contains(QStringLiteral("não encontrada"))) << r.out.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("\nArquivo procurado: "))) << r.out.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("VORA2016.FDB"))) << r.out.toStdString();
    EXPECT_FALSE(result.contains(QLatin1Char('\r'))) << r.out.toStdString();
}

} // namespace
