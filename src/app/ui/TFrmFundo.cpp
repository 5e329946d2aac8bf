/*
 * Dims the screen behind a modal dialog, tracking the layers in a five-slot table indexed by level
 * minus one. MostraModal takes the first free slot and builds the layer on its own stack, over the
 * dialog's screen, then runs it with exec. 100 ms later, the layer's timer runs the dialog's exec
 * inside that loop, and the layer ends with the dialog's result. A dialog opened from inside uses
 * the next slot, so layers nest; the destructor frees the slot.
 */
#include "TFrmFundo.h"

#include "TfrmAppException.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <array>

namespace {

// Slot i holds the layer of level i + 1, or null when that level is free.
std::array<TFrmFundo*, TFrmFundo::kCamadas> emUso{};

QString nomeDaCamada(int nivel)
{
    return nivel == 1 ? QStringLiteral("TFrmFundo") : QStringLiteral("TFrmFundo%1").arg(nivel);
}

} // namespace

TFrmFundo::TFrmFundo(int nivel, QDialog* dialogo)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), nivel_(nivel), dialogo_(dialogo)
{
    emUso[nivel_ - 1] = this;
    setObjectName(nomeDaCamada(nivel_));
    setWindowOpacity(200.0 / 255.0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(pal);

    // Falls back to the primary screen, and to the full screen geometry when the available area is
    // empty.
    QScreen* screen = dialogo_ && dialogo_->screen() ? dialogo_->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry().isEmpty() ? screen->geometry() : screen->availableGeometry();
        setGeometry(area);
    }

    timer1_.setSingleShot(true);
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
    timer1_.start();
}

TFrmFundo::~TFrmFundo()
{
    emUso[nivel_ - 1] = nullptr;
}

int TFrmFundo::camadaLivre()
{
    for (int i = 0; i < kCamadas; ++i) {
        if (!emUso[i])
            return i + 1;
    }
    return 0;
}

QList<TFrmFundo*> TFrmFundo::camadas()
{
    QList<TFrmFundo*> result;
    for (TFrmFundo* f : emUso) {
        if (f)
            result.append(f);
    }
    return result;
}

void TFrmFundo::keyPressEvent(QKeyEvent* event)
{
    // The layer ends with its dialog only; Escape belongs to the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmFundo::Timer1Timer()
{
    int result = 0;
    try {
        result = dialogo_->exec();
    } catch (...) {
        reject();
        reportaExcecao(std::current_exception());
        return;
    }
    done(result);
}

int MostraModal(QDialog* dialogo)
{
    const int nivel = TFrmFundo::camadaLivre();
    if (nivel == 0 || !dialogo)
        return 0;
    TFrmFundo fundo(nivel, dialogo);
    return fundo.exec();
}
