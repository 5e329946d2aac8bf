#include "support/ExportWorkspace.h"

#include <gtest/gtest.h>

// The workspace is what every generator test stands on: the data module must find the
// year's database through VORA.INI, and a prepared run must carry the run values.
TEST(ExportWorkspace, PreparedRunOfMarch)
{
    ExportWorkspace ws;
    RecordingObserver observer;
    auto run = ws.preparedRun(observer, 3, {2});
    EXPECT_EQ(run->valores().EXERCICIO(), QStringLiteral("2016"));
    EXPECT_EQ(run->valores().sDtIni(), QStringLiteral("'01.03.2016'"));
    EXPECT_EQ(run->valores().sDtFim(), QStringLiteral("'31.03.2016'"));
    EXPECT_EQ(run->valores().DtIni(), QDate(2016, 3, 1));
    EXPECT_EQ(run->valores().COMPETENCIA(), QStringLiteral("032016"));
    EXPECT_EQ(run->valores().PREFIXO(), QStringLiteral("2010032016"));
    EXPECT_EQ(run->valores().CaminhoTXT(), ws.outputFolder() + QStringLiteral("2010032016"));
    EXPECT_EQ(run->valores().EMPRESAS_UG, QStringLiteral("1,2"));
    EXPECT_EQ(run->valores().TipoNEMPG, QStringLiteral("P"));
    EXPECT_TRUE(run->valores().PREFEITURA);
    EXPECT_EQ(run->valores().filtroEmpresa(QStringLiteral("D")), QStringLiteral(" AND (D.EMPRESA IN(1,2))"));
    EXPECT_EQ(run->CodigoUnidadeGestora(3), QStringLiteral("002011"));
    EXPECT_EQ(run->CodigoUnidadeGestora(0), QStringLiteral("002010"));
}
