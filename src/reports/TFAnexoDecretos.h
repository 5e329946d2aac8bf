#pragma once

#include "core/db/DataSet.h"

#include <QDate>
#include <QList>
#include <QString>

class Tdm;

// Annex VIII, "Emissão dos Decretos": one page per budget-credit decree of a period,
// with the allocations it supplements, the resources that cover them and the
// allocations it annuls. When the installation's own entity is not the executive
// (TABEMPRESA.TIPO other than 1) the acts are ordinances (portarias) and say so.
class TFAnexoDecretos {
public:
    static const QString kNenhumDecreto;   // the warning for a period without decrees

    struct Decreto {
        int numdec = 0;
        QDate dtlan;
        QString lei;
        QString tipoCredito;     // " suplementar ", " extraordinário " or " especial "
        qint64 valor = 0;        // cents: the decree's lines with VALOR greater than zero
        db::DataSet suplementadas;
        db::DataSet anuladas;
        db::DataSet totaisPorTipo;   // IE, TOTAL of the lines that are not supplements (IE <> 1)
    };

    // Reads the document kind, CID, PREN and PRE of CADCLI and every decree dated from
    // `dtIni` to `dtFim` (whatever its entity), in decree order.
    TFAnexoDecretos(Tdm& dm, const QDate& dtIni, const QDate& dtFim);

    bool portaria() const { return portaria_; }
    const QList<Decreto>& decretos() const { return decretos_; }

    // The texts of a decree's page, top to bottom.
    QString titulo(const Decreto& d) const;
    static QString ementa(const Decreto& d);
    QString preambulo() const;
    static QString artigo1(const Decreto& d);
    static QString artigo2();
    QString artigo3() const;
    QString localData(const Decreto& d) const;
    const QString& prefeito() const { return pren_; }
    const QString& cargo() const { return pre_; }

    // "R$" and the amount as "###,###,##0.00" right-aligned in 17 characters.
    static QString importancia(qint64 centavos);

private:
    bool portaria_ = false;
    QString cid_, pren_, pre_;
    QList<Decreto> decretos_;
};
