/*
 * Tests the session data module Tdm against a generated export workspace. It covers how the
 * managing-unit code is chosen per entity, the settings year and the entity list. It also checks
 * that Conexao ends start-up with a FatalError whose message tells a missing database from one
 * that exists but cannot be opened. The last test feeds classificaFalhaBanco engine errors, given
 * as code lists plus text, and checks the kind of failure each becomes. The start-up tests build
 * their own Tdm from the workspace ini, after changing the database file, instead of using the
 * workspace's ready module.
 */
#include "core/config/DiagnosticoBaseDados.h"
#include "core/db/DbError.h"
#include "core/UserMessage.h"
#include "session/Tdm.h"
#include "support/ExportWorkspace.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(Tdm, CodigoUnidadeGestora)
{
    ExportWorkspace ws;
    // An entity with a NULL CODAUDESP, used for the "000000" case.
    ws.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'SEM UNIDADE', NULL, 3)"));
    // Entity 0 trims the given unit and left-pads it to six digits: " 2010 " becomes "2010", then
    // "002010". Code 99 returns "201001" as given. Entity 3 resolves to its own code even though
    // the given unit is empty.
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
    // Three entity rows. Row 0 is entity 1, which shows the rows are read in code order here.
    ASSERT_EQ(entidades.rowCount(), 3);
    EXPECT_EQ(entidades.value(0, QStringLiteral("EMPRESA")).toInt(), 1);
    EXPECT_EQ(entidades.value(2, QStringLiteral("NOME")).toString(), QStringLiteral("CAMARA MUNICIPAL DE EXEMPLO"));
}

TEST(Tdm, MissingYearDatabaseEndsWithItsMessage)
{
    ExportWorkspace ws;
    // A fresh module is built, so that Conexao runs after the database file has been renamed. The
    // '/' separator matches the workspace paths.
    Tdm dm(VoraIni::read(ws.iniPath()), QLatin1Char('/'));
    // Moving the file away makes the year database missing, not damaged.
    ASSERT_TRUE(QFile::rename(ws.databasePath(), ws.databasePath() + QStringLiteral(".away")));
    try {
        dm.Conexao();
        FAIL() << "expected the start-up to end";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.userMessage().caption, QStringLiteral("Erro na Base de Dados"));
        // The message ends with the full path that was searched, so the user sees which file is
        // missing.
        EXPECT_EQ(e.userMessage().text, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r"
                                                       "Arquivo procurado: ")
                                            + ws.databasePath());
    }
}

} // namespace

namespace {

// The fatal ASSERT inside this void helper only leaves the helper; the calling test keeps running.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// A year database that is there but cannot be used says what is wrong with it, the
// engine's text under it, instead of "não encontrada".
TEST(Tdm, UnusableYearDatabaseSaysWhy)
{
    // An empty file and 16384 bytes of 'x' both give the same "not a database" headline.
    const struct {
        const char* name;
        QByteArray content;
        const char* headline;
    } cases[] = {
        {"empty file", QByteArray(), " não é uma Base de Dados do Firebird (está vazio ou danificado)!!!"},
        {"not a database", QByteArray(16384, 'x'), " não é uma Base de Dados do Firebird (está vazio ou danificado)!!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportWorkspace ws;
        // Overwrites the workspace database with the case's bytes before the module tries to open
        // it.
        writeFile(ws.databasePath(), c.content);
        Tdm dm(VoraIni::read(ws.iniPath()), QLatin1Char('/'));
        try {
            dm.Conexao();
            FAIL() << "expected the start-up to end";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.userMessage().caption, QStringLiteral("Erro na Base de Dados"));
            const QStringList lines = e.userMessage().text.split(QLatin1Char('\r'));
            ASSERT_GE(lines.size(), 6) << e.userMessage().text.toStdString();
            EXPECT_EQ(lines[0], QStringLiteral("O arquivo ") + ws.databasePath() + QString::fromUtf8(c.headline));
            EXPECT_EQ(lines[2], QStringLiteral("Mensagem do servidor:"));
            EXPECT_FALSE(lines[3].isEmpty());
            EXPECT_EQ(lines.last(), QStringLiteral("O Sistema será finalizado."));
        }
    }
}

// The engine's and the servers' errors sorted into what the user is told.
TEST(Tdm, DatabaseFailuresAreClassified)
{
    // Each case is a list of engine codes plus the engine text. The same pair of codes appears for
    // permission denied, file not found and cannot find the file, so for these it is the text that
    // picks the kind.
    const struct {
        std::vector<long> codes;
        const char* text;
        FalhaBanco falha;
    } cases[] = {
        {{335544323}, "file /x/VORA2016.FDB is not a valid database", FalhaBanco::NaoEBanco},
        {{335544344, 335544736}, "I/O error during \"read\" operation\n-File size is less than expected",
         FalhaBanco::NaoEBanco},
        {{335544352}, "no permission for read-write access to database /x/VORA2016.FDB", FalhaBanco::SemPermissao},
        {{335544344, 335544734}, "I/O error during \"open\"\n-Error while trying to open file\n-Permission denied",
         FalhaBanco::SemPermissao},
        {{335544472}, "Your user name and password are not defined", FalhaBanco::LoginRecusado},
        {{335544344, 335545107}, "Database already opened with engine instance, incompatible with current",
         FalhaBanco::EmUso},
        {{335544344, 335544734}, "-Error while trying to open file\n-No such file or directory",
         FalhaBanco::NaoEncontrada},
        {{335544344, 335544734}, "-The system cannot find the file specified.", FalhaBanco::NaoEncontrada},
        {{335544721}, "Unable to complete network request to host \"srv\"", FalhaBanco::Outra},
    };
    // Builds the DbError the way the driver would, from text and codes, and compares only the
    // kind.
    for (const auto& c : cases)
        EXPECT_EQ(classificaFalhaBanco(db::DbError(QString::fromUtf8(c.text), c.codes)), c.falha) << c.text;
}
