// Prior-year payables (restos a pagar) of the month: cancellations
// (CancelamentoRestos.txt), payments (PagamentosRestos.txt), payment reversals
// (EstornoPagamentoRestos.txt) and withholdings (RetencaoRestos.txt). They live on
// sheets whose accounting account begins with 3211 and keep the budget unit of the
// year of origin in DESPES.CODLO_ANT. No file of this family checks anything.

#include "export/ExportRun.h"
#include "export/GeneratorFile.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"

#include <QHash>

namespace {

// The invoice of the payment (of the commitment, or of the liquidation it pays). The
// collector does not take it in these files; the column stays so the statements read
// as the other payment files.
const QString kNrNota = QStringLiteral(
    "CASE WHEN A.NUMSUB = 0 THEN (SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = A.PKEMP) "
    "ELSE (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE H.PKEMP = A.PKEMP) END AS NRNOTA");

QString ano(const db::Value& data)
{
    return CampoTexto(4, data.asDate().toString(QStringLiteral("yyyy")));
}

QString numeroEmpenho(const db::Value& nempg, const QString& formato)
{
    return CampoTexto(7, CampoNumerico(FormataNumeroEmpenho(nempg.asTrimmed(), formato), 7));
}

// Reversals and cancellations are stored negative; the files carry the amount itself.
QString valorSemSinal(const db::Value& valor)
{
    return CampoTexto(16, CampoNumerico(Arredonda2(valor.asDouble(), 2), 16));
}

QString cheque(const db::Value& cheqn)
{
    const QString numero = cheqn.asString();
    return numero.trimmed().isEmpty() ? QStringLiteral("000000") : CampoCodigo(6, numero);
}

// The withholding type SAGRES expects, from the revenue code of the posting.
QString tipoRetencao(const QString& codre)
{
    const QString prefixo = codre.left(7);
    if (prefixo == QLatin1String("1113.05"))
        return QStringLiteral("1");
    if (prefixo == QLatin1String("1112.04"))
        return QStringLiteral("2");
    if (prefixo == QLatin1String("1210.29"))
        return QStringLiteral("4");
    return QStringLiteral("5");
}

} // namespace

