#include "FaultSupport.h"

#include "support/ExportWorkspace.h"

#include "core/config/VoraIni.h"
#include "export/ExportItems.h"
#include "export/ExportRun.h"
#include "session/Tdm.h"
#include "session/TrataErros.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QSet<int> kItems = {2, 3, 4, 6, 13, 14, 16, 18};
const QString kItemsArg = QStringLiteral("2-4,6,13,14,16,18");
// Kills the server when the run reaches a chosen point: the verification (the waiting
// window is shown right before it) or the start of a file.
class KillingObserver : public RecordingObserver {
public:
    KillingObserver(LoopbackServer& server, QString killAtFile) : server_(server), killAtFile_(std::move(killAtFile)) {}

    void waiting(bool shown) override
    {
        RecordingObserver::waiting(shown);
        if (shown && killAtFile_.isEmpty())
            server_.kill();
    }
    void fileStatusAdded(const FileStatus& s) override
    {
        RecordingObserver::fileStatusAdded(s);
        if (!killAtFile_.isEmpty() && s.name == kPrefixoMarco + killAtFile_)
            server_.kill();
    }

private:
    LoopbackServer& server_;
    QString killAtFile_;
};

// One press of "Gerar Arquivos" in this process, with a data module of its own on the
// workspace's VORA.INI (server mode).
RunOutcome runHere(const QString& root, ExportObserver& observer, const QString& out)
{
    QDir().mkpath(out);
    Tdm dm(VoraIni::read(root + QStringLiteral("VORA.INI")), QLatin1Char('/'));
    ExportRun run(dm, observer);
    ExportSettings settings;
    settings.mes = 3;
    settings.empresa = QStringLiteral("1");
    settings.unidade = QStringLiteral("201001");
    settings.caminho = out;
    settings.pastaLog = out;
    settings.itens = kItems;
    run.setSettings(settings);
    return run.run();
}

// The server killed during the verification and during a file: the run fails with the
// translated connection error, the files finished before stay as they are, nothing
// else is in the folder (no half-written file under a SAGRES name, no temporary file),
// and once the server is back the same run gives exactly the files of a clean run.
TEST(ServerKilled, DuringTheVerificationAndDuringAFile)
{
    DemoCopy clean(QStringLiteral(SAGRES_EXPORT_BIN));
    const ExportResult cleanRun = runExport(
        exportArgs(clean.root(), QStringLiteral("03"), clean.outputFolder(QStringLiteral("saida")), kItemsArg));
    ASSERT_EQ(cleanRun.exitCode, 0) << cleanRun.text();
    const QMap<QString, QByteArray> expected = exportedFiles(clean.outputFolder(QStringLiteral("saida")));

    const struct {
        const char* name;
        QString killAtFile;   // empty: at the verification
        QStringList before;   // files finished before the kill
    } cases[] = {
        {"during the verification", {}, {}},
        {"during a file", QStringLiteral("Empenhos.txt"),
         {QStringLiteral("UnidadeOrcamentaria.txt"), QStringLiteral("Programas.txt"), QStringLiteral("Acao.txt"),
          QStringLiteral("Dotacao.txt"), QStringLiteral("DecretoseOficios.txt")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServerDemo served;
        const QString out = served.demo().outputFolder(QStringLiteral("saida"));
        KillingObserver killing(served.server(), c.killAtFile);
        const RunOutcome failed = runHere(served.root(), killing, out);

        EXPECT_EQ(failed.result, RunResult::Failed);
        EXPECT_TRUE(classificaErro(failed.error).connectionLost) << failed.errorText.toStdString();
        const ErroTraduzido translated = AppException(classificaErro(failed.error));
        ASSERT_TRUE(translated.message.has_value());
        EXPECT_TRUE(translated.message->text.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
        QMap<QString, QByteArray> finished;
        for (const QString& name : c.before)
            finished.insert(kPrefixoMarco + name, expected.value(kPrefixoMarco + name));
        EXPECT_EQ(exportedFiles(out), finished);

        served.server().start();
        RecordingObserver observer;
        const RunOutcome rerun = runHere(served.root(), observer, out);
        EXPECT_EQ(rerun.result, RunResult::Generated) << rerun.errorText.toStdString();
        EXPECT_EQ(exportedFiles(out), expected);
    }
}

// The sagres-export process sees the server go while its journal file is open (the
// renumbering waits for a line the test holds): the run ends with exit 3 and the
// connection message, the finished file stays, the open ones are not there.
TEST(ServerKilled, WhileTheJournalIsRenumberedTheCommandLineExitsWith3)
{
    ServerDemo served;
    const QString out = served.demo().outputFolder(QStringLiteral("saida"));
    served.lockJournalLine(3);
    std::unique_ptr<QProcess> exporting
        = startExport(exportArgs(served.root(), QStringLiteral("03"), out, QStringLiteral("32-34")));
    ASSERT_TRUE(served.waitForUpdates(QStringLiteral("SEQ_SAGRES"), 1, {exporting.get()}));
    // The numbering starts during the verification; the file before the journal's is
    // written while it waits.
    EXPECT_TRUE(waitForFile(out, kPrefixoMarco + QStringLiteral("SaldoMensal.txt")));
    served.server().kill();
    served.forgetConnection();
    const ExportResult r = finish(*exporting);

    EXPECT_EQ(r.exitCode, 3) << r.text();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Erro: FALHA DE CONEXÃO. TENTE NOVAMENTE!!"))) << r.text();
    EXPECT_EQ(exportedFiles(out).keys(), QStringList{kPrefixoMarco + QStringLiteral("SaldoMensal.txt")});

    served.server().start();
    const ExportResult rerun = runExport(exportArgs(served.root(), QStringLiteral("03"), out, QStringLiteral("32-34")));
    EXPECT_EQ(rerun.exitCode, 0) << rerun.text();
    EXPECT_EQ(exportedFiles(out).size(), 3);
}

} // namespace
