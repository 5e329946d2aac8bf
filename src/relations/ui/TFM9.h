#pragma once

#include "relations/RelacaoFichas.h"

#include "JanelaRelacao.h"

class DataSetModel;
class GradeDados;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TFListaBase;
class Tdm;

// "Relacionamento das Tabelas" in one of its four modes (budget revenue, extra-budget
// revenue, extra-budget expense, revenue deductions): the SAGRES code (F2 or typed) and
// the export flag of each ficha, pending until "&Salvar". A save the database refuses is
// rolled back, reported, and the edits stay pending. "&Voltar" (or Esc) drops them.
class TFM9 : public JanelaRelacao {
    Q_OBJECT
public:
    using Modo = RelacaoFichas::Modo;

    TFM9(Tdm& dm, Modo modo, QWidget* parent = nullptr);

    void FormShow() override;
    void BitAplicarClick();
    void btnOKClick();
    void btncancelarClick() { reject(); }
    void BitClassificarClick();
    void marcaTodos(bool marcar, bool salvar);
    void teclaF2();
    void spHelpClick();

    // The pick-list opened by F2, before it is shown (tests answer it).
    TFListaBase* criaLista(const RelacaoFichas::Escolha& escolha);

    RelacaoFichas& relacao() { return relacao_; }
    GradeDados* grade() const { return grade_; }
    QComboBox* cboEntidade() const { return cboEntidade_; }
    QLabel* pnlStatus() const { return pnlStatus_; }
    QLabel* lblAviso() const { return lblAviso_; }
    QLabel* pnlTitulo() const { return pnlTitulo_; }
    QTabWidget* paginas() const { return paginas_; }

private:
    void mostraFichas();
    void atualizaStatus(int row);
    // Runs a load or a save and reports a failure; false when it failed.
    bool executa(const std::function<RelacaoFichas::Resultado()>& acao);
    void salvou();

    Tdm& dm_;
    RelacaoFichas relacao_;
    DataSetModel* modelo_;
    GradeDados* grade_;
    QTabWidget* paginas_;
    QComboBox* cboEntidade_;
    QLabel* pnlTitulo_;
    QLabel* pnlStatus_;
    QLabel* lblAviso_;
    QPushButton* btnMarcar_;
    QPushButton* btnDesmarcar_;
};
