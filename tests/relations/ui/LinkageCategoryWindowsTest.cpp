/*
 * GUI tests of the windows that relate linkages, programmes and expense sub-elements to codes, and
 * of how the main window opens them. Tests seed an ExportWorkspace, show a window and drive it
 * with QTest key and mouse events. A ModalAnswerer handles the modal lists and message boxes as
 * they open. processUntil waits for queued commits and modal loops to end before the relation
 * dataset, the window status and the database are checked. The texts collected by the answerer
 * show whether any unexpected message appeared.
 */
#include "app/TFrmPrincipalPB2016.h"
#include "relations/RelationsFixture.h"
#include "relations/ui/JanelasRelacao.h"
#include "relations/ui/TFLista.h"
#include "relations/ui/TFListaCATEC.h"
#include "relations/ui/TFrmPesquisaVinculo.h"
#include "relations/ui/TFrmRelacionarCATEC.h"
#include "relations/ui/TFrmRelacionarFonte.h"
#include "relations/ui/TFrmRelacionarPrograma.h"
#include "support/ExportWorkspace.h"
#include "support/ModalAnswerer.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// ASSERT in a void helper returns only from the helper, so the calling test goes on even if the
// window was never exposed.
void mostra(QWidget& janela)
{
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
}

// Answers the first pick-list of type T with `escolhe`, which positions it; then OK.
template <typename T>
void respondeLista(ModalAnswerer& answerer, bool& respondida, std::function<void(T&)> escolhe)
{
    // The handler acts only on the first modal of type T. respondida stops it from acting again on
    // later modals, so respondida must outlive the answerer's use of it.
    answerer.other = [&respondida, escolhe](QWidget* modal) {
        auto* lista = qobject_cast<T*>(modal);
        if (!lista || respondida)
            return;
        respondida = true;
        escolhe(*lista);
        // OK is clicked after escolhe has positioned the list, so the list returns that current
        // row.
        lista->btnOK()->click();
    };
}

TEST(LinkageCategoryWindowsTest, F2PicksTheCodeOfLinkageAndProgrammeLeftPending)
{
    struct Case {
        const char* name;
        std::function<JanelaRelacaoCodigos*(Tdm&)> cria;
        const char* lista;
        const char* status;
        int row;
        const char* codigo;
        QVariant esperado;
    };
    // Row 3 is the FUNDEB linkage, and "05" is expected back as the text "05". Row 1 is programme
    // 0002, and "7" is expected back as the integer 7.
    const Case cases[] = {
        {"linkages", [](Tdm& dm) { return new TFrmRelacionarFonte(dm); }, "01", "002 002 - FUNDEB", 3, "05",
         QStringLiteral("05")},
        {"programmes", [](Tdm& dm) { return new TFrmRelacionarPrograma(dm); }, "37", "0002 - ESPORTE", 1, "7", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh workspace, so a pending edit from the first case is not seen by
        // the second.
        ExportWorkspace ws;
        ws.executeScript(QString::fromUtf8(kVinculos)
                         + QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0001', "
                                          "'SAUDE', 4);\nINSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0002', "
                                          "'ESPORTE');\n"));
        ModalAnswerer answerer;
        bool respondida = false;
        QString lista, status;
        respondeLista<TFLista>(answerer, respondida, [&](TFLista& l) {
            lista = l.LISTA();
            status = l.findChild<QLabel*>(QStringLiteral("pnlStatus"))->text();
            l.DBGrid1()->vaiPara(l.lista().locate(QStringLiteral("CODIGO"), QString::fromLatin1(c.codigo)));
        });
        // cria returns a raw pointer, and unique_ptr deletes the window at the end of each
        // iteration.
        std::unique_ptr<JanelaRelacaoCodigos> janela(c.cria(ws.dm()));
        mostra(*janela);
        janela->DBGrid1()->vaiPara(c.row);
        QTest::keyClick(janela->DBGrid1(), Qt::Key_F2);
        // F2 opens the list modally. The wait ends once the list has been answered and no modal is
        // active any more.
        ASSERT_TRUE(processUntil([&] { return respondida && !QApplication::activeModalWidget(); }));

        EXPECT_EQ(lista, QString::fromLatin1(c.lista));
        EXPECT_EQ(status, QString::fromLatin1(c.status));
        db::DataSet& ds = janela->relacao().lista();
        // The column is read through definicao().campoCodigo, so one check serves both relations.
        EXPECT_EQ(ds.value(c.row, janela->relacao().definicao().campoCodigo), c.esperado);
        // The picked code is only pending and has not been saved yet.
        EXPECT_TRUE(ds.hasPendingChanges());
        EXPECT_FALSE(janela->pnlStatus()->text().trimmed().isEmpty());
        EXPECT_TRUE(answerer.texts().isEmpty());
    }
}

