#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

// Answers the modal windows a test provokes: message boxes are recorded and closed
// with OK (a question box with `resposta`); any other modal widget goes to `other` (when set), which must close it.
// Modal windows run their own event loop, so they are watched from a timer.
class ModalAnswerer : public QObject {
public:
    struct Box {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
    };

    std::function<void(QWidget*)> other;
    QMessageBox::StandardButton resposta = QMessageBox::No;

    ModalAnswerer()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start();
    }

    const QList<Box>& boxes() const { return boxes_; }
    QStringList texts() const
    {
        QStringList list;
        for (const Box& box : boxes_)
            list << box.text;
        return list;
    }

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes_.append({box->windowTitle(), box->text(), box->icon()});
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            (ok ? ok : box->button(resposta))->click();
        } else if (other) {
            other(modal);
        }
    }

    QTimer timer_;
    QList<Box> boxes_;
};

// Runs the event loop until `done` holds or a generous limit passes (the checks after
// it then report what is missing).
inline bool processUntil(const std::function<bool()>& done, int limitMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A double click on a cell of an item view as a user makes it: a click, then the
// double click (an item view only reports a double click on the cell it saw pressed).
inline void doubleClickCell(QAbstractItemView* view, const QModelIndex& index)
{
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}
