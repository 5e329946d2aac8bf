#pragma once

#include "core/db/Value.h"

#include <QHash>
#include <QStringList>

class ExportRun;

// What was paid in the month for each liquidation of a commitment, per budget unit
// and entity, whatever the account or cheque: the paid value of every record of
// Pagamentos.txt. One grouped statement over the month replaces a query per payment
// row; a row is then looked up by the same four values the per-row query compared.
class TotaisPagamentos {
public:
    // Runs the grouped statement in the run's reading transaction, with the month and
    // the entity restriction of the run bound as parameters.
    explicit TotaisPagamentos(ExportRun& run);

    // The month's total for these values of a payment row; 0 when nothing matches.
    // A null value matches nothing, as it never equals anything in SQL.
    double total(const db::Value& unidade, const db::Value& nempg, const db::Value& numsub,
                 const db::Value& empresa) const;

    // FROM and joins of the payment rows, which the totals read the same way.
    static QString origem();

private:
    QHash<QStringList, double> totais_;
};
