#pragma once

#include "core/db/DataSet.h"
#include "widgets/DataSetModel.h"

#include <QDialog>

class GradeDados;
class QLabel;
class QLineEdit;
class QPushButton;

// The layout, keys and help message shared by the code pick-lists ("LISTA"): a title
// band, a code and a description filter box with "Pesquisa", the grid of CODIGO and
// DESCRICAO, the status line naming the VORA item being related, "&OK" and "&Voltar".
// A double click or Enter in the grid chooses the current row; Esc is "&Voltar"; Enter
// in a filter box and "Pesquisa" load and filter the list again; arrow down in the
// description box goes to the grid. There is no title-bar close box.
class TFListaBase : public QDialog {
    Q_OBJECT
public:
    void setTitulo(const QString& titulo);
    void setStatus(const QString& status);
    void setCodigo(const QString& codigo, bool habilitado = true);

    // CODIGO of the current row; empty when the list is empty.
    QString CODIGO() const;
    bool vazia() const { return lista_.rowCount() == 0; }
    void btnPesquisaClick();
    void btnAjudaClick();
    // A new row typed into the grid; refused beyond maximoLinhas().
    bool adicionaLinha();

    db::DataSet& lista() { return lista_; }
    GradeDados* DBGrid1() const { return grade_; }
    QLineEdit* edCodigo() const { return edCodigo_; }
    QLineEdit* edDescricao() const { return edDescricao_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }

protected:
    explicit TFListaBase(QString pastaReferencia, QWidget* parent);

    // Loads the list from the reference folder and filters it; false when there is no
    // list to show (the subclass has told the user why).
    virtual bool carrega() = 0;
    // After a load, the box that takes the focus.
    virtual QWidget* focoAposCarga() const;
    // Whether cells of the grid can be typed into.
    virtual bool editavel() const { return false; }
    // Most rows the list takes when the user types new ones; 0: none can be added.
    virtual int maximoLinhas() const { return 0; }
    // The grid's columns.
    virtual QList<DataSetModel::Coluna> colunas() const;
    // The row the list is positioned on after a load.
    virtual int linhaAposCarga() { return 0; }

    void mostraLista();
    const QString& pastaReferencia() const { return pastaReferencia_; }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    db::DataSet lista_;

private:
    QString pastaReferencia_;
    DataSetModel* modelo_;
    GradeDados* grade_;
    QLabel* pnlTitulo_;
    QLabel* pnlStatus_;
    QLineEdit* edCodigo_;
    QLineEdit* edDescricao_;
    QPushButton* btnOK_;
    QPushButton* btnVoltar_;
};
