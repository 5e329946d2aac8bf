// The demo workspace exported with sagres-export for the months make demo and the
// release checks use: every run ends with exit 0 and every file of the table is there
// with records, each of its layout's length with CRLF. A family of files joins by
// adding its items and record lengths to kLayouts (files the demo fills every month).

#include "support/RecordLengths.h"

#include "export/ExportItems.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Layout {
    int item;
    int length;
};

const Layout kLayouts[] = {
    {35, 107},   // Fornecedores.txt
    {36, 73},    // Ordenador.txt
    {37, 102},   // CodigoAgrupamentoFolhaPagamento.txt
};

int sagresExport(const QStringList& args, QString* output = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VORA_INI_DIR"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(SAGRES_EXPORT_BIN), args);
    process.waitForFinished(-1);
    if (output != nullptr)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

class DemoExport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        QString output;
        demoExit = sagresExport({QStringLiteral("demo"), folder->path() + QStringLiteral("/demo")}, &output);
        if (demoExit != 0)
            demoOutput = output.toStdString();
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

TEST_F(DemoExport, EveryMonthOfTheChecksExportsEveryFileAtItsLayoutLength)
{
    ASSERT_EQ(demoExit, 0) << demoOutput;
    QStringList items;
    for (const Layout& l : kLayouts)
        items << QString::number(l.item);

    for (const char* month : {"01", "03", "12"}) {
        SCOPED_TRACE(month);
        const QString out = folder->path() + QStringLiteral("/export%1/").arg(QLatin1String(month));
        QString output;
        const int exit = sagresExport({QStringLiteral("--ini"), folder->path() + QStringLiteral("/demo"),
                                       QStringLiteral("run"), QStringLiteral("--month"), QLatin1String(month),
                                       QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--out"), out,
                                       QStringLiteral("--files"), items.join(u',')},
                                      &output);
        EXPECT_EQ(exit, 0) << output.toStdString();

        // The demo's city hall is unit 201001.
        QHash<QString, int> lengths;
        for (const Layout& l : kLayouts)
            lengths.insert(QStringLiteral("201001") + QLatin1String(month) + QStringLiteral("2016") + exportItem(l.item)->fileName,
                           l.length);
        EXPECT_TRUE(recordLengthsMatch(out, lengths));
        // A file without records would pass the length check.
        for (auto it = lengths.constBegin(); it != lengths.constEnd(); ++it)
            EXPECT_GT(QFileInfo(out + it.key()).size(), 0) << it.key().toStdString();
    }
}
