// Revenue forecast (a January file), the budget updates of the month and the decrees
// that authorised them.

#include "export/ExportRun.h"
#include "export/GeneratorFile.h"

#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"

#include <optional>

namespace {

// The entity condition of files 11 and 12: all entities with consolidated data, the
// executive and legislative entities for the city hall, else the unit's entities.
QString filtroEntidade(const ExportRun& run, const QString& alias)
{
    if (run.valores().consolidado)
        return {};
    if (run.valores().PREFEITURA)
        return QStringLiteral(" AND E.TIPO IN (1,2) ");
    return run.valores().filtroEmpresa(alias) + QLatin1Char(' ');
}

// Decree and law numbers: four digits and the fiscal year (decree 12 in 2016 gives
// 00122016; a longer number pushes the year out on the right).
QString numeroDecreto(const QString& numero, const QString& exercicio)
{
    return CampoTexto(8, CampoNumerico(numero, 4) + exercicio);
}

// SAGRES update type of a budget movement: IE is the movement's kind, DOTAC the
// appropriation's initial amount (zero for one opened during the year).
std::optional<QString> tipoAtualizacao(const QString& ie, double dotac, double valor)
{
    const bool inicial = dotac != 0.0;
    if (ie == QLatin1String("1")) {
        if (valor <= 0.0)
            return QStringLiteral("11");
        return inicial ? QStringLiteral("4") : QStringLiteral("8");
    }
    if (ie == QLatin1String("2"))
        return inicial ? QStringLiteral("3") : QStringLiteral("9");
    if (ie == QLatin1String("3"))
        return inicial ? QStringLiteral("2") : QStringLiteral("7");
    if (ie == QLatin1String("4"))
        return inicial ? QStringLiteral("1") : QStringLiteral("6");
    if (ie == QLatin1String("5"))
        return QStringLiteral("2");
    if (ie == QLatin1String("8") || ie == QLatin1String("9")) {
        if (valor > 0.0)
            return QStringLiteral("13");
        if (valor < 0.0)
            return QStringLiteral("12");
    }
    return std::nullopt;
}

} // namespace

