#pragma once

#include <QString>

// The statement of the financial journal file: one row per entry number, entity, date
// and reversal of the period's numbered journal lines that have an account, the entries
// of kind 2 first, then the others (in December without the closing kinds from 32 on),
// each group in the order of its columns.
//
// It reads the period once; the two groups are told apart by the first column (PARTE:
// 0 for kind 2, 1 for the others), which orders them. The rows are those of the two
// separate DISTINCT statements joined by UNION ALL, in the same order.
class ConsultaDiario {
public:
    // `periodo` and `filtro` over the journal alias A (and TABEMPRESA as E): the period
    // condition, and the entity condition starting with " AND " (or empty).
    static QString sql(const QString& periodo, const QString& filtro, bool dezembro);
};
