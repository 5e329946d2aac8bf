// The program's evaluation of current-account compositions: the server's rules for the
// few constructs it reads, and the texts it leaves to the server.

#include "export/journal/ComposicaoContaCorrente.h"

#include <gtest/gtest.h>

namespace {

using Texto = ComposicaoContaCorrente::Texto;

// Columns of the journal line in the cases below: NDOC is a CHAR(10) holding "15", ANO
// a VARCHAR "2016", NULO is NULL, UNIDADE an integer column read as "20101".
const char* const kColunas[] = {"CONDIA_TCE.NDOC", "CONDIA_TCE.ANO", "CONDIA_TCE.NULO", "TABUNIDADE.UNIDADE"};
const std::vector<ComposicaoContaCorrente::Valor> kValores = {QByteArrayView("15        "), QByteArrayView("2016"),
                                                            std::nullopt, QByteArrayView("20101")};

int coluna(const QString& tabela, const QString& nome)
{
    const QString qualificado = tabela + QLatin1Char('.') + nome;
    for (int i = 0; i < int(std::size(kColunas)); ++i) {
        if (qualificado == QLatin1String(kColunas[i]))
            return i;
    }
    return -1;
}

} // namespace

TEST(ComposicaoContaCorrente, EvaluatesAsTheServer)
{
    const struct {
        const char* sql;
        Texto esperado;
    } casos[] = {
        {"'Sem conta corrente'", QByteArray("Sem conta corrente")},
        {"'d''agua'", QByteArray("d'agua")},
        // CHAR keeps its padding through "||" and RIGHT.
        {"RIGHT('0000000'||CONDIA_TCE.NDOC,7)", QByteArray("       ")},
        {"RIGHT('00'||CONDIA_TCE.ano, 7)", QByteArray("002016")},
        {"COALESCE(RIGHT('00000'||TABUNIDADE.UNIDADE,5),'XXXXX')||CONDIA_TCE.ANO", QByteArray("201012016")},
        // NULL spreads through "||", RIGHT and REPLACE; COALESCE stops it.
        {"CONDIA_TCE.ANO||CONDIA_TCE.NULO", std::nullopt},
        {"RIGHT(CONDIA_TCE.NULO, 3)", std::nullopt},
        {"REPLACE(CONDIA_TCE.NULO, '.', '')", std::nullopt},
        {"REPLACE(CONDIA_TCE.ANO, CONDIA_TCE.NULO, '')", std::nullopt},
        {"COALESCE(CONDIA_TCE.NULO, CONDIA_TCE.NULO)", std::nullopt},
        {"COALESCE(RIGHT('0'||CONDIA_TCE.NULO,2), '00')", QByteArray("00")},
        {"REPLACE('1.1.2.3', '.', '')", QByteArray("1123")},
        {"REPLACE('1.1', '', 'x')", QByteArray("1.1")},
        {"(CONDIA_TCE.ANO)||('-')", QByteArray("2016-")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sql);
        const auto composicao = ComposicaoContaCorrente::le(QString::fromUtf8(caso.sql), coluna);
        ASSERT_TRUE(composicao.has_value());
        EXPECT_EQ(composicao->avalia(kValores), caso.esperado);
    }
}

TEST(ComposicaoContaCorrente, LeavesOtherTextsToTheServer)
{
    for (const char* sql : {"SUBSTRING(CONDIA_TCE.ANO FROM 1 FOR 2)", "CONDIA_TCE.ANO + 1", "ANO", "'aberto",
                            "RIGHT(CONDIA_TCE.ANO, CONDIA_TCE.ANO)", "REPLACE(CONDIA_TCE.ANO, '.')",
                            "CONDIA_TCE.OUTRA", "E.TIPO", "'a' || 5", "COALESCE(CONDIA_TCE.ANO)", "", "'a' 'b'"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(ComposicaoContaCorrente::le(QString::fromUtf8(sql), coluna).has_value());
    }
}
