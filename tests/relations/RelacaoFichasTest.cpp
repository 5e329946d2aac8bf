/*
 * Tests the ficha relation, which shows the budget revenue, extra revenue, extra expense or
 * deduction fichas with their court codes in a dataset. A relation is built for one mode on the
 * workspace connection and tabdef folder, then opened with abre or filtered to an entity with
 * filtra. Both return a Resultado telling whether codes were corrected and whether the relation
 * saved. Code edits, classification and marks stay pending until salva, which writes all rows or
 * none, or descarta, which drops them. The reference code list loaded from the tabdef folder
 * decides which codes are valid in each mode.
 */
#include "RelationsFixture.h"
#include "relations/RelacaoFichas.h"
#include "support/ExportWorkspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Modo = RelacaoFichas::Modo;


// Builds sorted "FICHA BALCO_TCE" strings, dropping BALCO_TCE when the mode's dataset has no such
// column or it is blank. Sorting lets the expected lists ignore row order.
QStringList fichasEBalco(db::DataSet& ds)
{
    const bool temBalco = ds.fieldIndex(QStringLiteral("BALCO_TCE")) >= 0;
    QStringList linhas;
    for (int row = 0; row < ds.rowCount(); ++row) {
        QString linha = ds.value(row, QStringLiteral("FICHA")).toString();
        const QString balco = temBalco ? ds.value(row, QStringLiteral("BALCO_TCE")).toString().trimmed() : QString();
        if (!balco.isEmpty())
            linha += QLatin1Char(' ') + balco;
        linhas << linha;
    }
    linhas.sort();
    return linhas;
}

class RelacaoFichasTest : public ::testing::Test {
protected:
    void SetUp() override { ws_.executeScript(QString::fromUtf8(kFichas)); }

    RelacaoFichas relacao(Modo modo) { return RelacaoFichas(ws_.dm().Conexao(), modo, ws_.tabdefFolder()); }
    QString codTce(const char* tabela, int ficha)
    {
        return ws_.queryValue(QStringLiteral("SELECT COD_TCE FROM %1 WHERE FICHA = ?").arg(QLatin1String(tabela)), {ficha})
            .asString();
    }

    ExportWorkspace ws_;
};

