#include "support/ExportWorkspace.h"

#include <gtest/gtest.h>

// The workspace is what every generator test stands on: the data module must find the
// year's database through VORA.INI, and a prepared run must carry the run values.
TEST(ExportWorkspace, PreparedRunOfMarch)
{
    ExportWorkspace ws;
    RecordingObserver observer;
    auto run = ws.preparedRun(observer, 3, {2});
    EXPECT_EQ(run->EXERCICIO, QStringLiteral("2016"));
    EXPECT_EQ(run->sDtIni, QStringLiteral("'01.03.2016'"));
    EXPECT_EQ(run->sDtFim, QStringLiteral("'31.03.2016'"));
    EXPECT_EQ(run->DtIni, QDate(2016, 3, 1));
    EXPECT_EQ(run->COMPETENCIA, QStringLiteral("032016"));
    EXPECT_EQ(run->PREFIXO, QStringLiteral("2010032016"));
    EXPECT_EQ(run->CaminhoTXT, ws.outputFolder() + QStringLiteral("2010032016"));
    EXPECT_EQ(run->EMPRESAS_UG, QStringLiteral("1,2"));
    EXPECT_EQ(run->TipoNEMPG, QStringLiteral("P"));
    EXPECT_TRUE(run->PREFEITURA);
    EXPECT_EQ(run->filtroEmpresa(QStringLiteral("D")), QStringLiteral(" AND (D.EMPRESA IN(1,2))"));
    EXPECT_EQ(run->CodigoUnidadeGestora(3), QStringLiteral("002011"));
    EXPECT_EQ(run->CodigoUnidadeGestora(0), QStringLiteral("002010"));
}
