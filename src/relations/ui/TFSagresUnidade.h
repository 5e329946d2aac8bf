#pragma once

#include "relations/RelacaoUnidades.h"

#include "JanelaRelacao.h"

class DataSetModel;
class GradeDados;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tdm;

// "Relacionamento das Unidades Orçamentárias (VORA - SAGRES)": the SAGRES data of the
// budget units in use. A double click (or Enter) on a row enters edit state; "&Salvar"
// saves every pending change, "&Cancelar" (or Esc while editing) discards them.
class TFSagresUnidade : public JanelaRelacao {
    Q_OBJECT
public:
    explicit TFSagresUnidade(Tdm& dm, QWidget* parent = nullptr);

    void FormShow() override;
    void DBGrid1DblClick();
    void BitOkClick();
    void BitCancelarClick();
    void btncancelarClick() { reject(); }

    bool emEdicao() const { return editando_; }
    RelacaoUnidades& relacao() { return relacao_; }
    GradeDados* DBGrid1() const { return grade_; }
    QLineEdit* edCodSagres() const { return edCodSagres_; }
    QComboBox* cboTipo() const { return cboTipo_; }
    QLineEdit* edNome() const { return edNome_; }
    QLineEdit* edCpf() const { return edCpf_; }
    QComboBox* cboAto() const { return cboAto_; }
    QPushButton* BitOk() const { return BitOk_; }
    QPushButton* BitCancelar() const { return BitCancelar_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void mostraLinha(int row);
    void postaEditores();
    void modoConsulta();
    void modoEdicao();

    Tdm& dm_;
    RelacaoUnidades relacao_;
    bool editando_ = false;
    int linhaEditores_ = -1;
    DataSetModel* modelo_;
    GradeDados* grade_;
    QLabel* lblCodlo_;
    QLabel* lblNome_;
    QLineEdit* edCodSagres_;
    QComboBox* cboTipo_;
    QLineEdit* edNome_;
    QLineEdit* edCpf_;
    QComboBox* cboAto_;
    QPushButton* BitOk_;
    QPushButton* BitCancelar_;
    QPushButton* btnVoltar_;
};
