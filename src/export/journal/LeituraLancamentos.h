#pragma once

#include "core/db/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class Transaction;
}

// The rows of the accounting entries' statement (ConsultaLancamentos::sql), made by the
// program from one plain read of the month's journal lines in entry order: the four
// small tables are joined in memory, the current account composed and the lines of each
// entry summed and ordered as the statement's GROUP BY does. The server only reads and
// sorts; joining, composing and grouping in the statement cost it several times more.
//
// The program reproduces the server only where it knows its rules: compositions made of
// what ComposicaoContaCorrente reads, texts of single-byte character sets in binary
// order (no other collation on the four tables), integers, exact amounts of at most two
// decimals or floating-point amounts. Anything else, and the statement itself runs.
class LeituraLancamentos {
public:
    using Linha = std::vector<db::Value>;
    // Takes one row (ConsultaLancamentos::Coluna positions), which it may move out; false
    // when no more are wanted.
    using Destino = std::function<bool(Linha&)>;
    enum class Caminho { Programa, Consulta };

    // `composicoes` as ConsultaLancamentos::sql takes them; `condicoes` the conditions on
    // the journal lines and `filtro` the entity filter (" AND ..." over CONDIA_TCE and
    // TABEMPRESA as E, or empty), which ConsultaLancamentos::sql takes together.
    LeituraLancamentos(QStringList composicoes, QString condicoes, QString filtro);

    const QString& sql() const { return sql_; }
    // Hands every row over, in the statement's order; says which way they were made.
    Caminho le(db::Transaction& tr, const Destino& destino) const;

private:
    struct Programa;

    Caminho consulta(db::Transaction& tr, const Destino& destino) const;

    QStringList composicoes_;
    QString condicoes_;
    QString filtro_;
    QString sql_;
};
