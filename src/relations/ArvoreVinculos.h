#pragma once

#include "core/db/DataSet.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The tree of groups and application linkages of "Pesquisa de Vínculos": every linkage
// of VINCODIGO (or only those used by a revenue ficha, an expense ficha or a bank
// account), under a node per group. The list behind it (cdsLocVinculo) has a current
// row, which is what the caller reads after the choice.
class ArvoreVinculos {
public:
    struct Vinculo {
        QString texto;       // VINGRUPO + " " + VINCODIGO + 3 blanks + VINCODIGONOME
        QString vingrupo;
        QString vincodigo;
    };
    struct Grupo {
        QString texto;       // VINGRUPO + 3 blanks + VINGRUPONOME
        QList<Vinculo> vinculos;
    };

    explicit ArvoreVinculos(db::Connection& conexao);

    // Reopens the list and builds the tree (CARREGA).
    QList<Grupo> carrega(bool soUsados);

    db::DataSet& lista() { return lista_; }
    int linhaAtual() const { return linhaAtual_; }
    // Makes the linkage the current row of the list (PEGA); false when it is not there.
    bool pega(const QString& vingrupo, const QString& vincodigo);
    QString VINGRUPO() const;
    QString VINCODIGO() const;

    static QString mensagemSemSelecao();

private:
    db::Connection& conexao_;
    db::DataSet lista_;
    int linhaAtual_ = -1;
};
