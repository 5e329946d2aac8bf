// The bank accounts at the end of the month: their reconciliation
// (ConciliacaoBancaria.txt), the opening balances of the year (SaldoInicial.txt,
// January only) and the month's closing balances (SaldoMensal.txt). Reconciliations
// and balances come from the VORA procedure CONCILIA. Accounts under 3111 (cash) have
// no bank account number: the balance files gather them in one total with account
// 000000000000 and the reconciliation writes zeros in their account field.

#include "export/ExportRun.h"
#include "export/GeneratorFile.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"

namespace {

const QString kContaSemNumero = QStringLiteral("000000000000");

bool contaCaixa(const QString& balco)
{
    return balco.trimmed().startsWith(QLatin1String("3111"));
}

QString cheque(const QString& cheqn)
{
    return cheqn.trimmed().isEmpty() ? QStringLiteral("000000") : CampoCodigo(6, cheqn);
}

// The record of SaldoInicial.txt and SaldoMensal.txt.
void registroSaldo(GeneratorFile& file, const QString& unidadeGestora, const QString& conta, double saldo,
                   const QString& zeros)
{
    file.record() << unidadeGestora << CampoCodigo(12, conta) << CampoDinheiro(16, saldo) << CampoTexto(6, zeros);
    file.endRecord();
}

} // namespace

