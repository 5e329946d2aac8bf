/*
 * GUI tests of the fichas relation window TFM9, the pick lists TFListaOrc and TFLista, the
 * budget-unit window TFSagresUnidade and the entity window TFSagreEntidade. Each test works on its
 * own ExportWorkspace or temporary folder, drives the window with QTest keys, and lets a
 * ModalAnswerer answer the lists and message boxes it opens. Results are checked in three places:
 * the relation dataset, its pending-change state and the database. These checks separate edits
 * kept pending from edits already written.
 */
#include "relations/RelationsFixture.h"
#include "relations/ui/TFLista.h"
#include "relations/ui/TFListaOrc.h"
#include "relations/ui/TFM9.h"
#include "relations/ui/TFSagreEntidade.h"
#include "relations/ui/TFSagresUnidade.h"
#include "support/ExportWorkspace.h"
#include "support/ModalAnswerer.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives the row of the first match. Callers that need the row to exist check that it is not
// negative.
int linhaDoCodigo(const db::DataSet& ds, const QString& campo, const QVariant& valor)
{
    return ds.locate(campo, valor);
}

void mostra(QWidget& janela)
{
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
}

TEST(RelationWindowsTest, F2ChoosesAPostingCodeForTheBudgetRevenueLeftPending)
{
    ExportWorkspace ws;
    ws.executeScript(QString::fromUtf8(kFichas));
    ModalAnswerer answerer;
    QString codigoPreposto;
    bool escolheu = false;
    // Answers only the first TFListaOrc. It records the code the list was opened with, then picks
    // 1112080000 and clicks OK.
    answerer.other = [&](QWidget* modal) {
        auto* lista = qobject_cast<TFListaOrc*>(modal);
        if (!lista || escolheu)
            return;
        escolheu = true;
        codigoPreposto = lista->edCodigo()->text();
        lista->DBGrid1()->vaiPara(linhaDoCodigo(lista->lista(), QStringLiteral("CODIGO"), QStringLiteral("1112080000")));
        lista->btnOK()->click();
    };

    // Opening in budget-revenue mode already corrects and saves codes. The seed's '1112.02.00' for
    // ficha 1 is read back later as '11120200', and the save and correction messages appear before
    // any edit.
    TFM9 janela(ws.dm(), RelacaoFichas::Modo::ReceitaOrcamentaria);
    mostra(janela);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Relacionamento da Receita Orçamentária"));
    EXPECT_TRUE(answerer.texts().contains(RelacaoFichas::mensagemSalvo()));
    EXPECT_EQ(janela.lblAviso()->text(), RelacaoFichas::mensagemCorrigidas());

    db::DataSet& ds = janela.relacao().fichas();
    const int iptu = linhaDoCodigo(ds, QStringLiteral("FICHA"), 1);
    janela.grade()->vaiPara(iptu);
    QTest::keyClick(janela.grade(), Qt::Key_F2);
    ASSERT_TRUE(processUntil([&] { return escolheu && !QApplication::activeModalWidget(); }));

    // The list is expected to open on "1112", the first four digits of the ficha's code.
    EXPECT_EQ(codigoPreposto, QStringLiteral("1112"));
    EXPECT_EQ(ds.value(linhaDoCodigo(ds, QStringLiteral("FICHA"), 1), QStringLiteral("COD_TCE")).toString(),
              QStringLiteral("1112080000"));
    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_TRUE(janela.pnlStatus()->text().endsWith(QStringLiteral("1112080000  IMPOSTO SOBRE TRANSMISSAO INTER VIVOS")));
    // The code picked with F2 is only pending, so the database still holds the code saved on
    // opening.
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT COD_TCE FROM RECDIS WHERE FICHA = 1")).asString(),
              QStringLiteral("11120200"));
}

TEST(RelationWindowsTest, BudgetRevenueListRefusesToCloseOnASyntheticCode)
{
    ExportWorkspace ws;
    ModalAnswerer answerer;
    TFListaOrc lista(ws.tabdefFolder());
    lista.setCodigo(QStringLiteral("1"));
    mostra(lista);
    const int sintetica = linhaDoCodigo(lista.lista(), QStringLiteral("CODIGO"), QStringLiteral("1100000000"));
    ASSERT_GE(sintetica, 0);
    // 1100000000 is expected to be a synthetic code, which the list refuses to return.
    EXPECT_TRUE(lista.sintetica(sintetica));

    lista.DBGrid1()->vaiPara(sintetica);
    // Both OK and Esc are refused while the synthetic row is current, and each refusal shows the
    // same message.
    lista.btnOK()->click();
    EXPECT_TRUE(lista.isVisible());
    QTest::keyClick(&lista, Qt::Key_Escape);
    EXPECT_TRUE(lista.isVisible());
    EXPECT_EQ(answerer.texts(), QStringList(2, TFListaOrc::mensagemSintetica()));

    lista.DBGrid1()->vaiPara(linhaDoCodigo(lista.lista(), QStringLiteral("CODIGO"), QStringLiteral("1113050000")));
    lista.DBGrid1()->setFocus();
    // Return on an analytic row accepts the list with that code.
    QTest::keyClick(lista.DBGrid1(), Qt::Key_Return);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.result(), QDialog::Accepted);
    EXPECT_EQ(lista.CODIGO(), QStringLiteral("1113050000"));
}

