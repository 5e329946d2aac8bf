#include "support/ModalAnswerer.h"
#include "widgets/TFrmFundo.h"

#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A dialog that, once shown, records the layers under it, opens the next one through
// MostraModal and closes with 1.
class NestedDialog : public QDialog {
public:
    NestedDialog(int depth, QList<QStringList>& layers, QList<int>& results, QWidget* parent = nullptr)
        : QDialog(parent), depth_(depth), layers_(layers), results_(results)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, [this] {
            QStringList names;
            for (TFrmFundo* f : TFrmFundo::camadas()) {
                names << f->objectName();
                EXPECT_TRUE(f->isVisible());
                // Each layer dims the window its dialog was opened from.
                EXPECT_FALSE(f->isWindow());
            }
            layers_.append(names);
            if (depth_ < 6) {
                NestedDialog inner(depth_ + 1, layers_, results_, this);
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
    QMainWindow main;
    main.show();
    QList<QStringList> layers;
    QList<int> results;
    NestedDialog outer(1, layers, results, &main);
    const int result = MostraModal(&outer);

    EXPECT_EQ(result, 1);
    // Five dialogs were shown, each over one more layer.
    ASSERT_EQ(layers.size(), 5);
    const QStringList names{QStringLiteral("TFrmFundo"), QStringLiteral("TFrmFundo2"), QStringLiteral("TFrmFundo3"),
                            QStringLiteral("TFrmFundo4"), QStringLiteral("TFrmFundo5")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(layers[i], names.mid(0, i + 1));
    // Results from the innermost call out: the sixth gave 0, the others 1.
    EXPECT_EQ(results, (QList<int>{0, 1, 1, 1, 1}));
    EXPECT_TRUE(TFrmFundo::camadas().isEmpty());
    EXPECT_EQ(TFrmFundo::camadaLivre(), 1);
}

// The layer is drawn inside the program's window, over all of it, and follows its
// size; it is no window of its own that a window manager could put anywhere.
TEST(MostraModalTest, LayerDimsTheProgramsWindowFromInsideAndReturnsTheDialogsResult)
{
    QMainWindow main;
    main.resize(640, 480);
    main.show();
    QDialog dialog(&main);
    TFrmFundo* layer = nullptr;
    QRect before;
    QRect after;
    QColor colour;
    // Looked at while the dialog is up.
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, &dialog, [&] {
        if (!dialog.isVisible() || TFrmFundo::camadas().isEmpty())
            return;
        layer = TFrmFundo::camadas().first();
        before = layer->geometry();
        main.resize(800, 600);
        after = layer->geometry();
        colour = layer->grab().toImage().pixelColor(5, 5);
        EXPECT_EQ(layer->parentWidget(), &main);
        EXPECT_FALSE(layer->isWindow());
        EXPECT_TRUE(layer->isVisible());
        dialog.done(QDialog::Rejected + 7);
    });
    watcher.start();

    EXPECT_EQ(MostraModal(&dialog), 7);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(before, QRect(0, 0, 640, 480));
    EXPECT_EQ(after, QRect(0, 0, 800, 600));
    EXPECT_EQ(colour.red(), 83);
    EXPECT_EQ(colour.green(), 83);
    EXPECT_EQ(colour.blue(), 83);
    EXPECT_EQ(colour.alpha(), 200);
}

} // namespace
