/*
 * Tests saving the entities' audit codes (CODAUDESP) when a trigger refuses any code change on an
 * entity with a lock date. Each test opens a RelacaoEntidades on the workspace connection, edits
 * codes in entidades() and calls salva. It then reads the lock dates back from TABEMPRESA. Saves
 * succeed for locked entities and the dates come back unchanged; a refused save leaves database
 * and pending edits as they were.
 */
#include "RelationsFixture.h"
#include "relations/RelacaoEntidades.h"
#include "support/ExportWorkspace.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The two lock columns of one entity, read back after a save.
struct Travas {
    QVariant trava;
    QVariant travaDiario;
};

Travas travasDe(ExportWorkspace& ws, int empresa)
{
    return {ws.queryValue(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa}).variant(),
            ws.queryValue(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa}).variant()};
}

int linhaDe(db::DataSet& ds, int empresa)
{
    return ds.locate(QStringLiteral("EMPRESA"), empresa);
}

// VORA refuses to change the code of a locked entity; 999999 is refused always.
const QString kGatilhoTrava = gatilhoRecusa(
    QStringLiteral("TABEMPRESA"),
    QStringLiteral("NEW.CODAUDESP IS DISTINCT FROM OLD.CODAUDESP AND (OLD.TRAVA IS NOT NULL OR "
                   "OLD.TRAVADIARIO IS NOT NULL OR NEW.CODAUDESP = 999999)"));

TEST(RelacaoEntidadesTest, LockDatesComeBackAsTheyWereAfterTheCodeIsSaved)
{
    struct Case {
        const char* name;
        QVariant trava;
        QVariant travaDiario;
    };
    // Each case sets its own lock dates on entity 2 in a fresh workspace, including no dates and
    // each date alone.
    const Case cases[] = {
        {"no lock dates", {}, {}},
        {"both dates", QDate(2016, 3, 31), QDate(2016, 2, 29)},
        {"only trava", QDate(2016, 1, 31), {}},
        {"only travadiario", {}, QDate(2016, 4, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportWorkspace ws;
        ws.executeScript(kGatilhoTrava);
        ws.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ?, TRAVADIARIO = ? WHERE EMPRESA = 2"),
                   {c.trava, c.travaDiario});

        RelacaoEntidades relacao(ws.dm().Conexao());
        relacao.abre();
        db::DataSet& ds = relacao.entidades();
        ASSERT_EQ(ds.rowCount(), 3);
        ds.setValue(linhaDe(ds, 2), QStringLiteral("CODAUDESP"), 201002);
        // The update can only pass the trigger if both lock columns are empty when the code
        // changes. A successful save with dates set therefore shows they are cleared around the
        // write and put back.
        relacao.salva();

        EXPECT_FALSE(ds.hasPendingChanges());
        EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2")).asInt(), 201002);
        const Travas depois = travasDe(ws, 2);
        EXPECT_EQ(depois.trava, c.trava);
        EXPECT_EQ(depois.travaDiario, c.travaDiario);
    }
}

TEST(RelacaoEntidadesTest, RejectedCodeLeavesLockDatesAndCodesUntouchedAndPending)
{
    ExportWorkspace ws;
    ws.executeScript(kGatilhoTrava);
    ws.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '31.03.2016', TRAVADIARIO = '29.02.2016' "
                              "WHERE EMPRESA IN (1, 3)"));

    RelacaoEntidades relacao(ws.dm().Conexao());
    relacao.abre();
    db::DataSet& ds = relacao.entidades();
    ds.setValue(linhaDe(ds, 1), QStringLiteral("CODAUDESP"), 201001);
    // Entity 3 is refused by the trigger whatever its locks, so the save fails after or before
    // entity 1's valid change.
    ds.setValue(linhaDe(ds, 3), QStringLiteral("CODAUDESP"), 999999);

    const std::exception_ptr erro = erroDe([&] { relacao.salva(); });
    ASSERT_TRUE(erro);
    EXPECT_TRUE(mensagemTraduzida(erro).startsWith(QStringLiteral("Exceção encontrata no banco de dados. ")));
    for (const int empresa : {1, 3}) {
        SCOPED_TRACE(empresa);
        const Travas depois = travasDe(ws, empresa);
        EXPECT_EQ(depois.trava, QVariant(QDate(2016, 3, 31)));
        EXPECT_EQ(depois.travaDiario, QVariant(QDate(2016, 2, 29)));
    }
    // Entity 1 keeps its old code 2010, so its valid edit was rolled back with the refused one.
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1")).asInt(), 2010);
    EXPECT_TRUE(ds.hasPendingChanges());
    // The refused value stays in the dataset, still pending, so the user can correct it and save
    // again.
    EXPECT_EQ(ds.value(linhaDe(ds, 3), QStringLiteral("CODAUDESP")).toInt(), 999999);

    // Corrected, the same pending rows save.
    ds.setValue(linhaDe(ds, 3), QStringLiteral("CODAUDESP"), 201003);
    // The same pending rows, entity 1 included, are saved again without reopening.
    relacao.salva();
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")).asInt(), 201003);
    EXPECT_EQ(travasDe(ws, 3).trava, QVariant(QDate(2016, 3, 31)));
}

} // namespace
