#pragma once

#include "JanelaCadastro.h"
#include "relations/CadastroOrdenador.h"

class QLabel;
class QLineEdit;
class QToolButton;
class Tdm;

// "Cadastro de Ordenador de Despesa": the expense authorisers of each entity, with the
// registration of one authoriser for every entity and the deletion of the whole list.
class TFrmAgPoliticoOrdenador : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoOrdenador(Tdm& dm, QWidget* parent = nullptr);

    void DBEdit2Exit();
    void btnPasta1Click();
    void btnPasta2Click();
    void btnExcluirTodosClick();

    CadastroOrdenador& cadastro() { return ordenadores_; }
    QLineEdit* edCpf() const { return edCpf_; }
    QLineEdit* edEntidade() const { return edEntidade_; }
    QLabel* lblEntidade() const { return lblEntidade_; }
    QLineEdit* edNome() const { return edNome_; }
    QDateEdit* edData() const { return edData_; }
    QToolButton* btnPasta1() const { return btnPasta1_; }
    QPushButton* btnPasta2() const { return btnPasta2_; }
    QPushButton* btnExcluirTodos() const { return btnExcluirTodos_; }

protected:
    void mostraLinha() override;
    void posta() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The entity found or chosen (none: not found, search cancelled) into the edited row.
    void mostraEntidade(const std::optional<CadastroOrdenador::Entidade>& entidade);

    Tdm& dm_;
    CadastroOrdenador ordenadores_;
    QLineEdit* edCpf_;
    QLineEdit* edEntidade_;
    QToolButton* btnPasta1_;
    QLabel* lblEntidade_;
    QLineEdit* edNome_;
    QDateEdit* edData_;
    QPushButton* btnPasta2_;
    QPushButton* btnExcluirTodos_;
};