void ExportRun::ConciliacaoBancaria()
{
    GeneratorFile file(*this, 30, QStringLiteral("ConciliacaoBancaria.txt"), QStringLiteral("32. CONCILIACAOBANCARIA"));
    const QString FILTRO_EMPRESA = filtroEmpresa(QStringLiteral("B"));

    // The balance row (GRUPO 0) comes from a branch of its own that carries no amount;
    // the pending items carry the sum of their credit and debit. The item date is cast
    // to DATE because databases converted from older versions return a TIMESTAMP,
    // which COALESCE will not mix with the DATE of the month's end.
    const auto ramo = [&](const QString& valores, const QString& condicao) {
        return QStringLiteral("SELECT DISTINCT      B.EMPRESA,      A.CONTA,      CASE A.GRUPO        WHEN 0 THEN '1'  "
                              "      WHEN 1 THEN '2'        WHEN 2 THEN '5'        WHEN 3 THEN '3'        WHEN 4 THEN "
                              "'4'      END AS  GRUPO,      A.NOME,      COALESCE(CAST(A.DTLAN AS DATE), CAST(")
            + sDtFim + QStringLiteral(" as DATE)) AS DTLAN, ") + QStringLiteral("     A.CHEQN, ") + valores
            + QStringLiteral("     B.BALCO ") + QStringLiteral(" FROM CONCILIA(") + sDtFim + QStringLiteral(") A ")
            + QStringLiteral(" INNER JOIN DESCON B ON B.CONTA = A.CONTA ") + QStringLiteral(" WHERE ") + condicao;
    };
    const QString inserida = QStringLiteral(" AND (B.DT_INSERIR <= ") + sDtFim + QStringLiteral(") ");
    const QString sql
        = ramo(QStringLiteral("     (COALESCE(A.CREDI,0)+COALESCE(A.DEBIT,0)) AS VALOR, ")
                   + QStringLiteral("     CAST(COALESCE(A.SALDO,0) AS NUMERIC(14,2)) AS SALDO, "),
               QStringLiteral("     ((A.GRUPO > 0 ) AND (A.GRUPO <= 4)) ") + inserida + FILTRO_EMPRESA)
        + QStringLiteral("UNION ") + QLatin1Char(' ')
        + ramo(QStringLiteral("     CAST(0 AS NUMERIC(14,2)) AS VALOR, ")
                   + QStringLiteral("     CAST(0 AS NUMERIC(14,2)) AS SALDO, "),
               QStringLiteral("     (A.GRUPO = 0 ) ") + inserida + FILTRO_EMPRESA)
        + QStringLiteral(" ORDER BY 1, 2, 5, 3 DESC");

    db::ResultSet rs = leitura().query(sql);
    qint64 sequencia = 0;
    while (rs.next()) {
        file.beginRow();
        const QString grupo = rs.value("GRUPO").asTrimmed();
        QString descricao = LimpaTexto(rs.value("NOME").asString());
        if (descricao.isEmpty())
            descricao = QStringLiteral("SEM DESCRICAO");
        const QDate data = rs.value("DTLAN").asDate();
        const double valor = rs.value(grupo == QLatin1String("1") ? "SALDO" : "VALOR").asDouble();

        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt())
                      << (contaCaixa(rs.value("BALCO").asString()) ? kContaSemNumero
                                                                   : CampoCodigo(12, rs.value("CONTA").asString()))
                      << CampoCodigo(8, QString::number(++sequencia))
                      << CampoTexto(1, grupo)
                      << CampoTexto(150, descricao)
                      << (DataValida(data) ? CampoDataTexto(data) : CampoCodigo(8, sDtFim))
                      << cheque(rs.value("CHEQN").asString())
                      << CampoCodigo(11, QStringLiteral("0"))
                      << CampoDinheiro(16, valor)
                      << CampoTexto(6, zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::SaldoInicial()
{
    GeneratorFile file(*this, 31, QStringLiteral("SaldoInicial.txt"), QStringLiteral("33. SALDOINICIAL"));
    const QString FILTRO_EMPRESA = filtroEmpresa(QStringLiteral("A"));

    const QString sql = QStringLiteral("SELECT A.EMPRESA, A.CONTA, SUM(A.SALDOINICIAL) AS SALDOINICIAL FROM DESCON A      "
                                       "WHERE          A.DTLAN <= ")
        + sDtFim + QStringLiteral("     AND A.BALCO NOT LIKE '3111%' ") + FILTRO_EMPRESA
        + QStringLiteral("     GROUP BY A.EMPRESA, A.CONTA ") + QStringLiteral("UNION ALL ")
        + QStringLiteral("SELECT A.EMPRESA, CAST('000000000000' AS VARCHAR(12)), SUM(A.SALDOINICIAL) AS SALDOINICIAL "
                         "FROM DESCON A ")
        + QStringLiteral("     WHERE ") + QStringLiteral("         A.DTLAN <= ") + sDtFim
        + QStringLiteral("     AND A.BALCO LIKE '3111%' ") + FILTRO_EMPRESA + QStringLiteral(" GROUP BY A.EMPRESA");

    db::ResultSet rs = leitura().query(sql);
    while (rs.next()) {
        file.beginRow();
        // Accounts without an opening balance sum to NULL and are left out.
        const db::Value saldo = rs.value("SALDOINICIAL");
        if (saldo.asTrimmed().isEmpty())
            continue;
        registroSaldo(file, CodigoUnidadeGestora(rs.value("EMPRESA").asInt()), rs.value("CONTA").asString(),
                      saldo.asDouble(), zeros);
    }
    file.finish();
}

void ExportRun::SaldoMensal()
{
    GeneratorFile file(*this, 32, QStringLiteral("SaldoMensal.txt"), QStringLiteral("34. SALDOMENSAL"));
    const QString FILTRO_EMPRESA = filtroEmpresa(QStringLiteral("B"));
    const QString origem = QStringLiteral("  FROM CONCILIA(") + sDtFim + QStringLiteral(") A ")
        + QStringLiteral(" INNER JOIN DESCON B ON B.CONTA = A.CONTA ") + QStringLiteral(" WHERE ")
        + QStringLiteral("     (A.GRUPO = 0) ");

    db::Transaction& tr = leitura();
    db::ResultSet rs = tr.query(
        QStringLiteral("SELECT DISTINCT      B.EMPRESA,      A.CONTA,      CAST(COALESCE(A.SALDO,0) AS NUMERIC(14,2)) "
                       "AS VALOR")
        + origem + QStringLiteral(" AND (B.BALCO NOT LIKE '3111%') ") + FILTRO_EMPRESA
        + QStringLiteral(" ORDER BY B.EMPRESA, A.CONTA"));
    while (rs.next()) {
        file.beginRow();
        registroSaldo(file, CodigoUnidadeGestora(rs.value("EMPRESA").asInt()), rs.value("CONTA").asString(),
                      rs.value("VALOR").asDouble(), zeros);
    }

    // The cash accounts close the file as one total under the export's unit, zero
    // when there are none.
    if (file.rows() > 0) {
        db::ResultSet total = tr.query(QStringLiteral("SELECT      CAST(COALESCE(SUM(A.SALDO),0) AS NUMERIC(14,2)) AS VALOR")
                                       + origem + QStringLiteral(" and (B.BALCO LIKE '3111%') ") + FILTRO_EMPRESA);
        total.next();
        registroSaldo(file, CodigoUnidadeGestora(0), kContaSemNumero, total.value("VALOR").asDouble(), zeros);
    }
    file.finish();
}
