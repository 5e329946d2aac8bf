#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QEventLoop;

// The dimmed layer behind a dialog shown through MostraModal: RGB 83,83,83 at 200 of
// 255 opacity, drawn inside the program's window the dialog belongs to (the window of
// its parent, else the active window, else the main window), so that it dims that
// window wherever it is and whatever the window manager does. A dialog opened from a
// dialog dims the first one with its own layer. Only when the program has no window
// at all is the layer a window of its own over the screen's work area. One layer per
// nesting level, at most five; the dialog itself is shown 100 ms after its layer.
class TFrmFundo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCamadas = 5;

    // Level 1 to kCamadas; the layer stays in use until the object is destroyed.
    TFrmFundo(int nivel, QDialog* dialogo);
    ~TFrmFundo() override;

    int nivel() const { return nivel_; }
    // The window this layer dims; nullptr when the layer is a window of its own.
    QWidget* janela() const { return janela_; }

    // Shows the layer and, 100 ms later, the dialog modally; returns its modal result.
    int exec();

    // The first free level, 0 when all are in use.
    static int camadaLivre();
    // The layers in use, innermost last.
    static QList<TFrmFundo*> camadas();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Timer1Timer();

private:
    void done(int result);

    int nivel_;
    QDialog* dialogo_;
    QPointer<QWidget> janela_;
    QTimer timer1_;
    QEventLoop* loop_ = nullptr;
    int result_ = 0;
};

// Shows an already created dialog modally over the next free dimmed layer and returns
// its modal result; 0 without showing it when the five layers are in use. The caller
// creates the dialog before and frees it after.
int MostraModal(QDialog* dialogo);
