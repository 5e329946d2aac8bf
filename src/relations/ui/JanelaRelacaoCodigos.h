#pragma once

#include "relations/RelacaoCodigos.h"

#include "JanelaRelacao.h"
#include "widgets/DataSetModel.h"

class GradeDados;
class QLabel;
class TFLista;
class Tdm;

// A window in which each VORA row gets a code of a SAGRES list (RelacaoCodigos), typed
// into the grid or picked with F2 from TFLista, pending until "&Salvar"; "&Voltar" (or
// Esc) drops the pending changes. A save the database refuses is rolled back, reported,
// and the changes stay pending.
class JanelaRelacaoCodigos : public JanelaRelacao {
    Q_OBJECT
public:
    void FormShow() override;
    void DBGrid1KeyDown();   // F2
    void btnOKClick();
    void btncancelarClick();

    // The pick-list opened by F2 for a row, before it is shown (tests answer it).
    TFLista* criaLista(int row);

    RelacaoCodigos& relacao() { return relacao_; }
    GradeDados* DBGrid1() const { return grade_; }
    QLabel* pnlStatus() const { return pnlStatus_; }

protected:
    struct Aparencia {
        QString caption;
        QString faixa;                    // title band
        QList<DataSetModel::Coluna> colunas;
        int tamanhoCodigo = 0;            // most characters the code editor takes; 0: any
        QString topicoAjuda;              // empty: the help button does nothing
    };
    JanelaRelacaoCodigos(Tdm& dm, RelacaoCodigos::Definicao definicao, Aparencia aparencia, QWidget* parent);
    void reject() override;

private:
    void mostraLista();
    void atualizaStatus();

    Tdm& dm_;
    Aparencia aparencia_;
    RelacaoCodigos relacao_;
    DataSetModel* modelo_;
    GradeDados* grade_;
    QLabel* pnlStatus_;
};
