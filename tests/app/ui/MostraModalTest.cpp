/*
 * Tests MostraModal, which shows a dialog modally over a TFrmFundo layer. Nested calls stack
 * layers named TFrmFundo up to TFrmFundo5. A sixth call returns 0 without showing its dialog, and
 * no layer is left once the outermost call returns. The second test checks that a layer covers the
 * primary screen's available geometry, dims it at about 200/255 opacity in grey 83,83,83, and that
 * MostraModal hands back the dialog's own result code.
 */
#include "support/ModalAnswerer.h"
#include "app/ui/TFrmFundo.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A dialog that, once shown, records the layers under it, opens the next one through
// MostraModal and closes with 1.
class NestedDialog : public QDialog {
public:
    // The lists belong to the test and are shared by every nesting level, so each dialog must not
    // outlive them.
    NestedDialog(int depth, QList<QStringList>& layers, QList<int>& results)
        : depth_(depth), layers_(layers), results_(results)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // A zero-delay timer runs the work from the dialog's modal event loop, once showing has
        // finished.
        QTimer::singleShot(0, this, [this] {
            QStringList names;
            for (TFrmFundo* f : TFrmFundo::camadas()) {
                names << f->objectName();
                EXPECT_TRUE(f->isVisible());
            }
            layers_.append(names);
            // Dialog 5 opens the sixth, which is never shown, so its 0 is appended first. Then
            // levels 4 down to 1 append 1 each as their inner dialogs close, giving 0,1,1,1,1.
            if (depth_ < 6) {
                NestedDialog inner(depth_ + 1, layers_, results_);
                results_.append(MostraModal(&inner));
            }
            done(1);
        });
    }

private:
    int depth_;
    QList<QStringList>& layers_;
    QList<int>& results_;
};

TEST(MostraModalTest, EachNestedDialogGetsTheNextLayerAndTheSixthIsNotShown)
{
    QList<QStringList> layers;
    QList<int> results;
    NestedDialog outer(1, layers, results);
    const int result = MostraModal(&outer);

    EXPECT_EQ(result, 1);
    // Five dialogs were shown, each over one more layer.
    ASSERT_EQ(layers.size(), 5);
    const QStringList names{QStringLiteral("TFrmFundo"), QStringLiteral("TFrmFundo2"), QStringLiteral("TFrmFundo3"),
                            QStringLiteral("TFrmFundo4"), QStringLiteral("TFrmFundo5")};
    // Dialog i+1 saw the first i+1 names. For example, the third saw TFrmFundo, TFrmFundo2 and
    // TFrmFundo3.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(layers[i], names.mid(0, i + 1));
    // Results from the innermost call out: the sixth gave 0, the others 1.
    EXPECT_EQ(results, (QList<int>{0, 1, 1, 1, 1}));
    // After the nesting unwinds, no layer remains and camadaLivre reports 1 again, so the next
    // call starts from the first layer.
    EXPECT_TRUE(TFrmFundo::camadas().isEmpty());
    EXPECT_EQ(TFrmFundo::camadaLivre(), 1);
}

TEST(MostraModalTest, LayerDimsTheWorkAreaAndReturnsTheDialogsResult)
{
    QDialog dialog;
    QRect geometry;
    double opacity = 0;
    QColor colour;
    // Looked at while the dialog is up.
    QTimer watcher;
    watcher.setInterval(10);
    // The lambda's context is the dialog, and the values are captured while the dialog is up and
    // its layer exists.
    QObject::connect(&watcher, &QTimer::timeout, &dialog, [&] {
        if (!dialog.isVisible() || TFrmFundo::camadas().isEmpty())
            return;
        TFrmFundo* layer = TFrmFundo::camadas().first();
        geometry = layer->geometry();
        opacity = layer->windowOpacity();
        colour = layer->palette().color(QPalette::Window);
        // Rejected + 7 is 7, a code neither Accepted nor Rejected gives, so the return value shows
        // that the dialog's own code is passed on.
        dialog.done(QDialog::Rejected + 7);
    });
    watcher.start();

    EXPECT_EQ(MostraModal(&dialog), 7);
    EXPECT_EQ(geometry, QGuiApplication::primaryScreen()->availableGeometry());
    // 200/255 is about 0.784; the comparison allows 0.01 either way.
    EXPECT_NEAR(opacity, 200.0 / 255.0, 0.01);
    EXPECT_EQ(colour, QColor(83, 83, 83));
}

} // namespace
