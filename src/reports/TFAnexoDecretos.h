#pragma once

#include "AnexoTCE.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

// Annex VIII, "Emissão dos Decretos": one page per budget-credit decree of the period,
// whatever its entity, with the allocations it supplements, the resources that cover
// them and the allocations it annuls. When the installation's own entity is not the
// executive (TABEMPRESA.TIPO other than 1) the acts are ordinances (portarias) and say so.
class TFAnexoDecretos : public AnexoTCE {
public:
    using AnexoTCE::AnexoTCE;
    static const QString kNenhumDecreto;   // the warning for a period without decrees

    struct Decreto {
        int numdec = 0;
        QDate dtlan;
        QString lei;
        QString tipoCredito = QStringLiteral(" especial ");   // or " suplementar ", " extraordinário "
        qint64 valor = 0;   // cents: the decree's lines with VALOR greater than zero
        std::shared_ptr<const ReportData> suplementadas;
        std::shared_ptr<const ReportData> anuladas;
        std::shared_ptr<const ReportData> totaisPorTipo;   // IE, TOTAL of the lines other than IE 1
    };

    // The report, or kNenhumDecreto when the period has no decree.
    AnexoImpressao Imprime() override;

    // Reads the document kind and every decree of the period with its lines (Imprime
    // does it first).
    void carrega();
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

    // "R$" and the amount as "###,###,##0.00" right-aligned in 17 characters.
    static QString importancia(qint64 centavos);

private:
    Decreto decreto(const db::Value& numdec, const db::Value& dtlan, const db::Value& lei) const;

    bool portaria_ = false;
    QList<Decreto> decretos_;
};