TEST(LinkageCategoryWindowsTest, EnterPostsTheTypedCodeAndMovesToTheNextRowThenSaveWritesIt)
{
    ExportWorkspace ws;
    ws.executeScript(QString::fromUtf8(kVinculos));
    ModalAnswerer answerer;
    TFrmRelacionarFonte janela(ws.dm());
    mostra(janela);
    GradeDados* grade = janela.DBGrid1();
    grade->setFocus();
    grade->vaiPara(3);   // 002 002 FUNDEB, without a source
    // After vaiPara the current column is VINCODIGO_TCE, so the keys typed next edit the source
    // code.
    ASSERT_EQ(grade->currentIndex().column(), grade->modelo()->coluna(QStringLiteral("VINCODIGO_TCE")));

    // The first key typed on the grid opens the editor and becomes its first character.
    QTest::keyClick(grade, Qt::Key_0);
    ASSERT_TRUE(grade->editando());
    auto* editor = grade->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("6789"));   // the editor takes four characters
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(processUntil([&] { return !grade->editando(); }));   // the delegate commits queued
    EXPECT_EQ(grade->linhaAtual(), 4);
    // The "0" that opened the editor plus "678" fill the four characters. The final "9" is
    // dropped, giving "0678".
    EXPECT_EQ(janela.relacao().codigo(3), QStringLiteral("0678"));
    QTest::keyClick(grade, Qt::Key_Return);   // not editing: just the next row
    EXPECT_EQ(grade->linhaAtual(), 4);        // already the last one

    // OK saves the pending code and shows the success message checked next.
    janela.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(answerer.texts(), QStringList(QStringLiteral("Informações Salvas Com Sucesso!")));
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '002' AND "
                                           "VINCODIGO = '002'"))
                  .asString(),
              QStringLiteral("0678"));
}

TEST(LinkageCategoryWindowsTest, TreeReturnsTheLinkageDoubleClickedOrTheFirstOfAClickedGroup)
{
    ExportWorkspace ws;
    ws.executeScript(QString::fromUtf8(kVinculos));
    ModalAnswerer answerer;
    TFrmPesquisaVinculo pesquisa(ws.dm().Conexao());
    mostra(pesquisa);
    QTreeWidget* arvore = pesquisa.arvore();
    ASSERT_EQ(arvore->topLevelItemCount(), 2);   // only the linkages in use
    // The first group is expanded when the dialog opens.
    EXPECT_TRUE(arvore->topLevelItem(0)->isExpanded());

    // Clicking chkUsados turns off the used filter, which adds group 009 with an empty name.
    pesquisa.chkUsados()->click();
    ASSERT_EQ(arvore->topLevelItemCount(), 3);
    QTreeWidgetItem* semNome = arvore->topLevelItem(2);
    EXPECT_EQ(semNome->text(0), QStringLiteral("009   "));

    // A click on a group selects its first linkage.
    QTreeWidgetItem* educacao = arvore->topLevelItem(1);
    // Clicking a group moves the current item to its first child and sets VINGRUPO and VINCODIGO
    // from it.
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(educacao).center());
    EXPECT_EQ(arvore->currentItem(), educacao->child(0));
    EXPECT_EQ(pesquisa.VINGRUPO() + QLatin1Char(' ') + pesquisa.VINCODIGO(), QStringLiteral("002 001"));

    QTreeWidgetItem* diversos = semNome->child(0);
    const QPoint ponto = arvore->visualItemRect(diversos).center();
    // The single click selects DIVERSOS, and the double click accepts and closes the dialog with
    // 009 001.
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(arvore->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_FALSE(pesquisa.isVisible());
    EXPECT_EQ(pesquisa.result(), QDialog::Accepted);
    EXPECT_EQ(pesquisa.VINGRUPO() + QLatin1Char(' ') + pesquisa.VINCODIGO(), QStringLiteral("009 001"));
    EXPECT_TRUE(answerer.texts().isEmpty());
}

