/*
 * Supplies the rows of one statement, from a query already running in the background when it
 * matches, otherwise from a fresh query on `tr`. next() copies each row into linha_, and value()
 * finds a column of that row by name, case-insensitively.
 */
#include "LinhasDoArquivo.h"

#include "core/db/DbError.h"
#include "core/db/Transaction.h"

LinhasDoArquivo::LinhasDoArquivo(std::unique_ptr<db::BackgroundQuery> antecipada, db::Transaction& tr,
                                 const QString& sql)
    : antecipada_(std::move(antecipada))
{
    // A background query for other SQL, or one that failed to open, is dropped.
    if (antecipada_ && (antecipada_->sql() != sql || !antecipada_->opened()))
        antecipada_.reset();
    if (!antecipada_)
        rs_ = tr.query(sql);
}

bool LinhasDoArquivo::next()
{
    if (antecipada_)
        return antecipada_->next(linha_);
    if (!rs_.next())
        return false;
    linha_.resize(rs_.columnCount());
    for (int i = 0; i < rs_.columnCount(); ++i)
        linha_[i] = rs_.value(i);
    return true;
}

const db::Value& LinhasDoArquivo::value(const char* nome) const
{
    if (nomes_.isEmpty())
        nomes_ = antecipada_ ? antecipada_->columnNames() : rs_.columnNames();
    const QLatin1StringView procurado(nome);
    for (qsizetype i = 0; i < nomes_.size() && i < qsizetype(linha_.size()); ++i)
        if (nomes_.at(i).compare(procurado, Qt::CaseInsensitive) == 0)
            return linha_[std::size_t(i)];
    throw db::DbError(QStringLiteral("Field '%1' not found").arg(procurado));
}
