/*
 * Tests the list of commitment categories: how it is opened and marked, how codes are classified
 * automatically or typed by hand, and how saving writes them back to TABCATEC. SetUp seeds the
 * categories script; abre opens a fresh relation on the workspace connection and the tabdef
 * folder, which holds the sub-element file. Edits stay pending in categorias() until salva writes
 * them in one go. Either every row is written or, on failure, none is, and the edits are kept.
 */
#include "RelationsFixture.h"
#include "relations/RelacaoCategorias.h"
#include "support/ExportWorkspace.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class RelacaoCategoriasTest : public ::testing::Test {
protected:
    void SetUp() override { ws_.executeScript(QString::fromUtf8(kCategorias)); }

    // Opening reads the sub-element file from the tabdef folder, so a relation opened after that
    // file is removed shows the other marking.
    RelacaoCategorias abre()
    {
        RelacaoCategorias r(ws_.dm().Conexao(), ws_.tabdefFolder());
        r.abre();
        return r;
    }
    // Returns the dataset row of the given CATEC. Other helpers pass it straight into value and
    // marcado.
    static int linha(RelacaoCategorias& r, const char* catec)
    {
        return r.categorias().locate(QStringLiteral("CATEC"), QString::fromLatin1(catec));
    }
    static QString valor(RelacaoCategorias& r, const char* catec, const char* campo)
    {
        return r.categorias().value(linha(r, catec), QLatin1String(campo)).toString();
    }
    // Reads the saved code from the database, not from the dataset, so it shows only what salva
    // wrote.
    QString gravado(const char* catec)
    {
        return ws_.queryValue(QStringLiteral("SELECT COD_TCE FROM TABCATEC WHERE CATEC = ?"), {QString::fromLatin1(catec)})
            .asString();
    }

    ExportWorkspace ws_;
};

TEST_F(RelacaoCategoriasTest, ListsTheCategoriesOfCommitmentsWithTheirSubElementAndMarks)
{
    RelacaoCategorias r = abre();
    QStringList catecs;
    for (int row = 0; row < r.categorias().rowCount(); ++row)
        catecs << r.categorias().value(row, QStringLiteral("CATEC")).toString();
    // Only categories used by commitments are listed, in CATEC order.
    EXPECT_EQ(catecs, QStringList({QStringLiteral("3.3.90.14.01"), QStringLiteral("3.3.90.30.01"),
                                   QStringLiteral("3.3.90.30.05"), QStringLiteral("3.3.90.32.05"),
                                   QStringLiteral("3.3.90.91.01"), QStringLiteral("4.4.90.51.01")}));
    EXPECT_FALSE(r.categorias().hasPendingChanges());
    EXPECT_EQ(valor(r, "3.3.90.14.01", "NDESDO_TCE"), QStringLiteral("DIÁRIAS NO PAÍS"));
    EXPECT_FALSE(r.marcado(linha(r, "3.3.90.14.01")));
    // With the file present, a row is marked when its code has no description in the file.
    // 3.3.90.30.05 has a code but no description, and 3.3.90.91.01 has no code at all.
    for (const char* catec : {"3.3.90.30.01", "3.3.90.30.05", "3.3.90.91.01"}) {
        SCOPED_TRACE(catec);
        EXPECT_TRUE(r.marcado(linha(r, catec)));
        EXPECT_EQ(valor(r, catec, "NDESDO_TCE"), QString());
    }

    // Without the court's file only blank codes are marked.
    QFile::remove(ws_.tabdefFolder() + RelacaoCategorias::arquivoSubElementos());
    RelacaoCategorias semArquivo = abre();
    // Without the file, 3.3.90.30.05 is no longer marked because it has a code; 3.3.90.91.01 still
    // is, its code being blank.
    EXPECT_FALSE(semArquivo.marcado(linha(semArquivo, "3.3.90.30.05")));
    EXPECT_TRUE(semArquivo.marcado(linha(semArquivo, "3.3.90.91.01")));
}

TEST_F(RelacaoCategoriasTest, AutomaticClassificationBySubElementOrTheElementsOnlyOne)
{
    RelacaoCategorias r = abre();
    // Classification fills COD_TCE and NDESDO_TCE on each row from the sub-element file. It uses
    // the category's own sub-element when listed, else the element's single sub-element. When
    // neither exists the row is left as it was. When the element itself is not listed, the row
    // gets the blank code made only of separators.
    r.classifica();
    struct Case {
        const char* catec;
        const char* codigo;
        const char* descricao;
    };
    const Case cases[] = {
        {"3.3.90.30.01", "3.3.90.30.01", "COMBUSTÍVEIS E LUBRIFICANTES"},           // its own sub-element
        {"3.3.90.32.05", "3.3.90.32.01", "MATERIAL PARA DISTRIBUIÇÃO GRATUITA"},    // the element's only one
        {"3.3.90.30.05", "3.3.90.30.05", ""},                                       // none: unchanged
        {"3.3.90.91.01", " . .  .  .", ""},                                         // element not listed
        {"3.3.90.14.01", "3.3.90.14.01", "DIÁRIAS NO PAÍS"},                        // reclassified alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catec);
        EXPECT_EQ(valor(r, c.catec, "COD_TCE"), QString::fromLatin1(c.codigo));
        EXPECT_EQ(valor(r, c.catec, "NDESDO_TCE"), QString::fromUtf8(c.descricao));
    }
    EXPECT_TRUE(r.categorias().hasPendingChanges());
    // Classification only edits the dataset; nothing reaches TABCATEC until salva.
    EXPECT_EQ(gravado("3.3.90.32.05"), QString());
}

