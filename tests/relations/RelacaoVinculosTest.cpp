/*
 * Tests RelacaoCodigos, for linkages and for programmes, and ArvoreVinculos against a workspace
 * seeded with the kVinculos script. Each test builds its own RelacaoCodigos or ArvoreVinculos on
 * the workspace connection. A RelacaoCodigos is opened with abre() before lista(), referencia(),
 * marcado() or faixa() are read. Edits made through defineCodigo() reach the database only on
 * salva(), and the tests check this with ws_ queries.
 */
#include "RelationsFixture.h"
#include "relations/ArvoreVinculos.h"
#include "relations/RelacaoCodigos.h"
#include "support/ExportWorkspace.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class RelacaoVinculosTest : public ::testing::Test {
protected:
    // SetUp runs on a new fixture before each TEST_F, so a test that deletes the list file or
    // saves a code leaves the next test's data as the script made it.
    void SetUp() override { ws_.executeScript(QString::fromUtf8(kVinculos)); }

    ExportWorkspace ws_;
};

TEST_F(RelacaoVinculosTest, SourceCodeIsFoundInTheListByItsDigits)
{
    RelacaoCodigos r(ws_.dm().Conexao(), RelacaoCodigos::vinculos(), ws_.tabdefFolder());
    r.abre();
    // The ASSERT stops the test before any row is read by index if the seed gives a different
    // number of rows.
    ASSERT_EQ(r.lista().rowCount(), 5);
    ASSERT_TRUE(r.referencia().existe());
    struct Case {
        const char* codigo;
        bool marcado;
        const char* faixa;
    };
    // Codes written with dots, dashes or spaces are expected to match the list by their digits
    // alone. The absent code "77" and the empty code are expected to be marked and to get an empty
    // band.
    const Case cases[] = {
        {"00", false, "RECURSOS ORDINARIOS"},
        {"1.0", false, "ROYALTIES"},   // digits 10
        {" 0-1", false, "RECEITAS DE IMPOSTOS E TRANSFERENCIAS - EDUCACAO"},
        {"77", true, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        const QString codigo = QString::fromUtf8(c.codigo);
        EXPECT_EQ(r.referencia().marcado(codigo), c.marcado);
        const QString faixa = QString::fromUtf8(c.faixa);
        // A found band is the description after 17 spaces: "ROYALTIES" is expected as 26
        // characters, 17 spaces and then the 9 letters. Marked codes are compared with an empty
        // QString.
        EXPECT_EQ(r.referencia().faixa(codigo), faixa.isEmpty() ? QString() : QString(17, QLatin1Char(' ')) + faixa);
    }
    // The status of row 0 is the group and code followed by " - " and the name.
    EXPECT_EQ(r.status(0), QStringLiteral("001 001 - LIVRE"));
}

TEST_F(RelacaoVinculosTest, WithoutTheListFileOnlyBlankCodesAreMarkedAndTheBandStays)
{
    // With the XML removed, existe() turns false. "77" is then not marked, a blank code still is,
    // and faixa gives an optional with no value.
    QFile::remove(ws_.tabdefFolder() + QStringLiteral("TCEPB_FONTE_RECURSO_2014.XML"));
    RelacaoCodigos r(ws_.dm().Conexao(), RelacaoCodigos::vinculos(), ws_.tabdefFolder());
    r.abre();
    EXPECT_FALSE(r.referencia().existe());
    EXPECT_FALSE(r.referencia().marcado(QStringLiteral("77")));
    EXPECT_TRUE(r.referencia().marcado(QStringLiteral(" ")));
    EXPECT_FALSE(r.referencia().faixa(QStringLiteral("00")).has_value());
}

TEST_F(RelacaoVinculosTest, SaveWritesOnlyTheSourceCodeOfTheEditedLinkage)
{
    RelacaoCodigos r(ws_.dm().Conexao(), RelacaoCodigos::vinculos(), ws_.tabdefFolder());
    r.abre();
    // The row is found by the two-part key VINGRUPO plus VINCODIGO, 002 002.
    const int fundeb = r.lista().locate({QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")},
                                        {QStringLiteral("002"), QStringLiteral("002")});
    r.defineCodigo(fundeb, QStringLiteral("18"));
    r.salva();
    // salva() leaves no pending changes behind.
    EXPECT_FALSE(r.lista().hasPendingChanges());
    EXPECT_EQ(ws_.queryValue(QStringLiteral("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '002' AND "
                                            "VINCODIGO = '002'"))
                  .asString(),
              QStringLiteral("18"));
    // No VINCODIGO row is left with a NULL source code once the edited code is saved.
    EXPECT_EQ(ws_.queryValue(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE VINCODIGO_TCE IS NULL")).asInt(), 0);
}

TEST_F(RelacaoVinculosTest, TreeOfLinkagesWithAndWithoutTheUsedFilter)
{
    ArvoreVinculos arvore(ws_.dm().Conexao());
    // Flattens the tree into text, with linkages indented two spaces under their group, so order
    // and nesting are compared as one list.
    const auto textos = [](const QList<ArvoreVinculos::Grupo>& grupos) {
        QStringList linhas;
        for (const ArvoreVinculos::Grupo& g : grupos) {
            linhas << g.texto;
            for (const ArvoreVinculos::Vinculo& v : g.vinculos)
                linhas << QStringLiteral("  ") + v.texto;
        }
        return linhas;
    };
    // With the used filter (true), the FUNDEB linkage and group 009 are left out. Without it
    // (false), group 009 appears with an empty name, shown as "009   ".
    EXPECT_EQ(textos(arvore.carrega(true)),
              QStringList({QStringLiteral("001   RECURSOS ORDINARIOS"), QStringLiteral("  001 001   LIVRE"),
                           QStringLiteral("  001 002   TAXAS"), QStringLiteral("002   EDUCACAO"),
                           QStringLiteral("  002 001   MDE")}));
    EXPECT_EQ(textos(arvore.carrega(false)),
              QStringList({QStringLiteral("001   RECURSOS ORDINARIOS"), QStringLiteral("  001 001   LIVRE"),
                           QStringLiteral("  001 002   TAXAS"), QStringLiteral("002   EDUCACAO"),
                           QStringLiteral("  002 001   MDE"), QStringLiteral("  002 002   FUNDEB"),
                           QStringLiteral("009   "), QStringLiteral("  009 001   DIVERSOS")}));

    // A successful pega sets VINGRUPO and VINCODIGO. A failed pega (009 002) returns false and
    // leaves the earlier VINCODIGO "001" in place.
    EXPECT_TRUE(arvore.pega(QStringLiteral("009"), QStringLiteral("001")));
    EXPECT_EQ(arvore.VINGRUPO() + arvore.VINCODIGO(), QStringLiteral("009001"));
    EXPECT_FALSE(arvore.pega(QStringLiteral("009"), QStringLiteral("002")));
    EXPECT_EQ(arvore.VINCODIGO(), QStringLiteral("001"));
}

TEST_F(RelacaoVinculosTest, ProgrammesTakeTheirObjectiveFromTheMillenniumList)
{
    // Programme 0001 has objective 4 and programme 0002 has none.
    ws_.executeScript(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0001', 'SAUDE', 4);\n"
                                     "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0002', 'ESPORTE');\n"));
    RelacaoCodigos r(ws_.dm().Conexao(), RelacaoCodigos::programas(), ws_.tabdefFolder());
    r.abre();
    ASSERT_EQ(r.lista().rowCount(), 2);
    EXPECT_FALSE(r.marcado(0));
    // Row 0 has an objective, so it is not marked and its band is the objective text after 17
    // spaces. Row 1 has no objective and is marked.
    EXPECT_EQ(r.faixa(0), QString(17, QLatin1Char(' ')) + QStringLiteral("REDUZIR A MORTALIDADE NA INFANCIA"));
    EXPECT_TRUE(r.marcado(1));
    EXPECT_EQ(r.status(1), QStringLiteral("0002 - ESPORTE"));
    // The code is given as the text "9" and is read back from OBJ_MILENIO as the integer 9.
    r.defineCodigo(1, QStringLiteral("9"));
    r.salva();
    EXPECT_EQ(ws_.queryValue(QStringLiteral("SELECT OBJ_MILENIO FROM TABPROGRAMA WHERE PROGRAMA = '0002'")).asInt(), 9);
}

} // namespace
