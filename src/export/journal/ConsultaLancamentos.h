#pragma once

#include <QString>
#include <QStringList>

// The statement of the accounting-entries file: the month's journal lines summed per
// entity, entry number, account, document kind, current account, current-account type
// and financial-surplus indicator, in one pass over CONDIA_TCE.
//
// The current-account type of a line comes from its account's ESPECIFIC: "(1)" to
// "(10)" in its first four characters (trimmed), or 0 when ESPECIFIC is null or starts
// with a blank; a line of any other account is left out. The type chooses which
// composition gives the line's current account. Per type this is the statement of eleven
// branches (one per type, joined by UNION) with the same groups, read once instead of
// eleven times; the rows come in the order of that UNION's duplicate elimination.
class ConsultaLancamentos {
public:
    static constexpr int kTipos = 11;   // 0 (none) to 10
    // The columns of the statement, by position.
    enum Coluna { UG, SEQ_SAGRES, BALCO, NDOC_TIPO, CONTACORRENTE, TIPO, ISF, VALOR };

    // `composicoes`: ContaCorrente(i, "G") for i = 0 to 10. `condicoes`: the WHERE
    // conditions over CONDIA_TCE (period, numbered lines, December rule, entity filter).
    static QString sql(const QStringList& composicoes, const QString& condicoes);

private:
    // The type-0 and type-i conditions of the branches, over CONPLA_TCE.
    static QString condicaoTipo(int tipo);
};
