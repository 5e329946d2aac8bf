/*
 * Drives the entity search dialog over a workspace with one entity added, checking that its grid
 * lists the four entities sorted by name. Each way of closing it is checked: Ok, double click,
 * Enter, Voltar and Esc. For each one the test checks the dialog result and the EMPRESA and
 * CODAUDESP the dialog then reports.
 */
#include "support/ModalAnswerer.h"
#include "support/ExportWorkspace.h"

#include "relations/ui/TFrmPesquisaEmpresa.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TFrmPesquisaEmpresaTest, ListsEveryEntityByNameAndAnswersWithTheCurrentRow)
{
    ExportWorkspace ws;
    // The added entity sorts first by name and has a NULL CODAUDESP, so the Ok case on row 0
    // expects EMPRESA "4" and an empty CODAUDESP.
    ws.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'AUTARQUIA', NULL, 3)"));

    struct Case {
        const char* name;
        int row;                              // -1: keep the first row
        std::function<void(TFrmPesquisaEmpresa&, int row)> act;
        int result;
        QString empresa;
        QString codaudesp;
    };
    const auto doubleClick = [](TFrmPesquisaEmpresa& d, int row) {
        // Column 1 is the name column, so the double click lands on the entity's name in the given
        // row.
        doubleClickCell(d.DBGrid1(), d.DBGrid1()->model()->index(row, 1));
    };
    // Expected values follow the name order: row 1 (CAMARA) gives "3"/"2011", row 2 (FUNDO)
    // "2"/"2010", row 3 (PREFEITURA) "1"/"2010". The two rejecting cases still expect row 3's
    // values, not empty ones.
    const Case cases[] = {
        {"Ok on the first row", -1, [](TFrmPesquisaEmpresa& d, int) { d.btnOk()->click(); }, QDialog::Accepted,
         QStringLiteral("4"), QString()},
        {"double click", 2, doubleClick, QDialog::Accepted, QStringLiteral("2"), QStringLiteral("2010")},
        {"Enter takes the default button", 1,
         [](TFrmPesquisaEmpresa& d, int) { QTest::keyClick(d.DBGrid1(), Qt::Key_Return); }, QDialog::Accepted,
         QStringLiteral("3"), QStringLiteral("2011")},
        {"Voltar", 3, [](TFrmPesquisaEmpresa& d, int) { d.btnVoltar()->click(); }, QDialog::Rejected,
         QStringLiteral("1"), QStringLiteral("2010")},
        {"Esc", 3, [](TFrmPesquisaEmpresa& d, int) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected,
         QStringLiteral("1"), QStringLiteral("2010")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog per case keeps one case's selection and result out of the next.
        TFrmPesquisaEmpresa dialog(ws.dm());
        dialog.show();
        // The key and click cases need a shown window; the assert ends the case if it never
        // appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
        QTableWidget* grid = dialog.DBGrid1();
        ASSERT_EQ(grid->rowCount(), 4);
        const QStringList nomes{QStringLiteral("AUTARQUIA"), QStringLiteral("CAMARA MUNICIPAL DE EXEMPLO"),
                                QStringLiteral("FUNDO MUNICIPAL DE SAUDE"),
                                QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO")};
        for (int row = 0; row < nomes.size(); ++row)
            EXPECT_EQ(grid->item(row, 1)->text(), nomes.at(row));
        EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("SAGRES"));
        if (c.row >= 0)
            grid->setCurrentCell(c.row, 0);
        // Enter is sent to the grid, so the grid needs focus for the key to reach it and pass on
        // to the default button.
        grid->setFocus();
        c.act(dialog, c.row);
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialog.EMPRESA(), c.empresa);
        EXPECT_EQ(dialog.CODAUDESP(), c.codaudesp);
    }
}

} // namespace