TEST_F(RelacaoFichasTest, StatementsOfEachModeOpenedAndFilteredByEntity)
{
    // A case with this entity opens the relation with abre; any other value, 0 meaning
    // consolidated, filters with filtra.
    constexpr qint64 kAbre = -1;
    struct Case {
        const char* name;
        Modo modo;
        qint64 empresa;
        QStringList expected;   // FICHA and BALCO_TCE
        bool salvou;
    };
    const Case cases[] = {
        {"budget revenue, entity 2", Modo::ReceitaOrcamentaria, 2, {QStringLiteral("2")}, true},
        {"budget revenue, consolidated", Modo::ReceitaOrcamentaria, 0,
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, true},
        {"extra revenue, opened", Modo::ReceitaExtra, kAbre, {QStringLiteral("5 218810101"), QStringLiteral("6 999")}, true},
        {"extra revenue, consolidated", Modo::ReceitaExtra, 0,
         {QStringLiteral("5 218810101"), QStringLiteral("6 999"), QStringLiteral("7 451120200")}, true},
        {"extra revenue, entity 1", Modo::ReceitaExtra, 1, {QStringLiteral("5 218810101"), QStringLiteral("7 451120200")},
         false},
        {"extra revenue, entity 2", Modo::ReceitaExtra, 2, {QStringLiteral("6 999")}, true},
        {"extra expense, opened", Modo::DespesaExtra, kAbre,
         {QStringLiteral("40 218810101"), QStringLiteral("42 2XXXXXXXX"), QStringLiteral("43 2XXXXXXXX")}, true},
        {"extra expense, consolidated", Modo::DespesaExtra, 0,
         {QStringLiteral("40 218810101"), QStringLiteral("41 351120100"), QStringLiteral("42 532200000"),
          QStringLiteral("43 531200000")},
         true},
        {"extra expense, entity 1", Modo::DespesaExtra, 1, {QStringLiteral("40 218810101"), QStringLiteral("42 532200000")},
         false},
        {"extra expense, entity 2", Modo::DespesaExtra, 2, {QStringLiteral("41 351120100"), QStringLiteral("43 531200000")},
         true},
        {"deductions, opened", Modo::Deducao, kAbre, {QStringLiteral("1"), QStringLiteral("2")}, false},
        {"deductions, entity 2", Modo::Deducao, 2, {QStringLiteral("2")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RelacaoFichas r = relacao(c.modo);
        // Whether the opening or filter saved depends on the mode and entity, as the table lists.
        // Either way no edit is left pending.
        const RelacaoFichas::Resultado resultado = c.empresa == kAbre ? r.abre() : r.filtra(c.empresa);
        EXPECT_EQ(fichasEBalco(r.fichas()), c.expected);
        EXPECT_EQ(resultado.salvou, c.salvou);
        EXPECT_FALSE(r.fichas().hasPendingChanges());
    }
    RelacaoFichas deducoes = relacao(Modo::Deducao);
    deducoes.abre();
    // Deduction rows also carry the revenue code CODRE in its dotted form.
    EXPECT_EQ(deducoes.fichas().value(0, QStringLiteral("CODRE")).toString(), QStringLiteral("9511.12.00"));
}

TEST_F(RelacaoFichasTest, OpeningBudgetRevenueCorrectsDottedAndNullCodesAndSavesThem)
{
    RelacaoFichas r = relacao(Modo::ReceitaOrcamentaria);
    const RelacaoFichas::Resultado resultado = r.abre();
    // Opening budget revenue rewrites dotted and NULL codes into plain digits and saves them at
    // once. Ficha 4 is a deduction and is left blank.
    EXPECT_TRUE(resultado.corrigidas);
    EXPECT_TRUE(resultado.salvou);
    EXPECT_EQ(codTce("RECDIS", 1), QStringLiteral("11120200"));
    EXPECT_EQ(codTce("RECDIS", 2), QStringLiteral("11130500"));
    EXPECT_EQ(codTce("RECDIS", 3), QStringLiteral("1721010200"));
    EXPECT_EQ(codTce("RECDIS", 4), QString());   // a deduction ficha is not listed

    db::DataSet& ds = r.fichas();
    ASSERT_EQ(ds.rowCount(), 3);
    const int fpm = ds.locate(QStringLiteral("FICHA"), 3);
    // The status text is 17 blanks, the code, two blanks and the reference name.
    EXPECT_EQ(r.faixaStatus(fpm),
              QString(17, QLatin1Char(' ')) + QStringLiteral("1721010200  COTA-PARTE DO FUNDO DE PARTICIPACAO DOS MUNICIPIOS"));
    // A stored code counts as valid when it is a prefix of a listed code: 11120200 begins
    // 1112020000.
    EXPECT_TRUE(r.codigoValido(ds.locate(QStringLiteral("FICHA"), 1)));   // a prefix of 1112020000

    // Nothing left to correct: the next opening only saves.
    EXPECT_FALSE(relacao(Modo::ReceitaOrcamentaria).abre().corrigidas);
}

TEST_F(RelacaoFichasTest, RejectedRowRollsBackTheSaveAndStaysPending)
{
    // The trigger refuses only ficha 6's code, yet ficha 5's valid edit is not kept either: the
    // save is rolled back as a whole.
    ws_.executeScript(gatilhoRecusa(QStringLiteral("RECDIS"), QStringLiteral("NEW.COD_TCE = '99999999'")));
    RelacaoFichas r = relacao(Modo::ReceitaExtra);
    r.abre();
    db::DataSet& ds = r.fichas();
    r.defineCodigo(ds.locate(QStringLiteral("FICHA"), 5), QStringLiteral("10000015"));
    r.defineCodigo(ds.locate(QStringLiteral("FICHA"), 6), QStringLiteral("99999999"));

    const std::exception_ptr erro = erroDe([&] { r.salva(); });
    ASSERT_TRUE(erro);
    EXPECT_TRUE(mensagemTraduzida(erro).contains(QStringLiteral("E_RECUSADO")));
    EXPECT_EQ(codTce("RECDIS", 5), QStringLiteral("10000014"));
    EXPECT_EQ(codTce("RECDIS", 6), QString());
    // Both edits stay in the dataset so a corrected save can resend them.
    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_EQ(ds.value(ds.locate(QStringLiteral("FICHA"), 5), QStringLiteral("COD_TCE")).toString(),
              QStringLiteral("10000015"));

    r.defineCodigo(ds.locate(QStringLiteral("FICHA"), 6), QStringLiteral("10000016"));
    r.salva();
    EXPECT_EQ(codTce("RECDIS", 5), QStringLiteral("10000015"));
    EXPECT_EQ(codTce("RECDIS", 6), QStringLiteral("10000016"));
}

TEST_F(RelacaoFichasTest, AutomaticClassificationTakesTheFirstPostingCodeOfTheRevenue)
{
    // Fichas 1 and 2 lose their codes, and ficha 2 is moved to revenue 1700.00.00, so
    // classification has something to fill.
    ws_.executeScript(QStringLiteral(
        "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1700.00.00', 'TRANSFERENCIAS', 'S');\n"
        "UPDATE RECDIS SET COD_TCE = '' WHERE FICHA = 1;\n"
        "UPDATE RECDIS SET COD_TCE = '', CODRE = '1700.00.00' WHERE FICHA = 2;\n"));
    RelacaoFichas r = relacao(Modo::ReceitaOrcamentaria);
    r.abre();
    // Each blank ficha gets the first posting code in the reference list that begins with its
    // revenue's digits. Ficha 1 (revenue 1112.02.00) gets 1112020000; ficha 3 keeps its code.
    ASSERT_TRUE(r.classifica());
    db::DataSet& ds = r.fichas();
    EXPECT_EQ(ds.value(ds.locate(QStringLiteral("FICHA"), 1), QStringLiteral("COD_TCE")).toString(),
              QStringLiteral("1112020000"));
    // Only synthetic codes begin with 17000000: left blank.
    EXPECT_EQ(ds.value(ds.locate(QStringLiteral("FICHA"), 2), QStringLiteral("COD_TCE")).toString(), QString());
    EXPECT_EQ(ds.value(ds.locate(QStringLiteral("FICHA"), 3), QStringLiteral("COD_TCE")).toString(),
              QStringLiteral("1721010200"));
    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_EQ(codTce("RECDIS", 1), QString());   // pending until saved
}

TEST_F(RelacaoFichasTest, MarkingEveryRowStaysPendingUntilSaved)
{
    RelacaoFichas r = relacao(Modo::DespesaExtra);
    r.abre();
    // marcaTodos sets EXP_TCE to "S" on every row in the dataset only.
    r.marcaTodos(true);
    for (int row = 0; row < r.fichas().rowCount(); ++row)
        EXPECT_EQ(r.fichas().value(row, QStringLiteral("EXP_TCE")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(r.fichas().hasPendingChanges());
    r.descarta();
    EXPECT_FALSE(r.fichas().hasPendingChanges());
    // After descarta no DESDIS row is marked, so nothing was written.
    EXPECT_EQ(ws_.queryValue(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EXP_TCE = 'S'")).asInt(), 0);
}

TEST(RelacaoFichasCodigoTest, CodeCountsAsInTheListByMode)
{
    ExportWorkspace ws;
    // An empty folder gives the relations without a list, in which no code is valid.
    QTemporaryDir vazia;
    struct Case {
        Modo modo;
        const char* codigo;
        bool valido;
    };
    // Validity is checked against the list of each mode. Dots are ignored and a digit prefix of a
    // listed code counts, but not every short prefix. Too short, too long, empty or unlisted codes
    // fail, as the cases pin down.
    const Case cases[] = {
        {Modo::ReceitaOrcamentaria, "1112020000", true},   {Modo::ReceitaOrcamentaria, "11120200", true},
        {Modo::ReceitaOrcamentaria, "1112.02.00", true},   {Modo::ReceitaOrcamentaria, "1000000000", false},
        {Modo::ReceitaOrcamentaria, "1100", false},        {Modo::ReceitaOrcamentaria, "", false},
        {Modo::ReceitaOrcamentaria, "8888", false},        {Modo::Deducao, "1112020000", true},
        {Modo::Deducao, "1000000000", false},              {Modo::ReceitaExtra, "10000014", true},
        {Modo::ReceitaExtra, "1000001", true},             {Modo::ReceitaExtra, "99", false},
        {Modo::DespesaExtra, "20000010", true},            {Modo::DespesaExtra, "2000001", false},
        {Modo::DespesaExtra, "200000100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codigo) + " in mode " + std::to_string(int(c.modo)));
        RelacaoFichas comLista(ws.dm().Conexao(), c.modo, ws.tabdefFolder());
        comLista.carregaReferencia();
        EXPECT_EQ(comLista.codigoValido(QString::fromLatin1(c.codigo)), c.valido);
        // The folder path must end in a separator, as file names are appended straight to it.
        RelacaoFichas semLista(ws.dm().Conexao(), c.modo, vazia.path() + QLatin1Char('/'));
        semLista.carregaReferencia();
        EXPECT_FALSE(semLista.codigoValido(QString::fromLatin1(c.codigo)));
    }
}

TEST(RelacaoFichasEntidadesTest, ChooserItemsKeepTheEntityNumber)
{
    db::DataSet empresas({db::FieldDef(QStringLiteral("EMPRESA"), db::FieldType::Integer),
                          db::FieldDef(QStringLiteral("NOME"), db::FieldType::String, 80)});
    empresas.appendRow({105, QStringLiteral("INSTITUTO")});
    empresas.appendRow({2, QStringLiteral("FUNDO  ")});
    // The chooser starts with "00 - CONSOLIDADO" as number 0. It then lists entities by number, 2
    // before 105 though appended after it, with numbers padded to two digits and names trimmed.
    const QList<RelacaoFichas::Entidade> itens = RelacaoFichas::entidades(empresas);
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].texto, QStringLiteral("00 - CONSOLIDADO"));
    EXPECT_EQ(itens[0].numero, 0);
    EXPECT_EQ(itens[1].texto, QStringLiteral("02 - FUNDO"));
    EXPECT_EQ(itens[2].texto, QStringLiteral("105 - INSTITUTO"));
    EXPECT_EQ(itens[2].numero, 105);
}

} // namespace
