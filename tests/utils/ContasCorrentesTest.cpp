/*
 * Tests ContasCorrentes, which loads the DESCON accounts of one entity, or of all, into the
 * dataset cdsConta, edits their DT_INSERIR in memory and writes them with salva. carrega reloads
 * the dataset and drops unsaved edits; alteraTodas only changes the dataset; salva writes every
 * pending row in one transaction and returns a UserMessage only when it fails, keeping the edits
 * pending.
 */
#include "UtilsFixture.h"

#include "utils/ContasCorrentes.h"

#include <gtest/gtest.h>

namespace {

class ContasCorrentesTest : public ::testing::Test {
protected:
    void SetUp() override { insereCadastrosUtilitarios(ws_); }

    // Collects CONTA row by row in dataset order, so the expected lists also check the order of
    // loading.
    static QStringList contas(const db::DataSet& ds)
    {
        QStringList lista;
        for (int row = 0; row < ds.rowCount(); ++row)
            lista << ds.value(row, QStringLiteral("CONTA")).toString();
        return lista;
    }
    QDate dataInserir(const QString& conta)
    {
        return ws_.queryValue(QStringLiteral("SELECT DT_INSERIR FROM DESCON WHERE CONTA = ?"), {conta}).asDate();
    }

    ExportWorkspace ws_;
    // Declared after ws_ because members are built in declaration order and this one needs
    // ws_.dm().
    ContasCorrentes contas_{ws_.dm()};
};

TEST_F(ContasCorrentesTest, EntityChooserCarriesTheEntityNumber)
{
    const QList<ContasCorrentes::Entidade> entidades = contas_.entidades();
    // Entity 0 is the consolidated choice; the text is the two-digit code, " - ", then the name.
    ASSERT_EQ(entidades.size(), 4);
    EXPECT_EQ(entidades.at(0).codigo, 0);
    EXPECT_EQ(entidades.at(0).texto, QStringLiteral("00 - CONSOLIDADO"));
    EXPECT_EQ(entidades.at(1).codigo, 1);
    EXPECT_EQ(entidades.at(1).texto, QStringLiteral("01 - PREFEITURA MUNICIPAL DE EXEMPLO"));
    EXPECT_EQ(entidades.at(3).codigo, 3);
}

TEST_F(ContasCorrentesTest, AccountsOfOneEntityOrOfAll)
{
    struct Case {
        qint64 empresa;
        QStringList contas;
    };
    // Entity 0 lists every account of every entity; 112 has none and gives an empty list rather
    // than an error.
    const Case cases[] = {
        {0, {QStringLiteral("100017"), QStringLiteral("100025"), QStringLiteral("200018"), QStringLiteral("300019")}},
        {1, {QStringLiteral("100017"), QStringLiteral("100025")}},
        {2, {QStringLiteral("300019")}},
        {112, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empresa);
        contas_.carrega(c.empresa);
        EXPECT_EQ(contas(contas_.cdsConta()), c.contas);
    }
    contas_.carrega(2);
    // Account 300019 has a null DT_INSERIR in the fixture, the case the grid paints as missing.
    EXPECT_TRUE(contas_.cdsConta().value(0, QStringLiteral("DT_INSERIR")).isNull());
    EXPECT_EQ(contas_.cdsConta().value(0, QStringLiteral("NOME")).toString(), QStringLiteral("FUNDO MUNICIPAL DE SAUDE"));
}

TEST_F(ContasCorrentesTest, ChangeAllWithADateIsSavedAndWithoutOneChangesNothing)
{
    contas_.carrega(1);
    // A null date is refused and leaves nothing pending.
    EXPECT_FALSE(contas_.alteraTodas(QDate()));
    EXPECT_FALSE(contas_.cdsConta().hasPendingChanges());

    ASSERT_TRUE(contas_.alteraTodas(QDate(2016, 4, 1)));
    // alteraTodas only edits the dataset: the database keeps 2016-01-01 until salva.
    EXPECT_EQ(dataInserir(QStringLiteral("100017")), QDate(2016, 1, 1)) << "nothing written before the save";
    EXPECT_FALSE(contas_.salva().has_value());
    EXPECT_FALSE(contas_.cdsConta().hasPendingChanges());
    EXPECT_EQ(dataInserir(QStringLiteral("100017")), QDate(2016, 4, 1));
    EXPECT_EQ(dataInserir(QStringLiteral("100025")), QDate(2016, 4, 1));
    EXPECT_EQ(dataInserir(QStringLiteral("200018")), QDate(2016, 1, 1)) << "another entity's account";

    // A save without changes commits nothing and succeeds; so does a change-all on an empty list.
    EXPECT_FALSE(contas_.salva().has_value());
    // An entity with no accounts: alteraTodas still returns true and nothing becomes pending.
    contas_.carrega(112);
    EXPECT_TRUE(contas_.alteraTodas(QDate(2016, 6, 1)));
    EXPECT_FALSE(contas_.cdsConta().hasPendingChanges());
}

TEST_F(ContasCorrentesTest, ReloadDropsUnsavedEdits)
{
    contas_.carrega(0);
    contas_.alteraTodas(QDate(2016, 7, 1));
    contas_.carrega(2);
    EXPECT_FALSE(contas_.cdsConta().hasPendingChanges());
    EXPECT_FALSE(contas_.salva().has_value());
    // The change-all on entity 0 would have dated 300019, but the reload dropped it, so the stored
    // date stays null.
    EXPECT_TRUE(ws_.queryValue(QStringLiteral("SELECT DT_INSERIR FROM DESCON WHERE CONTA = '300019'")).isNull());
}

TEST_F(ContasCorrentesTest, ARejectedRowRollsTheWholeSaveBackAndStaysPending)
{
    contas_.carrega(0);
    db::DataSet& ds = contas_.cdsConta();
    ds.setValue(0, QStringLiteral("DT_INSERIR"), QDate(2016, 2, 1));   // 100017: would be saved alone
    // Row 0 alone would save; row 1 takes an existing primary key, so the save of both must fail.
    ds.setValue(1, QStringLiteral("CONTA"), QStringLiteral("200018"));  // 100025 takes an existing number

    const std::optional<UserMessage> falha = contas_.salva();
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->caption, QStringLiteral("Atenção"));
    EXPECT_EQ(falha->text, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
    // The failed save rolled back row 0's date too and kept both edits pending for correction.
    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_EQ(dataInserir(QStringLiteral("100017")), QDate(2016, 1, 1)) << "rolled back";
    EXPECT_EQ(ws_.queryValue(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE CONTA = '100025'")).asInt(), 1);

    // Corrected, the same pending changes save.
    ds.setValue(1, QStringLiteral("CONTA"), QStringLiteral("100026"));
    // The same pending set, now with a free key, saves both rows.
    EXPECT_FALSE(contas_.salva().has_value());
    EXPECT_EQ(dataInserir(QStringLiteral("100017")), QDate(2016, 2, 1));
    EXPECT_EQ(ws_.queryValue(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE CONTA = '100026'")).asInt(), 1);
}

} // namespace
