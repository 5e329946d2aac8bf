// The bank accounts at the end of the month: their reconciliation
// (ConciliacaoBancaria.txt), the opening balances of the year (SaldoInicial.txt,
// January only) and the month's closing balances (SaldoMensal.txt). Reconciliations
// and balances come from the VORA procedure CONCILIA. Accounts under 3111 (cash) have
// no bank account number: the balance files gather them in one total with account
// 000000000000 and the reconciliation writes zeros in their account field.

#include "export/ExportRun.h"
#include "export/ExportRunImpl.h"
#include "export/GeneratorFile.h"
#include "export/generators/ConciliacaoSql.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"
#include "export/journal/LinhasDoArquivo.h"

#include <optional>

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
void registroSaldo(GeneratorFile& file, const QString& unidadeGestora, const QString& conta, double saldo)
{
    file.record() << unidadeGestora << CampoCodigo(12, conta) << CampoDinheiro(16, saldo) << CampoTexto(6, RunValues::zeros);
    file.endRecord();
}

QString consultaConciliacaoBancaria(const ExportRun& run)
{
    return conciliacao::sqlConciliacaoBancaria(run.valores().sDtFim(), run.valores().filtroEmpresa(QStringLiteral("B")));
}

QString consultaSaldoMensal(const ExportRun& run)
{
    return conciliacao::sqlSaldoMensal(run.valores().sDtFim(), run.valores().filtroEmpresa(QStringLiteral("B")));
}

} // namespace

void ExportRun::antecipaConciliacao(int atual)
{
    if (atual < 30)
        impl_->antecipa(30, consultaConciliacaoBancaria(*this));
    if (atual < 32)
        impl_->antecipa(32, consultaSaldoMensal(*this));
}

void ExportRun::ConciliacaoBancaria()
{
    GeneratorFile file(*this, 30, QStringLiteral("ConciliacaoBancaria.txt"), QStringLiteral("32. CONCILIACAOBANCARIA"));
    LinhasDoArquivo rs = linhas(30, consultaConciliacaoBancaria(*this));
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
                      << (DataValida(data) ? CampoDataTexto(data) : CampoCodigo(8, valores().sDtFim()))
                      << cheque(rs.value("CHEQN").asString())
                      << CampoCodigo(11, QStringLiteral("0"))
                      << CampoDinheiro(16, valor)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::SaldoInicial()
{
    GeneratorFile file(*this, 31, QStringLiteral("SaldoInicial.txt"), QStringLiteral("33. SALDOINICIAL"));
    const QString FILTRO_EMPRESA = valores().filtroEmpresa(QStringLiteral("A"));

    const QString sql = QStringLiteral("SELECT A.EMPRESA, A.CONTA, SUM(A.SALDOINICIAL) AS SALDOINICIAL FROM DESCON A      "
                                       "WHERE          A.DTLAN <= ")
        + valores().sDtFim() + QStringLiteral("     AND A.BALCO NOT LIKE '3111%' ") + FILTRO_EMPRESA
        + QStringLiteral("     GROUP BY A.EMPRESA, A.CONTA ") + QStringLiteral("UNION ALL ")
        + QStringLiteral("SELECT A.EMPRESA, CAST('000000000000' AS VARCHAR(12)), SUM(A.SALDOINICIAL) AS SALDOINICIAL "
                         "FROM DESCON A ")
        + QStringLiteral("     WHERE ") + QStringLiteral("         A.DTLAN <= ") + valores().sDtFim()
        + QStringLiteral("     AND A.BALCO LIKE '3111%' ") + FILTRO_EMPRESA + QStringLiteral(" GROUP BY A.EMPRESA");

    db::ResultSet rs = leitura().query(sql);
    while (rs.next()) {
        file.beginRow();
        // Accounts without an opening balance sum to NULL and are left out.
        const db::Value saldo = rs.value("SALDOINICIAL");
        if (saldo.asTrimmed().isEmpty())
            continue;
        registroSaldo(file, CodigoUnidadeGestora(rs.value("EMPRESA").asInt()), rs.value("CONTA").asString(),
                      saldo.asDouble());
    }
    file.finish();
}

void ExportRun::SaldoMensal()
{
    GeneratorFile file(*this, 32, QStringLiteral("SaldoMensal.txt"), QStringLiteral("34. SALDOMENSAL"));
    LinhasDoArquivo rs = linhas(32, consultaSaldoMensal(*this));
    // The cash accounts close the file as one total under the export's unit, zero
    // when there are none; no total when there is no bank account.
    std::optional<double> totalCaixa;
    while (rs.next() && rs.value("CAIXA").asInt() == 0) {
        file.beginRow();
        registroSaldo(file, CodigoUnidadeGestora(rs.value("EMPRESA").asInt()), rs.value("CONTA").asString(),
                      rs.value("VALOR").asDouble());
        totalCaixa = rs.value("TOTALCAIXA").asDouble();
    }
    if (totalCaixa)
        registroSaldo(file, CodigoUnidadeGestora(0), kContaSemNumero, *totalCaixa);
    file.finish();
}
