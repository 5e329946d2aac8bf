/*
 * Tests the data module Tdm on an ExportWorkspace. It checks how Tdm turns an entity and a unit
 * into a six-digit managing-unit code, and what it reads from the settings row and the entity
 * table. It also checks that a missing year database ends start-up with a FatalError carrying the
 * caption and text meant for the user. Each test builds its own workspace, so the extra TABEMPRESA
 * row stays in one test.
 */
#include "app/Tdm.h"
#include "core/UserMessage.h"
#include "support/ExportWorkspace.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(Tdm, CodigoUnidadeGestora)
{
    ExportWorkspace ws;
    // Entity 4 gets a NULL CODAUDESP so the last case can show that such an entity yields 000000
    // even when a unit is passed.
    ws.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'SEM UNIDADE', NULL, 3)"));
    // Each tuple is entity, unit passed, expected code. For entity 0, the unit " 2010 " is trimmed
    // and padded to six digits: 002010. For entity 1, its own 002010 is returned and "999" is
    // ignored.
    const std::vector<std::tuple<qint64, QString, QString>> cases = {
        {1, QStringLiteral("999"), QStringLiteral("002010")},    // the entity's own code wins
        {3, QString(), QStringLiteral("002011")},
        {0, QStringLiteral(" 2010 "), QStringLiteral("002010")},  // entity 0: the export's unit code
        {99, QStringLiteral("201001"), QStringLiteral("201001")},
        {4, QStringLiteral("2010"), QStringLiteral("000000")},    // entity without CODAUDESP
    };
    for (const auto& [empresa, unidade, expected] : cases)
        EXPECT_EQ(ws.dm().CodigoUnidadeGestora(empresa, unidade), expected) << empresa;
}

TEST(Tdm, SettingsRowAndEntities)
{
    ExportWorkspace ws;
    EXPECT_EQ(ws.dm().MEXER(), QStringLiteral("2016"));
    const db::DataSet& entidades = ws.dm().CdsEntidade();
    ASSERT_EQ(entidades.rowCount(), 3);
    EXPECT_EQ(entidades.value(0, QStringLiteral("EMPRESA")).toInt(), 1);
    EXPECT_EQ(entidades.value(2, QStringLiteral("NOME")).toString(), QStringLiteral("CAMARA MUNICIPAL DE EXEMPLO"));
}

TEST(Tdm, MissingYearDatabaseEndsWithItsMessage)
{
    ExportWorkspace ws;
    // A Tdm of its own, built from the workspace's VORA.INI, so that Conexao runs only after the
    // database file has been renamed away.
    Tdm dm(VoraIni::read(ws.iniPath()), QLatin1Char('/'));
    ASSERT_TRUE(QFile::rename(ws.databasePath(), ws.databasePath() + QStringLiteral(".away")));
    try {
        dm.Conexao();
        FAIL() << "expected the start-up to end";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.message.caption, QStringLiteral("Erro na Base de Dados"));
        EXPECT_EQ(e.message.text, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    }
}

} // namespace
