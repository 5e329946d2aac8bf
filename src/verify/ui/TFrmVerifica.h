#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The verification report of a run that the checks stopped: a read-only memo and
// "Fecha&r" (also Esc). Shown modally by the export window, freed right after.
class TFrmVerifica : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVerifica(const QStringList& report, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1() const { return memo1_; }
    QPushButton* btncancelar() const { return btncancelar_; }

private slots:
    void btncancelarClick();

private:
    QPlainTextEdit* memo1_;
    QPushButton* btncancelar_;
};
