/*
 * GUI tests of two registry windows, TFrmTipoFolha for payroll types and TFrmAgPoliticoOrdenador
 * for expense authorisers, each on a fresh ExportWorkspace. They cover the insert, OK, cancel and
 * delete buttons, refusal messages and focus, the entity lookup done when the entity field is
 * left, inserting an authoriser for every entity, and the delete-all confirmation. The
 * ModalAnswerer records each message and answers questions with `resposta`. conta counts rows in
 * the database to confirm what was or was not written.
 */
#include "relations/ui/TFrmAgPoliticoOrdenador.h"
#include "relations/ui/TFrmTipoFolha.h"
#include "support/ExportWorkspace.h"
#include "support/ModalAnswerer.h"
#include "widgets/GradeDados.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

void mostra(QWidget& janela)
{
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
}

// The value is read as text and then converted, so a COUNT of any numeric type can be compared as
// an int.
int conta(ExportWorkspace& ws, const QString& sql)
{
    return ws.queryValue(sql).asString().toInt();
}

TEST(RegistryWindowsTest, PayrollWindowRefusesABlankCodeOrDescriptionAndSavesAFilledRow)
{
    ExportWorkspace ws;
    ModalAnswerer answerer;
    TFrmTipoFolha janela(ws.dm());
    mostra(janela);
    // OK is disabled until a row is being inserted or edited.
    EXPECT_FALSE(janela.BitOk()->isEnabled());

    struct Case {
        const char* codigo;
        const char* descricao;
        const char* mensagem;
        const char* foco;
    };
    // A description made only of spaces is expected to be refused like an empty code.
    const Case cases[] = {
        {"", "FOLHA NORMAL", "O Campo Código não pode Ficar Vázio!", "edCodigo"},
        {"01", "  ", "O Campo Descrição não pode Ficar Vázio!", "edDescricao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensagem);
        janela.BitInserir()->click();
        ASSERT_TRUE(janela.emEdicao());
        janela.edCodigo()->setText(QString::fromUtf8(c.codigo));
        janela.edDescricao()->setText(QString::fromUtf8(c.descricao));
        janela.BitOk()->click();
        // value(size - 1) gives an empty QString rather than failing when no message was recorded.
        EXPECT_EQ(answerer.texts().value(answerer.texts().size() - 1), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(janela.emEdicao());
        // Focus is expected on the field that caused the refusal, and a missing focus widget
        // compares as an empty name.
        EXPECT_EQ(janela.focusWidget() ? janela.focusWidget()->objectName() : QString(), QString::fromUtf8(c.foco));
        // Cancelling leaves edit state, and neither refused case writes a row.
        janela.BitCancelar()->click();
        EXPECT_FALSE(janela.emEdicao());
    }
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_TIPOFOLHA")), 0);

    janela.BitInserir()->click();
    janela.edCodigo()->setText(QStringLiteral("01"));
    janela.edDescricao()->setText(QStringLiteral("FOLHA NORMAL"));
    janela.BitOk()->click();
    EXPECT_FALSE(janela.emEdicao());
    // The two messages are the two refusals, since a successful save adds none.
    EXPECT_EQ(answerer.texts().size(), 2);
    EXPECT_EQ(janela.DBGrid1()->model()->rowCount(), 1);
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT DESCRICAO FROM TCEPB_TIPOFOLHA WHERE CODIGO = '01'")).asString(),
              QStringLiteral("FOLHA NORMAL"));
}

TEST(RegistryWindowsTest, AuthoriserWindowChecksTheTypedEntityWhenLeavingIt)
{
    ExportWorkspace ws;
    ModalAnswerer answerer;
    TFrmAgPoliticoOrdenador janela(ws.dm());
    mostra(janela);
    EXPECT_FALSE(janela.btnPasta1()->isEnabled());
    janela.BitInserir()->click();
    // btnPasta1 was disabled in browse state before insert.
    EXPECT_TRUE(janela.btnPasta1()->isEnabled());   // the search is usable while editing
    EXPECT_TRUE(janela.btnPasta2()->isEnabled());
    EXPECT_FALSE(janela.btnExcluirTodos()->isEnabled());

    janela.edCpf()->setText(QStringLiteral("12345678901"));
    janela.edEntidade()->setText(QStringLiteral("2"));
    // DBEdit2Exit is called directly to run the lookup that happens when the entity field is left.
    janela.DBEdit2Exit();
    EXPECT_EQ(janela.lblEntidade()->text(), QStringLiteral("FUNDO MUNICIPAL DE SAUDE"));
    EXPECT_EQ(janela.edCpf()->text(), QStringLiteral("12345678901"));   // typed text kept
    EXPECT_TRUE(answerer.texts().isEmpty());

    // The unknown entity 99 produces a message, empties the field and the label, and leaves
    // UNIDADE in the edited row invalid.
    janela.edEntidade()->setText(QStringLiteral("99"));
    janela.DBEdit2Exit();
    EXPECT_EQ(answerer.texts(), QStringList{QStringLiteral("Unidade Orçamentária não Encontrada!")});
    EXPECT_TRUE(janela.edEntidade()->text().isEmpty());
    EXPECT_TRUE(janela.lblEntidade()->text().isEmpty());
    EXPECT_FALSE(janela.cadastro().linha().value(0, QStringLiteral("UNIDADE")).isValid());

    // The search cancelled empties the entity chosen before.
    janela.edEntidade()->setText(QStringLiteral("2"));
    janela.DBEdit2Exit();
    // The search dialog is rejected, and this empties the entity found before.
    answerer.other = [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
    janela.btnPasta1()->click();
    EXPECT_TRUE(janela.edEntidade()->text().isEmpty());
    EXPECT_FALSE(janela.cadastro().linha().value(0, QStringLiteral("UNIDADE")).isValid());

    // Saving without an entity is refused by the required key, nothing written.
    janela.edNome()->setText(QStringLiteral("FULANO"));
    janela.BitOk()->click();
    // The refused save adds the second message and writes no row.
    EXPECT_EQ(answerer.texts().size(), 2);
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR")), 0);
}

TEST(RegistryWindowsTest, AuthoriserForEveryEntityAndDeletingTheWholeList)
{
    ExportWorkspace ws;
    ws.executeScript(QStringLiteral(
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME) VALUES ('12345678901', '2', 'NOME ANTIGO');\n"));
    ModalAnswerer answerer;
    // Yes answers the question about registering the authoriser for every entity.
    answerer.resposta = QMessageBox::Yes;
    TFrmAgPoliticoOrdenador janela(ws.dm());
    mostra(janela);
    ASSERT_EQ(janela.DBGrid1()->model()->rowCount(), 1);

    janela.BitInserir()->click();
    janela.edCpf()->setText(QStringLiteral("12345678901"));
    janela.edNome()->setText(QStringLiteral("NOVO NOME"));
    // The existing row for entity 2 keeps 'NOME ANTIGO', and the grid then shows three rows.
    janela.btnPasta2()->click();
    EXPECT_EQ(answerer.texts(),
              (QStringList{QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades "
                                          "Orçamentárias?"),
                           QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!")}));
    EXPECT_EQ(answerer.boxes().first().caption, QStringLiteral("ROZ-ID"));
    EXPECT_FALSE(janela.emEdicao());
    EXPECT_EQ(janela.DBGrid1()->model()->rowCount(), 3);
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE NOME = 'NOME ANTIGO'")), 1);

    // Answering No leaves the table and the grid as they are.
    answerer.resposta = QMessageBox::No;
    janela.btnExcluirTodos()->click();
    EXPECT_EQ(answerer.texts().last(), QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?"));
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR")), 3);
    EXPECT_EQ(janela.DBGrid1()->model()->rowCount(), 3);

    // Answering Yes deletes every row, reports success and reloads an empty grid.
    answerer.resposta = QMessageBox::Yes;
    janela.btnExcluirTodos()->click();
    EXPECT_EQ(answerer.texts().last(), QStringLiteral("Operação Realizada com Sucesso!"));
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR")), 0);
    EXPECT_EQ(janela.DBGrid1()->model()->rowCount(), 0);
}

TEST(RegistryWindowsTest, DoubleClickLoadsARowThatExcluirDeletes)
{
    ExportWorkspace ws;
    ws.executeScript(QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO) VALUES ('01', 'FOLHA');\n"
                                    "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO) VALUES ('02', 'FERIAS');\n"));
    ModalAnswerer answerer;
    TFrmTipoFolha janela(ws.dm());
    mostra(janela);
    janela.BitExcluir()->click();   // nothing loaded: nothing happens
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_TIPOFOLHA")), 2);

    // The double click loads row 1 (02 FERIAS) into the fields, and BitExcluir then deletes it
    // without a message.
    doubleClickCell(janela.DBGrid1(), janela.DBGrid1()->model()->index(1, 0));
    EXPECT_EQ(janela.edCodigo()->text(), QStringLiteral("02"));
    EXPECT_EQ(janela.edDescricao()->text(), QStringLiteral("FERIAS"));
    janela.BitExcluir()->click();
    // LIST joins the remaining codes into one string, so "01" means only that row is left.
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT LIST(CODIGO) FROM TCEPB_TIPOFOLHA")).asString(), QStringLiteral("01"));
    EXPECT_EQ(janela.DBGrid1()->model()->rowCount(), 1);
    EXPECT_TRUE(answerer.texts().isEmpty());
}

} // namespace
