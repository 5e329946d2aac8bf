// Liquidations of the month (Liquidacao.txt) and their reversals
// (EstornoLiquidacao.txt), payments (Pagamentos.txt) and their reversals
// (EstornoPagamento.txt), and the amounts withheld from payments (Retencao.txt).

#include "TotaisPagamentos.h"

#include "export/ExportRun.h"
#include "export/GeneratorFile.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"

#include <optional>

namespace {

// Builds five fixed-width export files from the accounting database. Each is opened as a
// GeneratorFile with its item number and file name, filled from one SQL query bounded by the run's
// start and end dates and entity filter, and written row by row between beginRow and endRecord
// before finish closes it. Row checks report through file.erro; Pagamentos also writes under log
// entry 17 and calls setIncorrect. Pagamentos builds one TotaisPagamentos on its first row, and
// the FROM part of its query comes from the same class. So the amount it writes is the month's
// total for the liquidation, not the row's own value.
const QString kNadaInformado = QStringLiteral("NADA INFORMADO");

// Digits whose number is zero (or no digits at all).
bool zero(const QString& digitos)
{
    // Counts the zeros and compares that count with the length. So "000" and "" both give true and
    // "010" gives false; any character other than '0' makes it false.
    return digitos.count(QLatin1Char('0')) == digitos.size();
}

QString numeroEmpenho(const QString& nempg, const QString& formato)
{
    // Formats NEMPG by the run's TipoNEMPG pattern and fits it to seven characters through
    // CampoNumerico and CampoTexto. Every generator in this file writes the commitment column
    // through it, so a change here changes all five layouts.
    return CampoTexto(7, CampoNumerico(FormataNumeroEmpenho(nempg, formato), 7));
}

// Invoice of a liquidation. A number holding no digit other than zeros is no invoice.
struct NotaFiscal {
    // Only the digits of NOTA, as a 15-wide numeric field; empty when there is no invoice.
    QString numero;
    // SERIE as read, untrimmed. Liquidacao reports a missing series only when numero is not blank.
    QString serie;
    // DTLAN, the invoice's launch date, formatted by CampoData.
    QString data;
};

NotaFiscal notaFiscal(const db::ResultSet& rs)
{
    // A null NOTA from the left join and a number made only of zeros both end up with no digit
    // other than zero.
    const QString digitos = SoNumeros(rs.value("NOTA").asString()).trimmed();
    // Returns an empty NotaFiscal, so the series and date are dropped with the number and the
    // record gets blank invoice fields.
    if (zero(digitos))
        return {};
    return {CampoNumerico(digitos, 15), rs.value("SERIE").asString(), CampoData(rs.value("DTLAN").asDate())};
}

// Natures whose liquidation must name its invoice. `catec` is the court's nature code,
// c.g.mm.ee.ss: element and sub-element by position.
bool exigeNota(const QString& catec)
{
    // Positions 7-8 and 10-11 of the code. For "3.3.90.39.01" the element is "39" and the
    // sub-element "01", which needs an invoice. A code too short to reach those positions gives
    // empty strings and false.
    const QString elemento = catec.mid(7, 2);
    const QString subelemento = catec.mid(10, 2);
    if (elemento == QLatin1String("39") || elemento == QLatin1String("61"))
        return true;
    // Element 36 needs an invoice only for sub-elements 27, 28 and 38: "3.3.90.36.27" gives true,
    // "3.3.90.36.01" gives false.
    if (elemento == QLatin1String("36"))
        return subelemento == QLatin1String("27") || subelemento == QLatin1String("28")
            || subelemento == QLatin1String("38");
    if (elemento == QLatin1String("30"))
        return subelemento == QLatin1String("13");
    if (elemento == QLatin1String("32") || elemento == QLatin1String("35"))
        return subelemento == QLatin1String("99");
    return false;
}

// Payroll natures, and every intra-budget one (modality 91), carry the grouping code of
// the payroll they pay.
bool exigeAgrupamentoFolha(const QString& catec)
{
    // Built once on first call; holds the payroll natures as c.g.mm.ee, the same shape that
    // left(9) produces below.
    static const QStringList folha = {
        QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.90.04"),
        QStringLiteral("3.1.90.05"), QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.16"),
        QStringLiteral("3.1.90.34"),
    };
    const QString natureza = catec.left(9);
    return folha.contains(natureza) || natureza.mid(4, 2) == QLatin1String("91");
}

// An amount written without its sign: CampoNumerico drops the minus.
QString valorSemSinal(double value)
{
    // The reversal queries already negate their sums (VADEM*-1, VALOR*-1), so the value arriving
    // here is normally positive. Rounding to two places happens before the 16-wide field is
    // filled.
    return CampoTexto(16, CampoNumerico(Arredonda2(value, 2), 16));
}

} // namespace

