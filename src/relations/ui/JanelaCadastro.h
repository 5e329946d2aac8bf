#pragma once

#include "JanelaRelacao.h"
#include "relations/CadastroRegistro.h"
#include "widgets/DataSetModel.h"

class QDateEdit;
class QHBoxLayout;

class GradeDados;
class QGridLayout;
class QPushButton;

// What the two registry windows share: the editing area of one row above the list of all
// rows, "&Inserir", "&Alterar", "&Excluir" above the list and "&Ok", "&Cancelar",
// "&Voltar" below it, in browse or edit state. The editors are plain widgets copied from
// and to the edited row; Enter and arrow down move to the next control, arrow up back.
class JanelaCadastro : public JanelaRelacao {
    Q_OBJECT
public:
    void FormShow() override;
    void BitInserirClick();
    void BitAlterarClick();
    void BitExcluirClick();
    virtual void BitOkClick();
    void BitCancelarClick();
    void DBGrid1DblClick();

    bool emEdicao() const { return editando_; }
    GradeDados* DBGrid1() const { return grade_; }
    QPushButton* BitInserir() const { return BitInserir_; }
    QPushButton* BitAlterar() const { return BitAlterar_; }
    QPushButton* BitExcluir() const { return BitExcluir_; }
    QPushButton* BitOk() const { return BitOk_; }
    QPushButton* BitCancelar() const { return BitCancelar_; }

protected:
    JanelaCadastro(CadastroRegistro& cadastro, const QString& titulo, QList<DataSetModel::Coluna> colunas,
                   QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // The editing area, to be filled by the window; editors added with adicionaEditor.
    QGridLayout* editores() const { return editores_; }
    void adicionaEditor(QWidget* editor, const QString& rotulo, int linha, int coluna, int largura = 1);
    QHBoxLayout* botoesLista() const { return botoesLista_; }
    // The list column that takes the width left over (the second one by default).
    void setColunaLarga(int coluna) { colunaLarga_ = coluna; }

    // The edited row into the editors and back; posta() puts the row into the data set.
    virtual void mostraLinha() = 0;
    virtual void posta() = 0;
    // "&Ok" goes on only when this holds (the window has told the user why not).
    virtual bool podeSalvar() { return true; }
    // Saves the pending change reporting a refusal or an error; true when saved.
    bool salva();
    void modoConsulta();
    void modoEdicao();
    void reabreLista();
    // A Yes/No question ("ROZ-ID", question icon, application modal); true for Yes.
    static bool pergunta(const QString& texto);
    void reportaRecusa(const CadastroRegistro::Recusa& recusa);
    // The translated database message of an error, for a box of the window.
    static QString motivo(std::exception_ptr erro);

    // Editor values of the edited row (blank for none) and back; a field is written
    // only when its value changes, so an untouched row has nothing pending.
    QString texto(const QString& campo) const;
    QVariant valor(const QString& campo) const;
    void defineCampo(const QString& campo, const QVariant& valor);
    // A date editor with a calendar button; its blank value is its minimum.
    QDateEdit* editorData(const QString& nome);
    static void mostraData(QDateEdit* editor, const QVariant& data);
    static QVariant dataDe(const QDateEdit* editor);

    CadastroRegistro& cadastro_;
    QWidget* primeiroEditor_ = nullptr;

private:
    bool editando_ = false;
    int colunaLarga_ = 1;
    QList<DataSetModel::Coluna> colunas_;
    DataSetModel* modelo_;
    GradeDados* grade_;
    QGridLayout* editores_;
    QHBoxLayout* botoesLista_;
    QPushButton* BitInserir_;
    QPushButton* BitAlterar_;
    QPushButton* BitExcluir_;
    QPushButton* BitOk_;
    QPushButton* BitCancelar_;
    QPushButton* btnVoltar_;
};
