#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;
class Tdm;

// "Pesquisa de Empresas": every entity of TABEMPRESA by name, to pick one. "&Ok" (the
// default button) or a double click closes with Accepted and the chosen row current;
// "&Voltar" or Esc closes with Rejected. The caller then reads EMPRESA, NOME and
// CODAUDESP of the current row.
class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(Tdm& dm, QWidget* parent = nullptr);

    // The list is read when the dialog is first shown; abre() reads it at once.
    void abre();

    QString EMPRESA() const;
    QString NOME() const;
    QString CODAUDESP() const;

    QTableWidget* DBGrid1() const { return grid_; }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString valor(int column) const;

    Tdm& dm_;
    bool aberto_ = false;
    QTableWidget* grid_;
    QPushButton* btnOk_;
    QPushButton* btnVoltar_;
};
