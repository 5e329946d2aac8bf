/*
 * Registers expense authorisers in TCEPB_ORDENADOR on top of the generic single-row registry,
 * keyed by CODIGO (the CPF) and UNIDADE (the entity). The entity's name is joined from TABEMPRESA
 * as the read-only DESCRICAO. procuraEntidade and defineEntidade fill in the entity of the row
 * being edited. cadastraParaTodas repeats the base class's open-insert-save cycle once per entity,
 * and excluiTodos empties the table and rereads the list.
 */
#include "CadastroOrdenador.h"

#include "core/db/Transaction.h"

namespace {

// The row query adds a filter on both keys, in the order of the key list; the list query runs
// unfiltered. The left join keeps authorisers whose unit has no TABEMPRESA row, with a null
// DESCRICAO.
const QString kSelecao = QStringLiteral(
    "select O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, O.DTPRESTACAO from TCEPB_ORDENADOR O "
    "left join TABEMPRESA E on E.EMPRESA = O.UNIDADE");

} // namespace

CadastroOrdenador::CadastroOrdenador(db::Connection& conexao)
    : CadastroRegistro(conexao, {QStringLiteral("cdsORDENADOR"),
                                 QStringLiteral("TCEPB_ORDENADOR"),
                                 {QStringLiteral("CODIGO"), QStringLiteral("UNIDADE")},
                                 kSelecao + QStringLiteral(" where O.CODIGO = ? and O.UNIDADE = ?"),
                                 kSelecao,
                                 {QStringLiteral("DESCRICAO")}}),
      conexao_(conexao)
{
}

std::optional<CadastroOrdenador::Entidade> CadastroOrdenador::procuraEntidade(const QString& texto)
{
    bool numero = false;
    // Surrounding blanks are ignored, so " 12 " gives 12; text such as "12a", or empty text,
    // returns none without touching the database.
    const int codigo = texto.trimmed().toInt(&numero);
    if (!numero)
        return std::nullopt;
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("SELECT DISTINCT   TABEMPRESA.EMPRESA AS CODLO,   TABEMPRESA.NOME "
                                               "FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = ?"),
                                {codigo});
    std::optional<Entidade> entidade;
    // Only the first matching row is used; no row leaves the result empty.
    if (rs.next())
        entidade = Entidade{rs.value(0).asString(), rs.value(1).asString()};
    tr.commit();
    return entidade;
}

void CadastroOrdenador::defineEntidade(const std::optional<Entidade>& entidade)
{
    // Does nothing when no row is loaded.
    if (!temLinha())
        return;
    // Writes row 0 of the edited data set, which holds the single loaded or inserted row.
    linha().setValue(0, QStringLiteral("UNIDADE"), entidade ? QVariant(entidade->codigo) : QVariant());
    linha().setValue(0, QStringLiteral("DESCRICAO"), entidade ? QVariant(entidade->nome) : QVariant());
}

std::optional<QString> CadastroOrdenador::faltaParaTodas(const QString& cpf, const QString& nome)
{
    // The CPF is checked before the name, so when both are blank only the CPF message is returned.
    if (cpf.trimmed().isEmpty())
        return QStringLiteral("Preencha o CPF do Ordenador Antes de Continuar!, Operação Cancelada.");
    if (nome.trimmed().isEmpty())
        return QStringLiteral("Preencha o Nome do Ordenador Antes de Continuar!, Operação Cancelada.");
    return std::nullopt;
}

CadastroOrdenador::ResultadoTodas CadastroOrdenador::cadastraParaTodas(const QString& cpf, const QString& nome,
                                                                       const QDate& data)
{
    ResultadoTodas resultado;
    try {
        QStringList entidades;
        QStringList jaTinham;
        {
            // Entities and the units that already have the CPF are read in one read-only
            // transaction, before any insert, so the saves below do not change jaTinham.
            db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
            db::ResultSet rs = tr.query(QStringLiteral("SELECT DISTINCT   TABEMPRESA.EMPRESA AS CODLO,   "
                                                       "TABEMPRESA.NOME FROM TABEMPRESA ORDER BY 1"));
            while (rs.next())
                entidades.append(rs.value(0).asString());
            // TRIM on UNIDADE and the trimmed CPF let blank-padded values compare as plain text.
            db::ResultSet existentes = tr.query(
                QStringLiteral("SELECT TRIM(UNIDADE) FROM TCEPB_ORDENADOR WHERE CODIGO = ?"), {cpf.trimmed()});
            while (existentes.next())
                jaTinham.append(existentes.value(0).asString());
            tr.commit();
        }
        for (const QString& entidade : entidades) {
            // Set before the work, so it names the entity where an exception stopped the loop.
            resultado.entidade = entidade;
            // For example, with entities 1, 2 and 3 and the CPF already under 2: rows are inserted
            // for 1 and 3, and 2 is listed in jaTinham.
            if (jaTinham.contains(entidade)) {
                resultado.jaTinham.append(entidade);
                continue;
            }
            // abreLinha with no key loads no row, so insere's row is the only one and salva writes
            // just it, in its own transaction.
            abreLinha();
            const int row = insere();
            linha().setValue(row, QStringLiteral("CODIGO"), textoOuNulo(cpf));
            linha().setValue(row, QStringLiteral("UNIDADE"), entidade);
            linha().setValue(row, QStringLiteral("NOME"), textoOuNulo(nome));
            linha().setValue(row, QStringLiteral("DTPRESTACAO"), data.isValid() ? QVariant(data) : QVariant());
            salva();
            resultado.cadastradas.append(entidade);
        }
        // Cleared only when every entity was handled, so a non-empty entidade after an error marks
        // where the run stopped.
        resultado.entidade.clear();
    } catch (const Recusa& recusa) {
        resultado.erro = recusa.causa();
    } catch (...) {
        resultado.erro = std::current_exception();
    }
    return resultado;
}

void CadastroOrdenador::excluiTodos()
{
    // The transaction is started explicitly and rolled back on any failure before rethrowing, so
    // the list is reread only after a successful delete.
    db::Transaction tr(conexao_);
    try {
        tr.start();
        tr.execute(QStringLiteral("DELETE FROM TCEPB_ORDENADOR"));
        tr.commit();
    } catch (...) {
        tr.rollback();
        throw;
    }
    abreLista();
}