void ExportRun::Liquidacao()
{
    // 16 is the item number of this file in the run; the errors of this file are logged under it.
    GeneratorFile file(*this, 16, QStringLiteral("Liquidacao.txt"), QStringLiteral("18. LIQUIDACAO "));
    const QString tipo = QStringLiteral("LIQUIDACAO");
    // One solution text is shared by the series, invoice-number and payroll checks below.
    const QString solucao = QStringLiteral(u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO");

    // One row per invoice of a liquidation.
    const QString sql
        = QStringLiteral("SELECT DISTINCT B.EMPRESA, T.CODAUDESP AS UNIDADE, P.NEMPG, P.FICHA, A.NUMSUB, A.DATAE, "
                         "N.NOTA, N.SERIE, N.DTLAN, Y.COD_TCE AS CATEC, A.TCMCE_TIPOFOLHA, SUM(A.VADEM) AS VADEM "
                         "FROM VIEWLIQ A "
                         "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                         "INNER JOIN TABCATEC Y ON Y.CATEC = P.CATEC "
                         "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                         "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO "
                         "LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
                         "WHERE (A.DATAE >= ")
        + valores().sDtIni() + QStringLiteral(" AND A.DATAE <= ") + valores().sDtFim()
        + QStringLiteral(") AND (B.EXTRA = 'N') AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) AND (A.VADEM > 0)")
        + valores().filtroEmpresa(QStringLiteral("B"))
        + QStringLiteral(" GROUP BY B.EMPRESA, T.CODAUDESP, P.NEMPG, P.FICHA, A.NUMSUB, A.DATAE, N.NOTA, N.SERIE, "
                         "N.DTLAN, Y.COD_TCE, A.TCMCE_TIPOFOLHA");

    // The query keeps only positive VADEM within the month, outside extra-budget records (EXTRA =
    // 'N') and balance accounts starting 3211. Negative amounts are left to EstornoLiquidacao.
    // DISTINCT with GROUP BY gives one summed row per liquidation and invoice.
    db::ResultSet rs = leitura().query(sql);
    // Read once, outside the loop, and trimmed before formatting each commitment number.
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        // Each row starts with beginRow and ends with endRecord; the checks run between them,
        // before the record is built.
        file.beginRow();
        const QString nempg = rs.value("NEMPG").asTrimmed();
        const QString ficha = rs.value("FICHA").asTrimmed();
        const QString catec = rs.value("CATEC").asString();
        const NotaFiscal nota = notaFiscal(rs);

        // Because a zero-only NOTA empties the whole invoice first, only a real number with a
        // blank series is reported here.
        if (!EmBranco(nota.numero) && EmBranco(nota.serie))
            file.erro(tipo, nempg,
                      QStringLiteral(u"INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [") + nempg
                          + QLatin1Char('/') + ficha + QStringLiteral("] "),
                      solucao);
        // nota.numero is set only when NOTA had a nonzero digit. So a catec of "3.3.90.39.01" with
        // NOTA "000" raises this error, and the message names element "39" through catec.mid(7,
        // 2).
        if (exigeNota(catec) && nota.numero.trimmed().isEmpty())
            file.erro(tipo, nempg,
                      QStringLiteral(u"INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [") + nempg
                          + QLatin1Char('/') + ficha + QLatin1Char('/') + catec.mid(7, 2) + QStringLiteral("] "),
                      solucao);
        // Ten zeros for natures that need no payroll grouping; replaced by TCMCE_TIPOFOLHA when
        // exigeAgrupamentoFolha asks for one.
        QString agrupamento = QStringLiteral("0000000000");
        if (exigeAgrupamentoFolha(catec)) {
            const QString folha = rs.value("TCMCE_TIPOFOLHA").asString();
            // The field is filled from the column even when it is blank, and the error below is
            // logged as well.
            agrupamento = CampoNumerico(folha, 10);
            if (folha.trimmed().isEmpty())
                file.erro(tipo, nempg,
                          QStringLiteral("INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - [") + nempg
                              + QLatin1Char('/') + ficha + QStringLiteral("] "),
                          solucao);
        }

        // Field order and widths form the fixed-width layout. The invoice fields stay blank when
        // the liquidation has no invoice, and the record is written even after an error above.
        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt())
                      << CampoTexto(4, valores().EXERCICIO())
                      << CampoCodigo(5, rs.value("UNIDADE").asString())
                      << numeroEmpenho(nempg, formato)
                      << CampoCodigo(7, rs.value("NUMSUB").asString())
                      << CampoDataTexto(rs.value("DATAE").asDate())
                      << CampoTexto(15, nota.numero)
                      << CampoTexto(12, nota.serie)
                      << CampoTexto(8, nota.data)
                      << CampoDinheiro(16, rs.value("VADEM").asDouble())
                      << CampoTexto(10, agrupamento)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

// Writes one record per reversed liquidation, with the amount as a positive value.
void ExportRun::EstornoLiquidacao()
{
    // 17 is this file's item number in the run.
    GeneratorFile file(*this, 17, QStringLiteral("EstornoLiquidacao.txt"), QStringLiteral("19. ESTORNO LIQUIDACAO"));

    // Reversals are the VIEWLIQ rows with negative VADEM; the sum is negated so VALOR arrives
    // positive. GROUP BY 1 to 7 covers every selected column except that sum, and the date, entity
    // and balance-account filters match Liquidacao's.
    const QString sql
        = QStringLiteral("SELECT DISTINCT B.EMPRESA, T.CODAUDESP AS UNIDADE, D.DATAE AS \"DTEMP\", D.NEMPG, A.NUMSUB, "
                         "A.NUMSUBA, A.DATAE AS \"DTLIQ\", SUM(A.VADEM*-1) AS \"VALOR\" "
                         "FROM VIEWLIQ A "
                         "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                         "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                         "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO "
                         "LEFT JOIN VIEWLIQ Q ON Q.PKEMP = A.PKEMP AND Q.NUMSUBA = A.NUMSUB "
                         "WHERE (A.DATAE >= ")
        + valores().sDtIni() + QStringLiteral(" AND A.DATAE <= ") + valores().sDtFim()
        + QStringLiteral(") AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) AND (A.VADEM < 0) AND (B.EXTRA = 'N')")
        + valores().filtroEmpresa(QStringLiteral("B")) + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7");

    db::ResultSet rs = leitura().query(sql);
    // Read once and trimmed, as in the other generators, before formatting each commitment number.
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        file.beginRow();
        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt())
                      << CampoTexto(4, valores().EXERCICIO())
                      << CampoCodigo(5, rs.value("UNIDADE").asString())
                      << numeroEmpenho(rs.value("NEMPG").asTrimmed(), formato)
                      << CampoCodigo(7, rs.value("NUMSUBA").asString())
                      << CampoCodigo(7, rs.value("NUMSUB").asString())
                      << CampoDataTexto(rs.value("DTLIQ").asDate())
                      << CampoTexto(120, kNadaInformado)
                      << valorSemSinal(rs.value("VALOR").asDouble())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::Pagamentos()
{
    // 18 is this file's item number. The vinculo check below logs under 17 instead.
    GeneratorFile file(*this, 18, QStringLiteral("Pagamentos.txt"), QStringLiteral("20. PAGAMENTOS "));

    // One row per account and cheque of a liquidation's payments on a date.
    const QString sql
        = QStringLiteral("SELECT DISTINCT C.EMPRESA, T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, E.BALCO_TCE, "
                         "A.CONTA, G.VINCODIGO_TCE, A.CHEQN ")
        + TotaisPagamentos::origem() + QStringLiteral("WHERE (A.DTLAN >= ") + valores().sDtIni() + QStringLiteral(" AND A.DTLAN <= ") + valores().sDtFim()
        + QStringLiteral(") AND (C.EXTRA = 'N') AND (B.VADEM > 0) AND (A.CHEQN <> 'DESCONTO')")
        + valores().filtroEmpresa(QStringLiteral("C"));

    // The SELECT list names the columns, but the FROM and joins come from
    // TotaisPagamentos::origem(), so these rows and the totals read the same sources. Rows are
    // limited to non-extra records, positive B.VADEM and CHEQN other than 'DESCONTO'.
    db::ResultSet rs = leitura().query(sql);
    // Stays empty until the first row arrives, so an empty month never constructs
    // TotaisPagamentos.
    std::optional<TotaisPagamentos> totais;
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        if (!totais)
            totais.emplace(*this);
        file.beginRow();
        const QString nempg = rs.value("NEMPG").asTrimmed();
        file.chave(QStringLiteral("PAGAMENTOS"), QStringLiteral("EMPENHO: ") + nempg);
        // A payment that names no budget unit, commitment, liquidation or entity cannot
        // be told to the court: the file is not produced and the log names the payment.
        if (rs.value("UNIDADE").isNull() || rs.value("NEMPG").isNull() || rs.value("NUMSUB").isNull()
            || rs.value("EMPRESA").isNull()) {
            file.erro(QStringLiteral("PAGAMENTOS"),
                      QStringLiteral("EMPENHO: %1 LIQUIDACAO: %2 DATA: %3")
                          .arg(nempg, rs.value("NUMSUB").asTrimmed(), rs.value("DTLAN").asDate().toString(QStringLiteral("dd/MM/yyyy"))),
                      QStringLiteral("PAGAMENTO SEM UNIDADE ORCAMENTARIA, EMPENHO, LIQUIDACAO OU ENTIDADE"),
                      QStringLiteral("INFORME NO MODULO CONTAS A UNIDADE ORCAMENTARIA DA FICHA E A LIQUIDACAO DO PAGAMENTO"));
            // Skips the record and the total lookup, which takes all four of these columns as its
            // key.
            continue;
        }
        // Every record of a liquidation carries what was paid for it in the month,
        // whatever its account, cheque or date.
        const QString pago = CampoValor(Arredonda2(totais->total(rs.value("UNIDADE"), rs.value("NEMPG"),
                                                                 rs.value("NUMSUB"), rs.value("EMPRESA")),
                                                   2),
                                        16);
        // A liquidation whose month total rounds to zero writes nothing. SoNumeros keeps only the
        // digits of the formatted total, and zero() tests those digits.
        if (zero(SoNumeros(pago)))
            continue;

        const QString vinculo = rs.value("VINCODIGO_TCE").asString();
        // The payment check goes to the log as entry 17, not under the item number.
        if (SoNumeros(vinculo).trimmed().isEmpty()) {
            ESCREVE_ERRO(17, QStringLiteral("PAGAMENTOS"), QStringLiteral("EMPENHO: ") + nempg,
                         QStringLiteral(u"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
                         QStringLiteral(u"INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO "
                                        u"DOS VINCULOS DE APLICAÇÃO\""));
            // Marks the file as incorrect without a file.erro entry, since the message already
            // went to entry 17. The record is still written below.
            file.setIncorrect();
        }

        // A cash account (PCASP 111110100...) has no bank account number.
        const bool caixa = rs.value("BALCO_TCE").asString().left(9) == QLatin1String("111110100");
        // A blank cheque becomes six zeros in the record without going through CampoCodigo.
        const QString cheque = rs.value("CHEQN").asString();
        // For a cash account the account field is "0", whatever CONTA holds. The literal zero
        // fields fill columns no source feeds. A vinculo blank after trimming is written as "99";
        // one holding only non-digits passes the check-free branch as it stands.
        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt())
                      << CampoTexto(4, valores().EXERCICIO())
                      << CampoCodigo(5, rs.value("UNIDADE").asString())
                      << numeroEmpenho(nempg, formato)
                      << CampoCodigo(7, rs.value("NUMSUB").asString())
                      << CampoDataTexto(rs.value("DTLAN").asDate())
                      << CampoTexto(16, pago)
                      << CampoCodigo(12, caixa ? QStringLiteral("0") : rs.value("CONTA").asTrimmed())
                      << (cheque.trimmed().isEmpty() ? QStringLiteral("000000") : CampoCodigo(6, cheque))
                      << CampoTexto(11, QStringLiteral("00000000000"))
                      << CampoTexto(3, QStringLiteral("000"))
                      << CampoTexto(6, QStringLiteral("000000"))
                      << CampoTexto(12, QStringLiteral("000000000000"))
                      << CampoCodigo(2, vinculo.trimmed().isEmpty() ? QStringLiteral("99") : vinculo)
                      << CampoTexto(1, RunValues::TipoGeracao)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

// Writes one record per reversed payment, with the amount as a positive value.
void ExportRun::EstornoPagamento()
{
    // 19 is this file's item number in the run.
    GeneratorFile file(*this, 19, QStringLiteral("EstornoPagamento.txt"), QStringLiteral("21. ESTORNO DE PAGAMENTO"));

    // Reversals are the RATEIO_PAGAMENTO rows with negative VALOR, summed and negated per entity,
    // commitment date, unit, commitment, liquidation and date. The inner joins to DESCON and
    // VINCODIGO drop any reversal whose account has no matching application link.
    const QString sql
        = QStringLiteral("SELECT DISTINCT C.EMPRESA, B.DATAE \"DTEMP\", T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, "
                         "A.DTLAN, SUM(A.VALOR*-1) AS \"VALOR\" "
                         "FROM RATEIO_PAGAMENTO A "
                         "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                         "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
                         "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                         "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
                         "INNER JOIN VINCODIGO G ON E.VINGRUPO = G.VINGRUPO AND E.VINCODIGO = G.VINCODIGO "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
                         "WHERE (A.DTLAN >= ")
        + valores().sDtIni() + QStringLiteral(" AND A.DTLAN <= ") + valores().sDtFim()
        + QStringLiteral(") AND (C.EXTRA = 'N') AND (A.VALOR < 0) AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL)")
        + valores().filtroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" GROUP BY C.EMPRESA, B.DATAE, T.CODAUDESP, A.NEMPG, A.NUMSUB, A.DTLAN");

    db::ResultSet rs = leitura().query(sql);
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        file.beginRow();
        // The year field comes from the commitment date DTEMP, not from EXERCICIO as in the other
        // files. A reversal on a commitment of an earlier year therefore carries that year.
        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt())
                      << CampoTexto(4, rs.value("DTEMP").asDate().toString(QStringLiteral("yyyy")))
                      << CampoCodigo(5, rs.value("UNIDADE").asString())
                      << numeroEmpenho(rs.value("NEMPG").asTrimmed(), formato)
                      << CampoCodigo(7, rs.value("NUMSUB").asString())
                      << CampoDataTexto(rs.value("DTLAN").asDate())
                      << CampoTexto(120, kNadaInformado)
                      << CampoTexto(1, QStringLiteral("S"))
                      << valorSemSinal(rs.value("VALOR").asDouble())
                      << CampoTexto(1, RunValues::TipoGeracao)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

// Writes one record per liquidation and withholding type, with the amount withheld in the month.
void ExportRun::Retencao()
{
    // 20 is this file's item number in the run.
    GeneratorFile file(*this, 20, QStringLiteral("Retencao.txt"), QStringLiteral("22. RETENCAO "));

    // The revenue code decides before the flags of the revenue sheet. No flag gives
    // type 1: only a code of 1113.
    const QString tipoRetencao = QStringLiteral(
        "CASE WHEN SUBSTRING(D.CODRE FROM 1 FOR 4) = '1113' THEN 1 "
        "WHEN SUBSTRING(D.CODRE FROM 1 FOR 4) = '1112' THEN 2 "
        "WHEN SUBSTRING(D.CODRE FROM 1 FOR 4) = '1210' THEN 4 "
        "WHEN D.INSS = 'S' THEN 3 WHEN D.IRRF = 'S' THEN 2 WHEN D.PREV = 'S' THEN 4 ELSE 5 END");
    // The same CASE text sits in the SELECT and the GROUP BY, so amounts are summed per entity,
    // unit, commitment, liquidation and type. For example, CODRE "1112..." with INSS = 'S' gives
    // type 2, because the code is tested first. The entity filter is placed before the EXTRA
    // condition.
    const QString sql
        = QStringLiteral("SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, B.NEMPG, A.NUMSUB, ") + tipoRetencao
        + QStringLiteral(" AS \"TIPO_RET\", SUM(A.VAREC) AS VAREC "
                         "FROM RECEIT A "
                         "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                         "INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
                         "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                         "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
                         "WHERE (A.DTLAN >= ")
        + valores().sDtIni() + QStringLiteral(" AND A.DTLAN <= ") + valores().sDtFim() + QLatin1Char(')') + valores().filtroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" AND (C.EXTRA = 'N') GROUP BY C.EMPRESA, T.CODAUDESP, B.NEMPG, A.NUMSUB, ") + tipoRetencao
        + QStringLiteral(" ORDER BY 1, 2, 3, 4");

    db::ResultSet rs = leitura().query(sql);
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        file.beginRow();
        // Trimmed so that a liquidation number made of blanks counts as empty.
        const QString numsub = rs.value("NUMSUB").asTrimmed();
        file.record() << CodigoUnidadeGestora(rs.value("EMPRESA").asInt())
                      << CampoTexto(4, valores().EXERCICIO())
                      << CampoCodigo(5, rs.value("UNIDADE").asString())
                      << numeroEmpenho(rs.value("NEMPG").asTrimmed(), formato)
                      << CampoCodigo(7, numsub.isEmpty() ? QStringLiteral("1") : numsub)
                      << valorSemSinal(rs.value("VAREC").asDouble())
                      << CampoTexto(1, rs.value("TIPO_RET").asString())
                      << CampoTexto(1, RunValues::TipoGeracao)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}
