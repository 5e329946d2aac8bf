/*
 * Loads DESCON accounts into cdsConta_, where the grid and alteraTodas edit them as pending
 * changes. salva() writes them through one db::Transaction keyed on CONTA. On a database error the
 * transaction is rolled back but the list keeps the changes. The error is then turned into a
 * message through classificaErro and AppException.
 */
#include "ContasCorrentes.h"

#include "core/db/QueryDataSet.h"
#include "core/db/Transaction.h"
#include "session/Tdm.h"
#include "session/TrataErros.h"

ContasCorrentes::ContasCorrentes(Tdm& dm)
    : dm_(dm)
{
    // The name is copied onto each data set that carrega() builds, since the move-assignment there
    // replaces the whole object.
    cdsConta_.setName(QStringLiteral("cdsConta"));
}

QList<ContasCorrentes::Entidade> ContasCorrentes::entidades()
{
    dm_.refreshEntidades();
    // Code 0 comes first, and carrega() treats it as every entity. Codes are padded, so 1 gives
    // "01 - " plus the trimmed name.
    QList<Entidade> lista{{0, QStringLiteral("00 - CONSOLIDADO")}};
    const db::DataSet& empresas = dm_.CdsEntidade();
    for (int row = 0; row < empresas.rowCount(); ++row) {
        const qint64 codigo = empresas.value(row, QStringLiteral("EMPRESA")).toLongLong();
        lista.append({codigo, QStringLiteral("%1 - %2")
                                  .arg(codigo, 2, 10, QLatin1Char('0'))
                                  .arg(empresas.value(row, QStringLiteral("NOME")).toString().trimmed())});
    }
    return lista;
}

void ContasCorrentes::carrega(qint64 empresa)
{
    QString sql = QStringLiteral("SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, "
                                 "E.NOME FROM DESCON C INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA ");
    QVariantList params;
    if (empresa > 0) {
        sql += QStringLiteral(" WHERE C.EMPRESA=? ");
        params << empresa;
    }
    sql += QStringLiteral(" order by C.CONTA");
    db::DataSet contas = db::queryDataSet(dm_.Conexao(), sql, params);
    contas.setName(cdsConta_.name());
    // NOME comes from the joined TABEMPRESA, so applyUpdates must not write it to DESCON.
    contas.setFieldUpdatable(QStringLiteral("NOME"), false);
    for (const char* campo : {"CONTA", "BANCO", "BALCO"})
        contas.setFieldRequired(QString::fromLatin1(campo), true);
    cdsConta_ = std::move(contas);
}

bool ContasCorrentes::alteraTodas(const QDate& data)
{
    if (!data.isValid())
        return false;
    // Rows keep their place: the list has no index on the date.
    for (int row = 0; row < cdsConta_.rowCount(); ++row)
        cdsConta_.setValue(row, QStringLiteral("DT_INSERIR"), data);
    return true;
}

std::optional<UserMessage> ContasCorrentes::salva()
{
    db::Transaction tr(dm_.Conexao());
    try {
        if (cdsConta_.hasPendingChanges())
            cdsConta_.applyUpdates(tr, QStringLiteral("DESCON"), {QStringLiteral("CONTA")});
        tr.commit();
    } catch (...) {
        tr.rollback();
        const ErrorInfo erro = classificaErro(std::current_exception());
        const ErroTraduzido traduzido = AppException(erro, DadosFornecedor::atual(dm_.voraIni(), dm_.separator()));
        return traduzido.message.value_or(
            UserMessage{QStringLiteral("Erro"), QStringLiteral("Ocorreram Problemas...\r") + erro.message,
                        UserMessage::Icon::Error});
    }
    // Changes are merged only after a commit, so a failed save leaves them pending to be corrected
    // and saved again.
    cdsConta_.mergeChangeLog();
    return std::nullopt;
}