void ExportRun::CancelamentoRestos()
{
    GeneratorFile file(*this, 26, QStringLiteral("CancelamentoRestos.txt"), QStringLiteral("28. CANCELAMENTORESTO"));

    // A is the cancellation; PKEMPA points to the commitment it cancels.
    const QString sql
        = QStringLiteral("SELECT B.EMPRESA, T.CODAUDESP AS UNIDADE, "
                         "(SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS NUMEST, "
                         "(SELECT D.DATAE FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DATAE, "
                         "(SELECT D.DTLIQ FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DTLIQ, "
                         "A.NEMPG, A.DATAE AS DATAEST, A.VADEM, A.PRODU, A.DTLIQ AS DTLIQEST "
                         "FROM DESPES A "
                         "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = A.CODLO_ANT "
                         "WHERE A.VADEM < 0 AND (A.DATAE >= ")
        + valores().sDtIni() + QStringLiteral(" AND A.DATAE <= ") + valores().sDtFim() + QLatin1Char(')') + valores().filtroEmpresa(QStringLiteral("B"))
        + QStringLiteral(" AND B.BALCO LIKE '3211%'");

    db::ResultSet rs = leitura().query(sql);
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        file.beginRow();
        QString historico = LimpaTexto(TiraQuebraLinha(rs.value("PRODU").asString())).left(120);
        if (historico.isEmpty())
            historico = QStringLiteral("NAO INFORMADO");

        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt()) << ano(rs.value("DATAE"))
                      << CampoCodigo(5, rs.value("UNIDADE").asString())
                      << CampoCodigo(7, rs.value("NUMEST").asString())
                      << numeroEmpenho(rs.value("NEMPG"), formato)
                      << CampoDataTexto(rs.value("DATAEST").asDate())
                      << valorSemSinal(rs.value("VADEM"))
                      << CampoTexto(120, historico)
                      << CampoTexto(1, DataValida(rs.value("DTLIQ").asDate()) ? QStringLiteral("S") : QStringLiteral("N"))
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::PagamentosRestos()
{
    GeneratorFile file(*this, 27, QStringLiteral("PagamentosRestos.txt"), QStringLiteral("29. PAGAMENTOSRESTOS"));

    // Accounts under 3111 (cash) have no bank account number: the second select writes
    // twelve zeros for them.
    const auto select = [&](const QString& conta, const QString& condicaoConta) {
        return QStringLiteral("SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR, ") + conta
            + QStringLiteral(", A.CHEQN, B.DATAE, V.VINCODIGO_TCE, ") + kNrNota
            + QStringLiteral(" FROM RATEIO_PAGAMENTO A "
                             "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                             "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                             "INNER JOIN DESCON D ON A.CONTA = D.CONTA "
                             "INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
                             "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT "
                             "WHERE (C.EXTRA = 'S') AND (A.DTLAN >= ")
            + valores().sDtIni() + QStringLiteral(" AND A.DTLAN <= ") + valores().sDtFim() + QLatin1Char(')') + valores().filtroEmpresa(QStringLiteral("C"))
            + QStringLiteral(" AND (C.BALCO LIKE '3211%') AND ") + condicaoConta;
    };
    const QString sql = select(QStringLiteral("A.CONTA"), QStringLiteral("(NOT D.BALCO LIKE '3111%')"))
        + QStringLiteral(" UNION ALL ")
        + select(QStringLiteral("CAST('000000000000' AS VARCHAR(12)) AS CONTA"), QStringLiteral("(D.BALCO LIKE '3111%')"))
        + QStringLiteral(" ORDER BY 2");

    db::ResultSet rs = leitura().query(sql);
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        file.beginRow();
        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt()) << ano(rs.value("DATAE"))
                      << CampoCodigo(5, rs.value("UNIDADE").asString())
                      << numeroEmpenho(rs.value("NEMPG"), formato)
                      << CampoCodigo(7, rs.value("ID").asString())
                      << CampoDataTexto(rs.value("DTLAN").asDate())
                      << CampoDinheiro(16, rs.value("VALOR").asDouble())
                      << CampoCodigo(12, rs.value("CONTA").asString())
                      << cheque(rs.value("CHEQN"))
                      << CampoTexto(11, QStringLiteral("00000000000"))
                      << CampoTexto(3, QStringLiteral("000"))
                      << CampoTexto(6, QStringLiteral("000000"))
                      << CampoTexto(12, QStringLiteral("000000000000"))
                      // Unlike the payments of the year, no "99" stands in for a missing code.
                      << CampoCodigo(2, rs.value("VINCODIGO_TCE").asString())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::EstornoPagamentoRestos()
{
    GeneratorFile file(*this, 28, QStringLiteral("EstornoPagamentoRestos.txt"),
                       QStringLiteral("30. ESTORNO PAGAMENTOS RESTO "));

    // Two columns are named EMPRESA; the record takes the payment's (A), which comes
    // first and is the one read by name.
    const QString sql
        = QStringLiteral("SELECT DISTINCT A.ID, A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, A.CONTA, "
                         "A.CHEQN, A.VALOR, A.DTLAN, A.EMPRESA, T.CODAUDESP AS UNIDADE, E.BALCO, E.EMPRESA, ")
        + kNrNota
        + QStringLiteral(", G.VINCODIGO_TCE "
                         "FROM RATEIO_PAGAMENTO A "
                         "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                         "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
                         "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                         "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
                         "INNER JOIN VINCODIGO G ON E.VINGRUPO = G.VINGRUPO AND E.VINCODIGO = G.VINCODIGO "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT "
                         "WHERE (A.DTLAN >= ")
        + valores().sDtIni() + QStringLiteral(" AND A.DTLAN <= ") + valores().sDtFim()
        + QStringLiteral(") AND (A.VALOR < 0) AND (C.BALCO LIKE '3211%')") + valores().filtroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" ORDER BY 5");

    db::ResultSet rs = leitura().query(sql);
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        file.beginRow();
        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt()) << CampoTexto(4, valores().EXERCICIO())
                      << CampoCodigo(5, rs.value("UNIDADE").asString())
                      << numeroEmpenho(rs.value("NEMPG"), formato)
                      << CampoCodigo(7, rs.value("ID").asString())
                      << CampoDataTexto(rs.value("DTLAN").asDate())
                      << CampoTexto(120, QStringLiteral("NADA INFORMADO"))
                      << CampoTexto(1, QStringLiteral("S"))
                      << valorSemSinal(rs.value("VALOR"))
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::RetencaoRestos()
{
    GeneratorFile file(*this, 29, QStringLiteral("RetencaoRestos.txt"), QStringLiteral("31. RETENCAO RESTOS"));
    db::Transaction& tr = leitura();

    // The two facts a record needs beyond its commitment are read once for the whole
    // file and joined in memory, not queried row by row. Where a commitment has several
    // candidates the choice is fixed, whatever order the server returns rows in: the
    // month's DESCONTO payment with the lowest RATEIO_PAGAMENTO.ID, and the type of the
    // commitment's earliest withholding posting. RECEIT has no key column; its posting
    // order is the date, then the sheet, and since the type depends only on the sheet
    // that choice is fully determined.
    QHash<qint64, QString> pagamentoDesconto;
    db::ResultSet pagamentos = tr.query(
        QStringLiteral("SELECT R.PKEMP, MIN(R.ID) AS ID FROM RATEIO_PAGAMENTO R WHERE ")
        + valores().periodo(QStringLiteral("R.DTLAN")) + QStringLiteral(" AND R.CHEQN = 'DESCONTO' GROUP BY R.PKEMP"));
    while (pagamentos.next())
        pagamentoDesconto.insert(pagamentos.value("PKEMP").asInt(), pagamentos.value("ID").asString());

    QHash<qint64, QString> tipoPorEmpenho;
    db::ResultSet postagens = tr.query(
        QStringLiteral("SELECT A.PKEMP, D.CODRE FROM RECEIT A "
                       "INNER JOIN (SELECT DISTINCT M.PKEMP FROM RECEIT M WHERE ")
        + valores().periodo(QStringLiteral("M.DTLAN"))
        + QStringLiteral(") K ON K.PKEMP = A.PKEMP "
                         "LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
                         "ORDER BY A.PKEMP, A.DTLAN, A.FICHA"));
    while (postagens.next()) {
        const qint64 pkemp = postagens.value("PKEMP").asInt();
        if (!tipoPorEmpenho.contains(pkemp))
            tipoPorEmpenho.insert(pkemp, tipoRetencao(postagens.value("CODRE").asString()));
    }

    const QString sql
        = QStringLiteral("SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, SUM(A.VAREC) AS VAREC "
                         "FROM RECEIT A "
                         "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                         "LEFT JOIN DESDIS C ON C.FICHA = B.FICHA "
                         "LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT "
                         "WHERE ")
        + valores().periodo(QStringLiteral("A.DTLAN")) + valores().filtroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" AND (C.BALCO LIKE '3211%') "
                         "GROUP BY C.EMPRESA, T.CODAUDESP, B.NEMPG, A.PKEMP, B.DATAE");

    db::ResultSet rs = tr.query(sql);
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        file.beginRow();
        const qint64 pkemp = rs.value("PKEMP").asInt();
        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt()) << ano(rs.value("DATAE"))
                      << CampoCodigo(5, rs.value("UNIDADE").asString())
                      << numeroEmpenho(rs.value("NEMPG"), formato)
                      << CampoCodigo(7, pagamentoDesconto.value(pkemp))
                      << valorSemSinal(rs.value("VAREC"))
                      << CampoTexto(1, tipoPorEmpenho.value(pkemp, QStringLiteral("5")))
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}
