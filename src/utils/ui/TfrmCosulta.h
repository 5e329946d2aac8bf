#pragma once

#include "core/db/DataSet.h"
#include "utils/ConsultaCadastro.h"

#include <QDialog>

class DataSetModel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace db {
class Connection;
}

// "Cosulta ...": lists the rows of the caller's statement and narrows them to those
// whose key column contains the text of the search box. "&OK" closes with Accepted
// and the chosen row current; "&Cancela" with Rejected.
class TfrmCosulta : public QDialog {
    Q_OBJECT
public:
    TfrmCosulta(db::Connection& conexao, ConsultaCadastro consulta, QWidget* parent = nullptr);

    // The key column of the current row; empty when there is none.
    QString chaveEscolhida() const;

    QLineEdit* ED() const { return ed_; }
    QPushButton* btnPesquisar() const { return btnPesquisar_; }
    QTableView* DBGrid1() const { return grid_; }
    QPushButton* btnOK() const { return btnOk_; }
    QPushButton* btnCancela() const { return btnCancela_; }
    const db::DataSet& resultado() const { return resultado_; }

public slots:
    void btnPesquisarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mostra(db::DataSet dados);

    db::Connection& conexao_;
    ConsultaCadastro consulta_;
    db::DataSet resultado_;
    DataSetModel* model_;
    QLineEdit* ed_;
    QPushButton* btnPesquisar_;
    QTableView* grid_;
    QPushButton* btnOk_;
    QPushButton* btnCancela_;
};