TEST(LinkageCategoryWindowsTest, F2OpensTheSubElementsOfTheCategoryOnItsOwnAndPicksOne)
{
    ExportWorkspace ws;
    ws.executeScript(QString::fromUtf8(kCategorias));
    ModalAnswerer answerer;
    bool respondida = false;
    QString subInicial;
    QStringList subs;
    // Records the SUB the list opens on and every SUB it lists, then picks 16 before OK.
    respondeLista<TFListaCATEC>(answerer, respondida, [&](TFListaCATEC& l) {
        subInicial = l.SUB();
        for (int row = 0; row < l.lista().rowCount(); ++row)
            subs << l.lista().value(row, QStringLiteral("SUB")).toString();
        l.DBGrid1()->vaiPara(l.lista().locate(QStringLiteral("SUB"), QStringLiteral("16")));
    });
    TFrmRelacionarCATEC janela(ws.dm());
    mostra(janela);
    db::DataSet& ds = janela.relacao().categorias();
    // The category 3.3.90.30.01 is expected to open the list on SUB 01 and to get the code
    // 3.3.90.30.16 and its name once 16 is picked.
    const int row = ds.locate(QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.01"));
    janela.DBGrid1()->vaiPara(row);
    QTest::keyClick(janela.DBGrid1(), Qt::Key_F2);
    ASSERT_TRUE(processUntil([&] { return respondida && !QApplication::activeModalWidget(); }));

    EXPECT_EQ(subInicial, QStringLiteral("01"));
    EXPECT_EQ(subs, QStringList({QStringLiteral("01"), QStringLiteral("07"), QStringLiteral("16"), QStringLiteral("99")}));
    EXPECT_EQ(ds.value(row, QStringLiteral("COD_TCE")).toString(), QStringLiteral("3.3.90.30.16"));
    EXPECT_EQ(ds.value(row, QStringLiteral("NDESDO_TCE")).toString(), QStringLiteral("MATERIAL DE EXPEDIENTE"));
    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_TRUE(answerer.texts().isEmpty());
}

TEST(LinkageCategoryWindowsTest, TypedCategoryCodeIsCheckedAndAFailedSaveShowsNoSuccess)
{
    ExportWorkspace ws;
    ws.executeScript(QString::fromUtf8(kCategorias));
    // The trigger refuses any update that sets COD_TCE to 3.3.90.30.44.
    ws.executeScript(gatilhoRecusa(QStringLiteral("TABCATEC"), QStringLiteral("NEW.COD_TCE = '3.3.90.30.44'")));
    ModalAnswerer answerer;
    TFrmRelacionarCATEC janela(ws.dm());
    mostra(janela);
    GradeDados* grade = janela.DBGrid1();
    db::DataSet& ds = janela.relacao().categorias();
    const int row = ds.locate(QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.05"));
    grade->setFocus();
    grade->vaiPara(row);
    QTest::keyClick(grade, Qt::Key_3);
    auto* editor = grade->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // The mask takes eight digits, with blanks shown as "_".
    EXPECT_EQ(editor->inputMask(), QStringLiteral("0.0.00.00.00;_"));
    QTest::keyClicks(editor, QStringLiteral("39030"));
    QTest::keyClicks(editor, QStringLiteral("44"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Commit is queued, so the test waits for the not-found message. The unknown code is still
    // kept in the row, and the cursor still moves to the next row.
    ASSERT_TRUE(processUntil([&] { return !answerer.texts().isEmpty(); }));
    EXPECT_EQ(answerer.texts(), QStringList(RelacaoCategorias::mensagemNaoEncontrada()));
    EXPECT_EQ(ds.value(row, QStringLiteral("COD_TCE")).toString(), QStringLiteral("3.3.90.30.44"));
    EXPECT_EQ(grade->linhaAtual(), row + 1);

    janela.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    // The second message is the database refusal, with no success message after it. The table
    // keeps its old code, and the dataset keeps the refused one.
    ASSERT_EQ(answerer.texts().size(), 2);
    EXPECT_TRUE(answerer.texts().at(1).contains(QStringLiteral("E_RECUSADO")));
    EXPECT_FALSE(answerer.texts().contains(RelacaoCategorias::mensagemSalvo()));
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.30.05'")).asString(),
              QStringLiteral("3.3.90.30.05"));
    EXPECT_EQ(ds.value(row, QStringLiteral("COD_TCE")).toString(), QStringLiteral("3.3.90.30.44"));
}

TEST(LinkageCategoryWindowsTest, MainWindowOpensTheLinkageProgrammeAndCategoryWindows)
{
    ExportWorkspace ws;
    RegistroJanelas registro;
    TFrmPrincipalPB2016 principal(ws.dm(), registro);
    // Registration is done after the main window is built, and the actions are still expected to
    // be enabled.
    registraJanelasRelacao(registro, ws.dm());
    using Janela = TFrmPrincipalPB2016::Janela;
    struct Case {
        Janela janela;
        const char* classe;
    };
    const Case cases[] = {{Janela::VinculosAplicacao, "TFrmRelacionarFonte"},
                          {Janela::ProgramasPPA, "TFrmRelacionarPrograma"},
                          {Janela::SubElementos, "TFrmRelacionarCATEC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classe);
        QAction* acao = principal.acao(c.janela);
        ASSERT_TRUE(acao);
        EXPECT_TRUE(acao->isEnabled());
        QString aberta;
        ModalAnswerer answerer;
        // Records the class of the first JanelaRelacao that opens and rejects it, so the modal
        // loop ends.
        answerer.other = [&aberta](QWidget* modal) {
            auto* janela = qobject_cast<JanelaRelacao*>(modal);   // not the dimmed background
            if (!janela)
                return;
            aberta = QString::fromLatin1(janela->metaObject()->className());
            janela->reject();
        };
        acao->trigger();
        // The trigger opens the window modally, so the wait lasts until it is closed.
        ASSERT_TRUE(processUntil([&] { return !QApplication::activeModalWidget(); }));
        EXPECT_EQ(aberta, QString::fromLatin1(c.classe));
    }
}

} // namespace
