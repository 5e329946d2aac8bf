#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Value;
class Transaction;
} // namespace db

// The accounting statements as the export first ran them, one step at a time: the
// numbering of the month's journal line by line (one generator call per entry, one
// update per line), the journal file's statement read twice, and the accounting-entries
// statement as eleven branches joined by UNION. They are the reference the set-wise statements of the export are checked
// against.
namespace ReferenciaContabil {

// Renumbers the lines of the period as the export did line by line, in one transaction.
qint64 numera(db::Connection& conexao, const QString& sDtIni, const QString& sDtFim);

// The UNION of the eleven branches, one per current-account type.
QString consultaLancamentos(const QStringList& composicoes, const QString& condicoes);

// The financial journal file's statement as two DISTINCT statements, entries of kind 2
// and the others, joined by UNION ALL. `periodo` and `filtro` over the alias A.
QString consultaDiario(const QString& periodo, const QString& filtro, bool dezembro);

// The WHERE conditions of the accounting-entries statement over CONDIA_TCE.
QString condicoes(const QString& sDtIni, const QString& sDtFim, bool dezembro, const QString& filtro);

// SEQUENCIA -> SEQ_SAGRES of every journal line (nullopt for NULL).
QMap<qint64, std::optional<qint64>> numeros(db::Connection& conexao);

// The current value of GEN_CONPLA_SAGRES_ID.
qint64 gerador(db::Connection& conexao);

// A row's columns as texts ("<null>").
QStringList textos(const std::vector<db::Value>& valores);

// Every row of a statement, in result order, each as its columns' texts.
QList<QStringList> linhas(db::Transaction& tr, const QString& sql, const QVariantList& params = {});

} // namespace ReferenciaContabil