TEST_F(RelacaoCategoriasTest, TypedCodeFindsItsSubElementOrIsReportedNotFound)
{
    RelacaoCategorias r = abre();
    const int row = linha(r, "3.3.90.30.05");
    struct Case {
        const char* codigo;
        RelacaoCategorias::Digitado resultado;
        const char* descricao;
    };
    // Cases share one row and run in order. A code not found keeps the description left by the
    // previous case, while a blank code reports Vazio and clears it. The typed code always stays
    // as typed.
    const Case cases[] = {
        {"3.3.90.30.16", RelacaoCategorias::Digitado::Encontrado, "MATERIAL DE EXPEDIENTE"},
        {"3.3.90.30.44", RelacaoCategorias::Digitado::NaoEncontrado, "MATERIAL DE EXPEDIENTE"},
        {" . .  .  .", RelacaoCategorias::Digitado::Vazio, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        r.categorias().setValue(row, QStringLiteral("COD_TCE"), QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.codigoDigitado(row), c.resultado);
        EXPECT_EQ(valor(r, "3.3.90.30.05", "COD_TCE"), QString::fromLatin1(c.codigo));
        EXPECT_EQ(valor(r, "3.3.90.30.05", "NDESDO_TCE"), QString::fromUtf8(c.descricao));
    }
}

// Saving writes the chosen code to every TABCATEC category with the same element and sub-element,
// listed or not. Rows are written in list order, so 3.3.91.30.01's choice of 99 overwrites
// 3.3.90.30.01's 07 on all three.
TEST_F(RelacaoCategoriasTest, SaveWritesEveryCategoryOfTheSameElementAndSubElementTheLaterWins)
{
    // A second listed category with element 30 and sub-element 01, after the first.
    ws_.executeScript(QStringLiteral(
        "INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME) VALUES ('3.3.91.30.01', '30', '01', 'COMB. INTRA');\n"
        "INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME) VALUES ('3.3.50.30.01', '30', '01', 'NAO LISTADA');\n"
        "INSERT INTO DESPES (PKEMP, CATEC) VALUES (8, '3.3.91.30.01');\n"));
    RelacaoCategorias r = abre();
    r.escolhe(linha(r, "3.3.90.30.01"), QStringLiteral("07"), QStringLiteral("GÊNEROS DE ALIMENTAÇÃO"));
    r.escolhe(linha(r, "3.3.91.30.01"), QStringLiteral("99"), QStringLiteral("OUTROS MATERIAIS DE CONSUMO"));
    // limpa clears the row's code, which is saved as NULL.
    r.limpa(linha(r, "3.3.90.14.01"));
    r.salva();

    for (const char* catec : {"3.3.90.30.01", "3.3.91.30.01", "3.3.50.30.01"}) {
        SCOPED_TRACE(catec);
        EXPECT_EQ(gravado(catec), QStringLiteral("3.3.91.30.99"));
    }
    EXPECT_TRUE(ws_.queryValue(QStringLiteral("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.14.01'")).isNull());
    EXPECT_TRUE(ws_.queryValue(QStringLiteral("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.91.01'")).isNull());
    EXPECT_EQ(gravado("3.3.90.30.05"), QStringLiteral("3.3.90.30.05"));
    EXPECT_FALSE(r.categorias().hasPendingChanges());
    // After saving, the dataset reloads, so the earlier row shows the description the later row
    // won with.
    EXPECT_EQ(valor(r, "3.3.90.30.01", "NDESDO_TCE"), QStringLiteral("OUTROS MATERIAIS DE CONSUMO"));
}

TEST_F(RelacaoCategoriasTest, SaveThatFailsHalfWayWritesNothingAndKeepsTheEdits)
{
    // The database refuses the code of element 32, which comes after 14 and 30 in the list.
    ws_.executeScript(gatilhoRecusa(QStringLiteral("TABCATEC"), QStringLiteral("NEW.ELEMENTO = '32'")));
    RelacaoCategorias r = abre();
    r.classifica();
    const std::exception_ptr erro = erroDe([&] { r.salva(); });
    ASSERT_TRUE(erro);
    EXPECT_TRUE(mensagemTraduzida(erro).contains(QStringLiteral("E_RECUSADO")));
    // Still the seeded value: classification gave 3.3.90.14.01 its own code, so unchanged either
    // way.
    EXPECT_EQ(gravado("3.3.90.30.01"), QString());
    EXPECT_EQ(gravado("3.3.90.14.01"), QStringLiteral("3.3.90.14.01"));
    EXPECT_TRUE(r.categorias().hasPendingChanges());
    EXPECT_EQ(valor(r, "3.3.90.30.01", "COD_TCE"), QStringLiteral("3.3.90.30.01"));
}

} // namespace
