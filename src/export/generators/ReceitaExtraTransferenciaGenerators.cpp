// Month totals: budget revenue (ReceitaOrcamentaria.txt), extra-budget revenue and
// expense (ReceitaExtra.txt, DespesaExtra.txt) and the transfers between the
// municipality's entities (TransfRecebida.txt, TransfConcedida.txt).
//
// Every record here is a total grouped by the database: the unit code of the first
// three files comes from the query, not from the data module's entity map.

#include "export/ExportRun.h"
#include "export/GeneratorFile.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"

namespace {

// The collector takes the amount of a budget revenue without its sign: a negative
// month total is told by the revenue type alone.
QString valorSemSinal(double valor)
{
    return CampoTexto(16, CampoNumerico(Arredonda2(valor, 2), 16));
}

// "1" for a positive total, "2" for zero or a negative one.
QString sinalTotal(double total)
{
    return total > 0 ? QStringLiteral("1") : QStringLiteral("2");
}

// Revenue type: by the sign of the total, except deduction codes (beginning with 9),
// which are "3" whatever their sign.
QString tipoReceita(const QString& codigo, double total)
{
    if (codigo.startsWith(QLatin1Char('9')))
        return QStringLiteral("3");
    return sinalTotal(total);
}

// The extra-budget files: per row the unit, the court's account, the sign and the
// signed total.
void totaisExtra(ExportRun& run, GeneratorFile& file, const QString& sql, const QString& colunaTotal)
{
    db::ResultSet rs = run.leitura().query(sql);
    while (rs.next()) {
        file.beginRow();
        const double total = rs.value(colunaTotal).asDouble();
        // The unit is never cut: a seventh digit is logged by the record check.
        file.record() << CampoNumerico(rs.value(QStringLiteral("CODAUDESP")).asString(), 6)
                      << CampoTexto(25, ZerosEsquerda(rs.value(QStringLiteral("BALCO_TCE")).asTrimmed(), 25))
                      << CampoTexto(1, sinalTotal(total))
                      << CampoDinheiro(16, total)
                      << CampoTexto(6, run.valores().COMPETENCIA())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

// The transfers of the month between entities of different units: received by the
// export's unit (the other side is the origin) or granted by it (the other side is
// the destination). Transfers with the same other unit and type are summed; a
// transfer to an entity of TIPO 2 is type "1" whatever its sign.
QString sqlTransferencias(bool recebidas, const ExportRun& run)
{
    const QString outra = recebidas ? QStringLiteral("O.CODAUDESP AS \"ENT_TRANSF\"")
                                    : QStringLiteral("D.CODAUDESP AS \"ENT_BENEF\"");
    const QString conta = recebidas ? QStringLiteral("T.CONTADESTINO") : QStringLiteral("T.CONTAORIGEM");
    const QString unidade = recebidas ? QStringLiteral("D.CODAUDESP") : QStringLiteral("O.CODAUDESP");
    return QStringLiteral("SELECT ") + outra
        + QStringLiteral(", CASE WHEN D.TIPO = 2 THEN '1' WHEN T.VALOR < 0 THEN '8' ELSE '9' END AS \"TIPO\", "
                         "SUM(T.VALOR) AS \"VALOR\" "
                         "FROM TRANSFENTIDADE T "
                         "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
                         "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
                         "INNER JOIN DESCON C ON C.CONTA = ")
        + conta
        + QStringLiteral(" LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
                         "WHERE (")
        + unidade + QStringLiteral(" = ?) AND (D.CODAUDESP <> O.CODAUDESP) AND ")
        + run.valores().periodo(QStringLiteral("T.DTLAN")) + QStringLiteral(" GROUP BY 1, 2");
}

void transferencias(ExportRun& run, GeneratorFile& file, bool recebidas)
{
    const QString colunaEntidade = recebidas ? QStringLiteral("ENT_TRANSF") : QStringLiteral("ENT_BENEF");
    // The unit code reaches SQL as a value; the run accepts only whole numbers there.
    db::ResultSet rs = run.leitura().query(sqlTransferencias(recebidas, run),
                                           {run.valores().unidade.toLongLong()});
    const QString cabeca = run.CodigoUnidadeGestora(0);
    while (rs.next()) {
        file.beginRow();
        file.record() << cabeca
                      << CampoCodigo(6, rs.value(colunaEntidade).asString())
                      << CampoTexto(1, rs.value(QStringLiteral("TIPO")).asTrimmed())
                      << CampoDinheiro(16, rs.value(QStringLiteral("VALOR")).asDouble())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

} // namespace

void ExportRun::ReceitaOrcamentaria()
{
    GeneratorFile file(*this, 21, QStringLiteral("ReceitaOrcamentaria.txt"), QStringLiteral("23. RECEITAORCAMENTARIA"));
    const QString filtro = valores().filtroEmpresa(QStringLiteral("R"));

    // The revenue of the month, and the deductions of the revenues whose code begins
    // with 9510, which the first select leaves out; UNION drops a row both give.
    const QString sql
        = QStringLiteral("SELECT E.CODAUDESP, R.COD_TCE AS CODRE, SUM(A.MES) AS VAREC FROM RECEITA_NIVEL(") + valores().sDtIni()
        + QLatin1Char(',') + valores().sDtFim()
        + QStringLiteral(") A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                         "WHERE (R.EXTRA = 'N') AND (A.MES <> 0) AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510')")
        + filtro
        + QStringLiteral(" GROUP BY E.CODAUDESP, R.COD_TCE "
                         "UNION "
                         "SELECT E.CODAUDESP, D.COD_TCE AS CODRE, SUM(A.VAREC) AS VAREC FROM RECEIT A "
                         "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ "
                         "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                         "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                         "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                         "AND (T.VALIDO = 'S') AND ")
        + valores().periodo(QStringLiteral("A.DTLAN")) + filtro
        + QStringLiteral(" GROUP BY E.CODAUDESP, D.COD_TCE");

    db::ResultSet rs = leitura().query(sql);
    while (rs.next()) {
        file.beginRow();
        const QString codaudesp = rs.value(QStringLiteral("CODAUDESP")).asTrimmed();
        // The unit field is not cut: a longer code would shift every field after it
        // and the collector rejects the whole file, so it is a data error instead.
        const QString unidade = CampoNumerico(codaudesp, 6);
        if (unidade.size() > 6) {
            file.erro(QStringLiteral("RECEITA ORCAMENTARIA"), codaudesp,
                      QStringLiteral("CODIGO DA UNIDADE GESTORA COM MAIS DE 6 DIGITOS"),
                      QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, "
                                     ">RELACIONAMENTO DAS ENTIDADES CONTABEIS"));
            continue;
        }
        const QString codigo = SoNumeros(rs.value(QStringLiteral("CODRE")).asString());
        const double total = rs.value(QStringLiteral("VAREC")).asDouble();
        file.record() << unidade
                      << CampoTexto(10, codigo)
                      << CampoTexto(1, tipoReceita(codigo, total))
                      << valorSemSinal(total)
                      << CampoTexto(6, valores().COMPETENCIA())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::ReceitaExtra()
{
    GeneratorFile file(*this, 22, QStringLiteral("ReceitaExtra.txt"), QStringLiteral("24. RECEITAEXTRA"));

    // The account is the revenue sheet's own court account, else its item's.
    const QString sql
        = QStringLiteral("SELECT DISTINCT TABEMPRESA.CODAUDESP, COALESCE(B.BALCO_TCE, X.BALCO_TCE) AS \"BALCO_TCE\", "
                         "SUM(A.VAREC) AS VAREC FROM RECEIT A "
                         "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                         "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                         "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = B.EMPRESA "
                         "WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('3237','3211') AND ")
        + valores().periodo(QStringLiteral("A.DTLAN")) + valores().filtroEmpresa(QStringLiteral("B"))
        + QStringLiteral(" GROUP BY 1, 2 HAVING SUM(A.VAREC) <> 0");
    totaisExtra(*this, file, sql, QStringLiteral("VAREC"));
}

void ExportRun::DespesaExtra()
{
    GeneratorFile file(*this, 23, QStringLiteral("DespesaExtra.txt"), QStringLiteral("25. DESPESAEXTRA"));

    // Payments of prior-year commitments kept on extra-budget sheets (3211) go to an
    // account chosen by the commitment; every other payment to the sheet's court
    // account, else its item's. The element is compared as text: characters 8 and 9
    // of an old nature code are not always digits.
    const QString sql
        = QStringLiteral("SELECT DISTINCT CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' THEN CASE "
                         "WHEN SUBSTRING(C.CATEC_ANT FROM 8 FOR 2) IN ('21','22','71') THEN C.BALCO_CREDITO "
                         "WHEN SUBSTRING(C.CATEC_ANT FROM 8 FOR 2) = '91' AND C.PRECATORIO = 'E' THEN '113510800' "
                         "WHEN SUBSTRING(C.CATEC_ANT FROM 8 FOR 2) = '91' AND C.PRECATORIO = 'O' THEN C.BALCO_CREDITO "
                         "WHEN C.BALCO_DEBITO LIKE '1156%' THEN '213110199' "
                         "WHEN C.BALCO_CREDITO NOT LIKE '2%' THEN '213110199' "
                         "ELSE C.BALCO_CREDITO END "
                         "ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE) END AS \"BALCO_TCE\", "
                         "E.CODAUDESP, SUM(A.VAPAG) AS VAPAG FROM VIEWVAPAG A "
                         "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                         "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                         "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                         "WHERE (B.EXTRA = 'S') AND SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('3237') AND ")
        + valores().periodo(QStringLiteral("A.DTPAG")) + valores().filtroEmpresa(QStringLiteral("B"))
        + QStringLiteral(" GROUP BY 1,2 HAVING SUM(A.VAPAG) <> 0");
    totaisExtra(*this, file, sql, QStringLiteral("VAPAG"));
}

void ExportRun::TransfRecebida()
{
    GeneratorFile file(*this, 24, QStringLiteral("TransfRecebida.txt"), QStringLiteral("26. TRANSFRECEBIDA"));
    transferencias(*this, file, true);
}

void ExportRun::TransfConcedida()
{
    GeneratorFile file(*this, 25, QStringLiteral("TransfConcedida.txt"), QStringLiteral("27. TRANSFCONCEDIDA"));
    transferencias(*this, file, false);
}
