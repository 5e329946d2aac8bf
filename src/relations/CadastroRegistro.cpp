/*
 * Implements the list-and-row editor described by a Definicao. abreLista and abreLinha each copy
 * one query's result into a data set through a short read-only transaction. Edits go into the row
 * data set, and salva and exclui pass its pending changes to salvaPendentes, wrapping any failure
 * in Recusa and rereading the list after success. The list and the edited row are separate data
 * sets.
 */
#include "CadastroRegistro.h"

#include "SalvaPendentes.h"
#include "core/db/Transaction.h"

namespace {

db::DataSet leia(db::Connection& conexao, const QString& sql, const QVariantList& params)
{
    db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(sql, params);
    db::DataSet ds = db::DataSet::fromQuery(rs);
    tr.commit();
    return ds;
}

} // namespace

CadastroRegistro::CadastroRegistro(db::Connection& conexao, Definicao definicao)
    : conexao_(conexao), definicao_(std::move(definicao))
{
}

void CadastroRegistro::abreLista()
{
    lista_ = leia(conexao_, definicao_.selecaoLista, {});
}

void CadastroRegistro::abreLinha(const QVariantList& chave)
{
    QVariantList params = chave;
    // Missing key values are padded with nulls so the query gets one parameter per `?`. Since an
    // SQL comparison with null never matches, an empty key yields an empty set, ready for insere.
    while (params.size() < definicao_.chaves.size())
        params.append(QVariant());
    db::DataSet ds = leia(conexao_, definicao_.selecaoLinha, params);
    ds.setName(definicao_.nomeLinha);
    // Key fields become required, so salva's checkRequired throws before anything is written when
    // one is empty. The somenteLeitura fields are marked not updatable.
    for (const QString& campo : definicao_.chaves)
        ds.setFieldRequired(campo, true);
    for (const QString& campo : definicao_.somenteLeitura)
        ds.setFieldUpdatable(campo, false);
    linha_ = std::move(ds);
}

QVariantList CadastroRegistro::chaveDaLista(int row) const
{
    QVariantList chave;
    for (const QString& campo : definicao_.chaves)
        chave.append(lista_.value(row, campo));
    return chave;
}

int CadastroRegistro::insere()
{
    return linha_.appendRow();
}

QVariant CadastroRegistro::textoOuNulo(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QString CadastroRegistro::descreveLinha() const
{
    QStringList partes;
    for (const QString& campo : definicao_.chaves) {
        // With no row loaded every key shows as empty, e.g. "CODIGO = , UNIDADE = ".
        const QVariant v = linha_.rowCount() > 0 ? linha_.value(0, campo) : QVariant();
        partes.append(QStringLiteral("%1 = %2").arg(campo, v.toString().trimmed()));
    }
    return partes.join(QStringLiteral(", "));
}

void CadastroRegistro::salva()
{
    // With nothing pending, no transaction runs and the list is not reread.
    if (!linha_.hasPendingChanges())
        return;
    for (int row = 0; row < linha_.rowCount(); ++row)
        linha_.checkRequired(row);
    aplica(descreveLinha(), false);
}

bool CadastroRegistro::exclui()
{
    if (!temLinha())
        return false;
    // The description is taken before deleteRow, while the row's keys can still be read.
    const QString descricao = descreveLinha();
    linha_.deleteRow(0);
    aplica(descricao, true);
    return true;
}

void CadastroRegistro::aplica(const QString& descricao, bool desfazRecusa)
{
    try {
        salvaPendentes(conexao_, linha_, definicao_.tabela, definicao_.chaves);
    } catch (...) {
        // A refused deletion is cancelled so the row comes back; a refused insert or update stays
        // pending.
        if (desfazRecusa)
            linha_.cancelUpdates();
        throw Recusa(descricao, std::current_exception());
    }
    // Reached only after a successful write.
    abreLista();
}
