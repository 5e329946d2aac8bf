/*
 * Tests the list of budget units in use and the saving of their court columns. A RelacaoUnidades
 * on the workspace connection collects unit codes from three selections for a given first day.
 * abre loads only those units into unidades() and reports whether any were found, and aberta keeps
 * that answer. Edits made to the dataset are written to TABUNIDADE by salva.
 */
#include "relations/RelacaoUnidades.h"
#include "support/ExportWorkspace.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Four units; which of them are "in use" depends on the rows of each case.
const char* const kUnidades =
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '010', '01', '0201001', 'GABINETE');\n"
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '020', '01', '0202001', 'SAUDE');\n"
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '030', '01', '0203001', 'EDUCACAO');\n"
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '040', '01', '0204001', 'OBRAS');\n";

// The first day of the year: commitments dated before it count as still payable.
const QDate kPrimeiroDia(2016, 1, 1);

TEST(RelacaoUnidadesTest, UnitsInUseComeFromEachOfTheThreeSelections)
{
    struct Case {
        const char* name;
        const char* rows;
        QStringList expected;
    };
    // Each case seeds its own rows in a fresh workspace. Appropriations count only for entity 1
    // and only when not extra, so fichas 11 and 12 add nothing. A commitment counts by its
    // previous-year unit CODLO_ANT, not by its ficha's unit. Commitment 300, dated before the
    // first day, counts; commitment 301, dated after it, does not.
    const Case cases[] = {
        {"appropriation of an entity",
         "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (10, 1, '0201001', 'N', '32110101');\n"
         "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (11, 9, '0204001', 'N', '32110101');\n"
         "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (12, 1, '0203001', 'S', '21880101');\n",
         {QStringLiteral("0201001")}},
        {"previous-year unit of a commitment",
         "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (20, 1, '0201001', 'S', '21880101');\n"
         "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT) VALUES (200, 20, '1', '10.02.2016', 50, "
         "'0202001');\n",
         {QStringLiteral("0202001")}},
        {"commitment still payable on the first day",
         "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (30, 9, '0201001', 'N', '32110101');\n"
         "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT) VALUES (300, 30, '1', '20.12.2015', 100, "
         "'0203001');\n"
         "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT) VALUES (301, 30, '2', '05.01.2016', 100, "
         "'0204001');\n",
         {QStringLiteral("0203001")}},
        {"nothing in use", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportWorkspace ws;
        ws.executeScript(QString::fromUtf8(kUnidades) + QString::fromUtf8(c.rows));
        RelacaoUnidades relacao(ws.dm().Conexao());
        QStringList codigos = relacao.codigosEmUso(kPrimeiroDia);
        // Codes are trimmed because the unit column may come back padded with blanks.
        for (QString& codigo : codigos)
            codigo = codigo.trimmed();
        EXPECT_EQ(codigos, c.expected);

        // With no unit in use the relation is not opened; the list holds exactly the one unit
        // found.
        EXPECT_EQ(relacao.abre(kPrimeiroDia), !c.expected.isEmpty());
        EXPECT_EQ(relacao.aberta(), !c.expected.isEmpty());
        if (!c.expected.isEmpty()) {
            ASSERT_EQ(relacao.unidades().rowCount(), 1);
            EXPECT_EQ(relacao.unidades().value(0, QStringLiteral("CODLO")).toString().trimmed(), c.expected.first());
        }
    }
    // The message for the empty case is fixed text shown to the user.
    EXPECT_EQ(RelacaoUnidades::mensagemNenhumaUnidade(),
              QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"));
}

TEST(RelacaoUnidadesTest, SavesTheSagresColumnsCutToTheirSize)
{
    ExportWorkspace ws;
    ws.executeScript(QString::fromUtf8(kUnidades)
                     + QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (10, 1, '0202001', 'N');\n"
                                      "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (11, 2, '0203001', 'N');\n"));
    RelacaoUnidades relacao(ws.dm().Conexao());
    ASSERT_TRUE(relacao.abre(kPrimeiroDia));
    db::DataSet& ds = relacao.unidades();
    const int row = ds.locate(QStringLiteral("CODLO"), QStringLiteral("0202001"));
    ASSERT_GE(row, 0);
    ds.setValue(row, QStringLiteral("CODAUDESP"), 20);
    // Combo entries are saved as text cut to the column: the second type comes back 20 characters
    // long, while the third instrument fits whole.
    ds.setValue(row, QStringLiteral("CODTCE"), RelacaoUnidades::tipos().at(1));
    ds.setValue(row, QStringLiteral("SAGRES_NOME"), QStringLiteral("MARIA DAS DORES"));
    ds.setValue(row, QStringLiteral("SAGRES_CPF"), QStringLiteral("12345678909"));
    ds.setValue(row, QStringLiteral("SAGRES_ATO"), RelacaoUnidades::instrumentos().at(2));
    relacao.salva();
    EXPECT_FALSE(ds.hasPendingChanges());

    const auto coluna = [&ws](const char* nome) {
        return ws.queryValue(QStringLiteral("SELECT %1 FROM TABUNIDADE WHERE ORGAO = '020'").arg(QLatin1String(nome)))
            .asString();
    };
    EXPECT_EQ(coluna("CODAUDESP"), QStringLiteral("20"));
    EXPECT_EQ(coluna("CODTCE"), QStringLiteral("2 Prefeitura Municip"));
    EXPECT_EQ(coluna("SAGRES_NOME"), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(coluna("SAGRES_CPF"), QStringLiteral("12345678909"));
    EXPECT_EQ(coluna("SAGRES_ATO"), QStringLiteral("3 Portaria"));
    // Only the edited unit gets the court columns; the other unit in use is left untouched.
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE SAGRES_NOME IS NOT NULL")).asInt(), 1);
}

} // namespace
