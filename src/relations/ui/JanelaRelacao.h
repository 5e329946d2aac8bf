#pragma once

#include <QDialog>

class QLabel;

// What the relationship windows share: FormShow() runs once, when the window is first
// shown, and an error it raises reaches the user through the application's handler; the
// dark title band across the top.
class JanelaRelacao : public QDialog {
    Q_OBJECT
public:
    virtual void FormShow() = 0;

    // The title band, also of the pick-lists.
    static QLabel* faixaTitulo(const QString& texto, QWidget* parent);

protected:
    using QDialog::QDialog;
    void showEvent(QShowEvent* event) override;

private:
    bool mostrada_ = false;
};
