#pragma once

#include <QDialog>
#include <QTimer>

// The dimmed layer behind a dialog shown through MostraModal: borderless, RGB 83,83,83
// at 200 of 255 opacity, over the screen's work area. One layer per nesting level, at
// most five; the dialog itself is shown 100 ms after its layer.
class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCamadas = 5;

    // Level 1 to kCamadas; the layer stays in use until the object is destroyed.
    TFrmFundo(int nivel, QDialog* dialogo);
    ~TFrmFundo() override;

    int nivel() const { return nivel_; }

    // The first free level, 0 when all are in use.
    static int camadaLivre();
    // The layers in use, innermost last.
    static QList<TFrmFundo*> camadas();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void Timer1Timer();

private:
    int nivel_;
    QDialog* dialogo_;
    QTimer timer1_;
};

// Shows an already created dialog modally over the next free dimmed layer and returns
// its modal result; 0 without showing it when the five layers are in use. The caller
// creates the dialog before and frees it after.
int MostraModal(QDialog* dialogo);