void ExportRun::ReceitaPrevista()
{
    GeneratorFile file(*this, 11, QStringLiteral("ReceitaPrevista.txt"), QStringLiteral("13. RECEITA PREVISTA "));
    const QString filtro = filtroEntidade(*this, QStringLiteral("R"));

    // The initial forecast of the analytic revenues, without the deduction codes 9510.
    QString sql = QStringLiteral("SELECT DISTINCT E.CODAUDESP, R.COD_TCE AS CODRE, SUM(COALESCE(A.ORCADA_INICIAL, 0)) "
                                 "AS TOTOR FROM RECEITA_NIVEL(")
        + valores().sDtIni() + QLatin1Char(',') + valores().sDtFim()
        + QStringLiteral(") A INNER JOIN RECDIS R ON R.FICHA = A.FICHA INNER JOIN TABEMPRESA E ON E.EMPRESA = "
                         "R.EMPRESA INNER JOIN RECTAB F ON F.CODRE = R.CODRE WHERE      (F.TIPO = 'A') ")
        + filtro
        + QStringLiteral(" AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0)  AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "
                         "GROUP BY 1, 2 ");
    // January also carries the forecast deductions, negative, under their own codes.
    if (valores().mes == 1)
        sql += QStringLiteral("UNION SELECT E.CODAUDESP, D.COD_TCE AS CODRE,  SUM(D.VALOR*-1) AS TOTOR FROM  "
                              "RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.FICHA  = D.FICHA INNER JOIN RECTAB T ON "
                              "T.CODRE  = D.CODRE INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA WHERE    (R.EXTRA = "
                              "'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S') ")
            + filtro + QStringLiteral("GROUP BY 1, 2");

    db::ResultSet rs = leitura().query(sql);
    while (rs.next()) {
        file.beginRow();
        // The unit is never cut: a seventh digit is logged by the record check.
        file.record() << CampoNumerico(rs.value(QStringLiteral("CODAUDESP")).asString(), 6)
                      << CampoTexto(4, valores().EXERCICIO())
                      << CampoTexto(10, SoNumeros(rs.value(QStringLiteral("CODRE")).asString()))
                      << CampoDinheiro(16, rs.value(QStringLiteral("TOTOR")).asDouble())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::AtualizacaoOrcamentaria()
{
    GeneratorFile file(*this, 12, QStringLiteral("AtualizacaoOrcamentaria.txt"),
                       QStringLiteral("14. ATUALIZACAO ORCAMENTARIA "));

    // Groups whose movements cancel out are left out.
    db::ResultSet rs = leitura().query(
        QStringLiteral("SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, "
                       "C.CREDITO, B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, "
                       "SUM(COALESCE(B.VALOR,0)) AS VALOR, SUM(COALESCE(C.DOTAC,0)) AS DOTAC "
                       "FROM DESDIS C "
                       "INNER JOIN DESALD B ON B.FICHA = C.FICHA "
                       "INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO "
                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA "
                       "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
                       "WHERE B.DTLAN >= ")
        + valores().sDtIni() + QStringLiteral(" AND B.DTLAN <= ") + valores().sDtFim() + filtroEntidade(*this, QStringLiteral("C"))
        + QStringLiteral(" GROUP BY C.EMPRESA, T.CODAUDESP, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, "
                         "B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO "
                         "HAVING (SUM(B.VALOR) <> 0)"));

    while (rs.next()) {
        file.beginRow();
        const QString decreto = rs.value(QStringLiteral("DECRETO")).asTrimmed();
        const QString ie = rs.value(QStringLiteral("IE")).asTrimmed();
        const double valor = rs.value(QStringLiteral("VALOR")).asDouble();
        const std::optional<QString> tipo = tipoAtualizacao(ie, rs.value(QStringLiteral("DOTAC")).asDouble(), valor);
        // A movement kind outside the table has no SAGRES type: guessing one would
        // report the wrong update to the court.
        if (!tipo)
            file.erro(QStringLiteral("ATUALIZACAO ORCAMENTARIA"), decreto,
                      QStringLiteral("TIPO DE ATUALIZACAO ORCAMENTARIA NAO PREVISTO (IE = ") + ie + QLatin1Char(')'),
                      QStringLiteral("VERIFIQUE O LANCAMENTO DA ALTERACAO ORCAMENTARIA NO MODULO CONTAS"));
        if (file.incorrect())
            continue;

        // The amount goes without sign: the type tells the direction.
        file.record() << CodigoUnidadeGestora(rs.value(QStringLiteral("EMPRESA")).asInt())
                      << CampoTexto(4, valores().EXERCICIO())
                      << CampoCodigo(5, rs.value(QStringLiteral("UNIDADE")).asString())
                      << CampoCodigo(2, rs.value(QStringLiteral("FUNCAO")).asString())
                      << CampoCodigo(3, rs.value(QStringLiteral("SUBFUNCAO")).asString())
                      << CampoCodigo(4, rs.value(QStringLiteral("PROGRAMA")).asString())
                      << CampoCodigo(4, rs.value(QStringLiteral("PROJATIV")).asString())
                      << QStringLiteral("000000")
                      << numeroDecreto(decreto, valores().EXERCICIO())
                      << CampoCodigo(2, *tipo)
                      << CampoCodigo(1, rs.value(QStringLiteral("CATEGORIA")).asString())
                      << CampoCodigo(1, rs.value(QStringLiteral("GRUPO")).asString())
                      << CampoCodigo(2, rs.value(QStringLiteral("MODALIDADE")).asString())
                      << CampoCodigo(2, rs.value(QStringLiteral("ELEMENTO")).asString())
                      << CampoTexto(16, CampoNumerico(Arredonda2(valor, 2), 16))
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::Decretos()
{
    GeneratorFile file(*this, 14, QStringLiteral("DecretoseOficios.txt"), QStringLiteral("15. DECRETOS E OFICIOS"));

    // A decree without its own law was issued under the budget law.
    db::ResultSet rs = leitura().query(
        QStringLiteral("SELECT   DECRETO,   COALESCE(LEI, (SELECT LEI FROM PARAMORC)) AS \"LEI\",   DTLAN FROM "
                       "CADDECRETO WHERE (DTLAN >= ")
        + valores().sDtIni() + QStringLiteral(" AND DTLAN <= ") + valores().sDtFim() + QLatin1Char(')'));

    const QString unidadeGestora = CodigoUnidadeGestora(0);
    while (rs.next()) {
        file.beginRow();
        const QString decreto = rs.value(QStringLiteral("DECRETO")).asTrimmed();
        const QString lei = rs.value(QStringLiteral("LEI")).asTrimmed();
        if (lei.isEmpty())
            file.erro(QStringLiteral("DECRETOS"), decreto, QStringLiteral("NUMERO DA LEI INVALIDO"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"));

        file.record() << unidadeGestora
                      << CampoTexto(4, valores().EXERCICIO())
                      << numeroDecreto(decreto, valores().EXERCICIO())
                      << numeroDecreto(lei, valores().EXERCICIO())
                      << CampoDataTexto(rs.value(QStringLiteral("DTLAN")).asDate())
                      << QStringLiteral("1")
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}