TEST(RelationWindowsTest, CodeListAcceptsNewRowsOnlyUpToItsLimit)
{
    QTemporaryDir pasta;
    const QString dir = pasta.path() + QLatin1Char('/');
    ModalAnswerer answerer;
    // The temporary folder starts empty, so the XML found afterwards was written by the list,
    // which then holds 4 rows.
    TFLista lista(dir, QStringLiteral("09"));
    mostra(lista);
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("TCEPB_RECEITAEXT_2014.XML")));
    ASSERT_EQ(lista.lista().rowCount(), 4);

    lista.DBGrid1()->setFocus();
    // Insert adds a fifth row, and posta commits it. A further Insert past the last row is refused
    // without any message, so 5 rows is the limit.
    QTest::keyClick(lista.DBGrid1(), Qt::Key_Insert);
    EXPECT_EQ(lista.lista().rowCount(), 5);
    lista.DBGrid1()->posta();
    lista.DBGrid1()->vaiPara(4);
    QTest::keyClick(lista.DBGrid1(), Qt::Key_Down);   // past the last row: a sixth row is refused
    QTest::keyClick(lista.DBGrid1(), Qt::Key_Insert);
    EXPECT_EQ(lista.lista().rowCount(), 5);
    EXPECT_TRUE(answerer.texts().isEmpty());
}

TEST(RelationWindowsTest, EscDiscardsPendingEdits)
{
    ExportWorkspace ws;
    ws.executeScript(QString::fromUtf8(kFichas)
                     + QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (90, 1, '0201001', 'N');\n"));
    ModalAnswerer answerer;

    // The fichas window: Esc closes it and the typed code is dropped.
    {
        TFM9 janela(ws.dm(), RelacaoFichas::Modo::DespesaExtra);
        mostra(janela);
        DataSetModel* modelo = janela.grade()->modelo();
        const int row = linhaDoCodigo(janela.relacao().fichas(), QStringLiteral("FICHA"), 40);
        // setData goes straight to the model, skipping the editor, so the change is pending
        // without a commit.
        ASSERT_TRUE(modelo->setData(modelo->index(row, modelo->coluna(QStringLiteral("COD_TCE"))),
                                    QStringLiteral("20000018")));
        EXPECT_TRUE(janela.relacao().fichas().hasPendingChanges());
        // Esc rejects the window and drops the pending code, so ficha 40 keeps 20000017 in the
        // database.
        QTest::keyClick(janela.grade(), Qt::Key_Escape);
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(janela.result(), QDialog::Rejected);
    }
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT COD_TCE FROM DESDIS WHERE FICHA = 40")).asString(),
              QStringLiteral("20000017"));

    // The budget-unit window: Esc in edit state drops the edits and returns to browse state.
    TFSagresUnidade unidades(ws.dm());
    mostra(unidades);
    ASSERT_EQ(unidades.relacao().unidades().rowCount(), 1);
    EXPECT_FALSE(unidades.BitOk()->isEnabled());
    unidades.DBGrid1()->setFocus();
    // Return on the grid starts editing the current unit and enables OK.
    QTest::keyClick(unidades.DBGrid1(), Qt::Key_Return);
    ASSERT_TRUE(unidades.emEdicao());
    EXPECT_TRUE(unidades.BitOk()->isEnabled());
    unidades.edNome()->setText(QStringLiteral("JOSE"));
    unidades.edCodSagres()->setText(QStringLiteral("77"));
    // Esc inside a field cancels the edit and clears the fields, but the window stays open. A
    // second Esc in browse state closes it.
    QTest::keyClick(unidades.edNome(), Qt::Key_Escape);
    EXPECT_FALSE(unidades.emEdicao());
    EXPECT_TRUE(unidades.isVisible());
    EXPECT_FALSE(unidades.relacao().unidades().hasPendingChanges());
    EXPECT_EQ(unidades.edNome()->text(), QString());
    QTest::keyClick(unidades.DBGrid1(), Qt::Key_Escape);
    EXPECT_FALSE(unidades.isVisible());
    EXPECT_TRUE(ws.queryValue(QStringLiteral("SELECT SAGRES_NOME FROM TABUNIDADE")).isNull());
}

TEST(RelationWindowsTest, EntityCodeTypedIntoTheGridIsSavedAtOnceOrReportedAndKept)
{
    ExportWorkspace ws;
    // The trigger refuses any update that sets CODAUDESP to 999999.
    ws.executeScript(gatilhoRecusa(QStringLiteral("TABEMPRESA"), QStringLiteral("NEW.CODAUDESP = 999999")));
    ModalAnswerer answerer;
    TFSagreEntidade janela(ws.dm());
    mostra(janela);
    GradeDados* grade = janela.DBGrid1();
    const db::DataSet& ds = janela.relacao().entidades();
    const int coluna = grade->modelo()->coluna(QStringLiteral("CODAUDESP"));

    // Types a code into the CODAUDESP cell of one entity. F2 opens the editor, selectAll makes the
    // typed text replace the old code, and Return commits.
    const auto digita = [&](int empresa, const QString& codigo) {
        grade->setCurrentIndex(grade->model()->index(ds.locate(QStringLiteral("EMPRESA"), empresa), coluna));
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, codigo);
        QTest::keyClick(editor, Qt::Key_Return);   // the delegate commits from the event loop
        // The wait's result is not checked here, since the checks that follow show whether the
        // commit happened.
        processUntil([&] { return !grade->editando(); });
    };
    // An accepted code is written at once, leaving no pending changes and no message.
    digita(2, QStringLiteral("201002"));
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2")).asInt(), 201002);
    EXPECT_FALSE(ds.hasPendingChanges());
    EXPECT_TRUE(answerer.texts().isEmpty());

    // The refused code shows one message naming E_RECUSADO and stays pending in the dataset, while
    // the table keeps 2011.
    digita(3, QStringLiteral("999999"));
    ASSERT_EQ(answerer.boxes().size(), 1);
    EXPECT_TRUE(answerer.texts().first().contains(QStringLiteral("E_RECUSADO")));
    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")).asInt(), 2011);
}

} // namespace
