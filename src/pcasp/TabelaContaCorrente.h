#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>

// The current-account compositions of one chart of accounts: per current-account
// type, the SQL fragment of each mode the chart has — "G" (the key as one
// expression), "S" (select list of the key columns) and "A" (the key column names as
// a QStringList). Fragments refer to CONDIA_TCE, CONPLA_TCE (inner join on BALCO),
// TABUNIDADE (left join on CODLO) and VINCODIGO (left join on VINGRUPO, VINCODIGO).
class TabelaContaCorrente {
public:
    // Entries of one type, keyed by mode.
    using Linha = QHash<QString, QVariant>;

    // The table of the chart in force. Charts of other states that this system does
    // not export for (AM, MG, RO, MT, PA, AC, PI, RR, PE, BA, PR) have an empty table;
    // a chart not listed at all gets the default table.
    static const TabelaContaCorrente& doPlano(const QString& ufPlano, const QString& exercicio);

    static const TabelaContaCorrente& PB();
    // The standard chart; type 8 gains the act columns from 2014 on.
    static const TabelaContaCorrente& SP(bool aPartirDe2014);
    static const TabelaContaCorrente& Padrao();
    static const TabelaContaCorrente& Vazia();

    // The entry of the type and mode (modes compare exactly: "g" is not "G"); an
    // invalid QVariant when the chart has no such type or the type no such mode.
    QVariant entrada(int tipo, const QString& modo) const;

private:
    TabelaContaCorrente() = default;

    std::map<int, Linha> linhas_;
    std::optional<Linha> linhaUnica_;   // one row serving every type
};
