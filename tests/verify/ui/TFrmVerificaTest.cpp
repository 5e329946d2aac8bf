/*
 * Tests TFrmVerifica, the report dialog: it shows the given lines in a read-only editor, joined by
 * newlines with each carriage return turned into a newline, and closes from its button or from
 * Escape.
 */
#include "verify/ui/TFrmVerifica.h"
#include "support/QtEnvironment.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Registered when the file loads, so a QApplication exists before any widget here is created.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment<QApplication>);

} // namespace

TEST(TFrmVerifica, ShowsTheReportReadOnly)
{
    TFrmVerifica frm({QStringLiteral("V003: x"), QString(), QStringLiteral("OP: 1\r -- Fonte Empenho: 01.100")});
    EXPECT_TRUE(frm.Memo1()->isReadOnly());
    EXPECT_EQ(frm.Memo1()->toPlainText(), QStringLiteral("V003: x\n\nOP: 1\n -- Fonte Empenho: 01.100"));
    EXPECT_EQ(frm.btncancelar()->text(), QStringLiteral("Fecha&r"));
}

TEST(TFrmVerifica, ClosesWithButtonAndEscape)
{
    for (const bool escape : {false, true}) {
        TFrmVerifica frm({QStringLiteral("V001: x")});
        frm.show();
        ASSERT_TRUE(frm.isVisible());
        if (escape)
            QTest::keyClick(&frm, Qt::Key_Escape);
        else
            frm.btncancelar()->click();
        EXPECT_FALSE(frm.isVisible()) << escape;
    }
}
