#pragma once

#include "utils/ContasCorrentes.h"

#include <QDialog>

class DataSetModel;
class QComboBox;
class QDateEdit;
class QPushButton;
class GradeDados;
class QToolButton;
class Tdm;

// "Acerta Conta Corrente para Exportar para o  SAGRES": the bank accounts of one
// entity (or of all) with the date from which each is sent to SAGRES, edited in the
// grid or all at once, and saved together.
class TfrmContaCorrentePI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(Tdm& dm, QWidget* parent = nullptr);

    ContasCorrentes& contas() { return contas_; }
    QComboBox* cboEnt() const { return cboEnt_; }
    QDateEdit* EvDateEdit1() const { return evDateEdit1_; }
    GradeDados* DBGrid1() const { return grid_; }
    QPushButton* BitAplicar() const { return bitAplicar_; }
    QPushButton* BitAlterar() const { return bitAlterar_; }
    QPushButton* btnOK() const { return btnOk_; }
    QPushButton* btncancelar() const { return btnCancelar_; }

    void FormShow();
    void BitAplicarClick();
    void BitAlterarClick();
    void btnOKClick();
    void btncancelarClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void carrega(qint64 empresa);

    Tdm& dm_;
    ContasCorrentes contas_;
    DataSetModel* model_;
    QComboBox* cboEnt_;
    QDateEdit* evDateEdit1_;
    GradeDados* grid_;
    QPushButton* bitAplicar_;
    QPushButton* bitAlterar_;
    QPushButton* btnOk_;
    QPushButton* btnCancelar_;
};
