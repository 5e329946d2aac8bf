#pragma once

#include "relations/RelacaoCategorias.h"

#include "JanelaRelacao.h"

class DataSetModel;
class GradeDados;
class TFListaCATEC;
class Tdm;

// "Relacionamento das Categorias Econômicas - SAGRES": the SAGRES category and
// sub-element of every economic category used by commitments, typed (with the mask
// 0.0.00.00.00), picked with F2 or a double click from TFListaCATEC, or classified
// automatically; pending until "&Salvar". "Cancelar" (or Esc) drops the changes.
class TFrmRelacionarCATEC : public JanelaRelacao {
    Q_OBJECT
public:
    explicit TFrmRelacionarCATEC(Tdm& dm, QWidget* parent = nullptr);

    void FormShow() override;
    void DBGrid1KeyDown();   // F2 or double click
    void BitClassificarClick();
    void btnOKClick();
    void LimparCategoriaClick();

    // The pick-list opened for a row, before it is shown (tests answer it).
    TFListaCATEC* criaLista(int row);

    RelacaoCategorias& relacao() { return relacao_; }
    GradeDados* DBGrid1() const { return grade_; }

private:
    void mostraLista(int row);
    void codigoDigitado(int row);

    Tdm& dm_;
    RelacaoCategorias relacao_;
    DataSetModel* modelo_;
    GradeDados* grade_;
};
