#pragma once

#include "relations/RelacaoEntidades.h"

#include "JanelaRelacao.h"

class DataSetModel;
class GradeDados;
class QPushButton;
class QToolButton;
class Tdm;

// "Relacionamento das Entidades Contábeis (VORA - SAGRES)": the SAGRES code of each
// entity, typed into the grid. Every posted row is saved at once; a save the database
// refuses is rolled back, reported and left pending in the grid.
class TFSagreEntidade : public JanelaRelacao {
    Q_OBJECT
public:
    explicit TFSagreEntidade(Tdm& dm, QWidget* parent = nullptr);

    void FormShow() override;
    void btnOKClick();
    void btncancelarClick() { reject(); }
    void spHelpClick();

    RelacaoEntidades& relacao() { return relacao_; }
    GradeDados* DBGrid1() const { return grade_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btncancelar() const { return btncancelar_; }

private:
    void cdsEntidadeAfterPost();
    void salva();

    RelacaoEntidades relacao_;
    bool postando_ = false;
    DataSetModel* modelo_;
    GradeDados* grade_;
    QPushButton* btnOK_;
    QPushButton* btncancelar_;
    QToolButton* spHelp_;
};
