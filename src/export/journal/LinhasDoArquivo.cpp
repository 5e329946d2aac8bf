/*
 * Serves one file's statement rows, either from a query started in the background or from one run
 * in `tr`; next() copies each row into `linha_`, which operator[] and value() read.
 */
#include "LinhasDoArquivo.h"

#include "core/db/DbError.h"
#include "core/db/Transaction.h"

LinhasDoArquivo::LinhasDoArquivo(std::unique_ptr<db::BackgroundQuery> antecipada, db::Transaction& tr,
                                 const QString& sql)
    : antecipada_(std::move(antecipada))
{
    // A background query of another text, or one whose attachment did not open, is dropped, so the
    // rows come from `tr` instead.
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
    linha_ = rs_.values();
    return true;
}

const db::Value& LinhasDoArquivo::value(const char* nome) const
{
    const QLatin1StringView procurado(nome);
    const int i = antecipada_ ? antecipada_->columnIndex(procurado) : rs_.columnIndex(procurado);
    // The index is also checked against the copied row, so a name is only found once next() has
    // returned a row.
    if (i < 0 || std::size_t(i) >= linha_.size())
        throw db::DbError(QStringLiteral("Field '%1' not found").arg(procurado));
    return linha_[std::size_t(i)];
}
