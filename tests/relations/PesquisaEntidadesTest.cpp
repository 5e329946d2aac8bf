/*
 * Tests the entity search, which lists TABEMPRESA rows by whole code or by name pieces split on
 * semicolons. Each case runs the search against one workspace seeded with three extra entities and
 * checks the sorted codes it returns. A second test checks that the code option turns down text
 * that is not a whole number, both when building the condition and when searching.
 */
#include "relations/PesquisaEntidades.h"
#include "support/ExportWorkspace.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Opcao = PesquisaEntidades::Opcao;

TEST(PesquisaEntidadesTest, SearchesByCodeOrByPiecesOfTheName)
{
    // The workspace already holds entities 1, 2 and 3 (the empty-text case lists them), so
    // "contains saude" also finds entity 2.
    ExportWorkspace ws;
    ws.executeScript(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (4, 'SECRETARIA DE SAUDE');\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (5, 'Secretaria de Educacao e Saude Escolar');\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (105, 'INSTITUTO DE PREVIDENCIA D''AGUA');\n"));

    struct Case {
        const char* name;
        Opcao opcao;
        QString texto;
        QList<int> expected;
    };
    // Name pieces match in any case. The name must begin with the first piece and also hold the
    // later ones: "sec;saude" finds 4 and 5, "sec ; educacao" finds only 5, and "saude" alone
    // opens neither name. Blanks around a piece or a code are trimmed.
    const Case cases[] = {
        {"begins with, pieces in any case", Opcao::ComecaCom, QStringLiteral("sec;saude"), {4, 5}},
        {"begins with, blanks around a piece", Opcao::ComecaCom, QStringLiteral("sec ; educacao"), {5}},
        {"begins with only", Opcao::ComecaCom, QStringLiteral("saude"), {}},
        {"contains", Opcao::Contem, QStringLiteral("saude"), {2, 4, 5}},
        {"apostrophe is text", Opcao::Contem, QStringLiteral("D'AGUA"), {105}},
        {"code above 99", Opcao::Codigo, QStringLiteral(" 105 "), {105}},
        {"empty text lists all", Opcao::Codigo, QStringLiteral("  "), {1, 2, 3, 4, 5, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result must carry CODLO and NOME columns whatever the option.
        const db::DataSet ds = PesquisaEntidades::pesquisa(ws.dm().Conexao(), c.opcao, c.texto);
        QList<int> codigos;
        for (int row = 0; row < ds.rowCount(); ++row)
            codigos.append(ds.value(row, QStringLiteral("CODLO")).toInt());
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, c.expected);
        EXPECT_GE(ds.fieldIndex(QStringLiteral("NOME")), 0);
    }
}

TEST(PesquisaEntidadesTest, CodeOptionAcceptsOnlyAWholeNumber)
{
    ExportWorkspace ws;
    // None of these is a whole number, so the code option yields no condition and the search
    // throws std::invalid_argument instead of running.
    for (const QString& texto : {QStringLiteral("abc"), QStringLiteral("1 OR 1=1"), QStringLiteral("1.5")}) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_FALSE(PesquisaEntidades::condicao(Opcao::Codigo, texto).has_value());
        EXPECT_THROW(PesquisaEntidades::pesquisa(ws.dm().Conexao(), Opcao::Codigo, texto), std::invalid_argument);
    }
    // The same text is a name piece in the other options.
    const auto nome = PesquisaEntidades::condicao(Opcao::ComecaCom, QStringLiteral("1 OR 1=1"));
    ASSERT_TRUE(nome.has_value());
    // For begins-with, the text is one piece carried as a bound parameter with a trailing %, not
    // part of the query text.
    EXPECT_EQ(nome->params, QVariantList{QStringLiteral("1 OR 1=1%")});
}

} // namespace
