/*
 * Dims the window behind a modal dialog with a translucent child widget, then runs the dialog.
 * MostraModal takes the first free level and builds a TFrmFundo on its own stack. The constructor
 * claims the emUso slot of that level and the destructor releases it. exec shows the layer, starts
 * a 100 ms single-shot timer and spins a local event loop. Timer1Timer then runs the dialog's own
 * exec, and done stores the result and quits that local loop. An event filter keeps the layer at
 * its window's size.
 */
#include "TFrmFundo.h"

#include "TfrmAppException.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <array>

namespace {

// Slot i holds the layer of level i + 1; nullptr means the level is free.
std::array<TFrmFundo*, TFrmFundo::kCamadas> emUso{};

const QColor kCor(83, 83, 83, 200);

QString nomeDaCamada(int nivel)
{
    // For example, level 1 is named "TFrmFundo" and level 3 "TFrmFundo3".
    return nivel == 1 ? QStringLiteral("TFrmFundo") : QStringLiteral("TFrmFundo%1").arg(nivel);
}

// The program's window that the dialog stands in front of.
QWidget* janelaDoDialogo(QDialog* dialogo)
{
    // The parent's window is used only while it is visible. Otherwise the active window is used
    // unless it is the dialog itself, and last the first visible QMainWindow.
    if (dialogo && dialogo->parentWidget() && dialogo->parentWidget()->window()->isVisible())
        return dialogo->parentWidget()->window();
    if (QWidget* ativa = QApplication::activeWindow(); ativa && ativa != dialogo)
        return ativa;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace

TFrmFundo::TFrmFundo(int nivel, QDialog* dialogo)
    : QWidget(nullptr), nivel_(nivel), dialogo_(dialogo), janela_(janelaDoDialogo(dialogo))
{
    emUso[nivel_ - 1] = this;
    setObjectName(nomeDaCamada(nivel_));
    setAttribute(Qt::WA_TranslucentBackground);
    if (janela_) {
        // As a child of the window, the layer covers the window's own rect, and the filter below
        // keeps it there on resize.
        setParent(janela_);
        setGeometry(janela_->rect());
        janela_->installEventFilter(this);
    } else {
        // With no window to sit in, the layer becomes a frameless tool window on the dialog's
        // screen, or on the primary screen. It covers the available area, or the full screen when
        // that area is empty.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        QScreen* screen = dialogo_ && dialogo_->screen() ? dialogo_->screen() : QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(screen->availableGeometry().isEmpty() ? screen->geometry() : screen->availableGeometry());
    }

    timer1_.setSingleShot(true);
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
}

TFrmFundo::~TFrmFundo()
{
    if (janela_)
        janela_->removeEventFilter(this);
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

int TFrmFundo::exec()
{
    show();
    raise();
    QEventLoop loop;
    loop_ = &loop;
    timer1_.start();
    // Until the dialog is up, the dimmed window takes no input.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    loop_ = nullptr;
    hide();
    return result_;
}

void TFrmFundo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kCor);
}

bool TFrmFundo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == janela_ && event->type() == QEvent::Resize)
        setGeometry(janela_->rect());
    return QWidget::eventFilter(watched, event);
}

void TFrmFundo::Timer1Timer()
{
    int result = 0;
    try {
        // This blocks in the dialog's nested loop. The layer's loop quits only after done, once
        // the dialog has closed.
        result = dialogo_->exec();
    } catch (...) {
        // The result is set to 0 and the quit is requested before the report, so the layer still
        // ends when the report opens a box of its own.
        done(0);
        reportaExcecao(std::current_exception());
        return;
    }
    done(result);
}

void TFrmFundo::done(int result)
{
    result_ = result;
    // loop_ is set only while exec runs; outside it, done just stores the result.
    if (loop_)
        loop_->quit();
}

int MostraModal(QDialog* dialogo)
{
    const int nivel = TFrmFundo::camadaLivre();
    // Level 0 means all five layers are in use. A null dialog also returns 0 without creating a
    // layer.
    if (nivel == 0 || !dialogo)
        return 0;
    // fundo is destroyed on return, which frees its level and removes its event filter.
    TFrmFundo fundo(nivel, dialogo);
    return fundo.exec();
}
