#include "FaultSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The demo exported through the loopback server (VORA.INI in server mode, host:path)
// gives the bytes the embedded engine gives, file by file, and the same report.
class ServerModeExport : public ::testing::TestWithParam<const char*> {};

TEST_P(ServerModeExport, SameFilesAsTheEmbeddedEngine)
{
    const QString month = QString::fromLatin1(GetParam());
    DemoCopy embedded(QStringLiteral(SAGRES_EXPORT_BIN));
    ServerDemo served;

    const ExportResult local = runExport(exportArgs(embedded.root(), month, embedded.outputFolder(QStringLiteral("saida")),
                                                    QStringLiteral("all")));
    ASSERT_EQ(local.exitCode, 0) << local.text();
    const ExportResult remote = runExport(exportArgs(served.root(), month, served.demo().outputFolder(QStringLiteral("saida")),
                                                     QStringLiteral("all")));
    ASSERT_EQ(remote.exitCode, 0) << remote.text();
    EXPECT_EQ(remote.out, local.out);

    const QMap<QString, QByteArray> expected = exportedFiles(embedded.outputFolder(QStringLiteral("saida")));
    const QMap<QString, QByteArray> actual = exportedFiles(served.demo().outputFolder(QStringLiteral("saida")));
    EXPECT_GE(expected.size(), 30);
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_TRUE(actual.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
    // The lines went through the server: it numbered the month's journal.
    const QMap<qint64, qint64> numbers = served.journalNumbers(month.toInt());
    EXPECT_FALSE(numbers.isEmpty());
    EXPECT_FALSE(numbers.values().contains(-1));
}

INSTANTIATE_TEST_SUITE_P(Months, ServerModeExport, ::testing::Values("01", "03"));

// A server that does not answer and a login it refuses end the run before any file,
// with a message and exit 3; no password reaches the output.
TEST(ServerModeConnection, UnreachableServerAndRefusedLogin)
{
    const QString wrongPassword = QStringLiteral("senha-recusada-7");
    const struct {
        const char* name;
        bool serverDown;
        QString extraKeys;
    } cases[] = {
        {"server unreachable", true, {}},
        {"login refused", false, QStringLiteral("Usuario_Banco=UHRWFQS7\r\nSenha_Banco=") + wrongPassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServerDemo served;
        served.server().writeVoraIni(served.root(), QStringLiteral("2016"), c.extraKeys);
        if (c.serverDown)
            served.server().kill();
        const QString out = served.demo().outputFolder(QStringLiteral("saida"));
        const ExportResult r = runExport(exportArgs(served.root(), QStringLiteral("03"), out, QStringLiteral("2-14")));
        EXPECT_EQ(r.exitCode, 3) << r.text();
        EXPECT_FALSE(r.err.trimmed().isEmpty());
        EXPECT_FALSE(r.text().find(wrongPassword.toStdString()) != std::string::npos) << r.text();
        EXPECT_FALSE(r.text().find(served.server().sysdbaPassword().toStdString()) != std::string::npos);
        EXPECT_TRUE(exportedFiles(out).isEmpty()) << QStringList(exportedFiles(out).keys()).join(u' ').toStdString();
    }
}

} // namespace
