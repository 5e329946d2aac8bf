#include "TFAnexoDecretos.h"

#include "app/Tdm.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"

#include <QLocale>

namespace {

const QLocale& brasil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// "08 de março de 2016"
QString dataLonga(const QDate& data)
{
    return QStringLiteral("%1 de %2 de %3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(brasil().monthName(data.month(), QLocale::LongFormat))
        .arg(data.year());
}

// The columns of both allocation lists; the decree and the sign of VALOR pick the rows.
const QString kDotacoes = QStringLiteral(
    "SELECT DD.FONINDUSO, DD.FONGRUPO, DD.FONCODIGO, A.FICHA, DD.VINGRUPO, DD.VINCODIGO, "
    "FI.NOME AS FONINDUSODESCR, FG.NOME AS FONGRUPODESCR, FC.NOME AS FONCODIGODESCR, "
    "VG.VINGRUPONOME AS VINGRUPODESCR, VC.VINCODIGONOME AS VINCODIGODESCR, "
    "DD.PODER, PD.NOME AS PODER_NOME, DD.ORGAO, TOR.NOME AS ORGAO_NOME, DD.UNIDADE, TU.NOME AS UNIDADE_NOME, "
    "PG.PROGRAMA, TP.NOME AS PROGRAMA_NOME, DD.CFPRO, CT.CATEC, CT.NOME, A.VALOR "
    "FROM DESALD A "
    "LEFT JOIN DESDIS DD ON DD.FICHA = A.FICHA "
    "LEFT JOIN TABCATEC CT ON CT.CATEGORIA = DD.CATEGORIA AND CT.GRUPO = DD.GRUPO "
    "AND CT.MODALIDADE = DD.MODALIDADE AND CT.ELEMENTO = DD.ELEMENTO AND CT.DESDOBRO = DD.DESDOBRO "
    "LEFT JOIN TABPODER PD ON PD.PODER = DD.PODER "
    "LEFT JOIN TABORGAO TOR ON TOR.ORGAO = DD.ORGAO AND TOR.PODER = DD.PODER "
    "LEFT JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO "
    "LEFT JOIN TABPROGRAMA PG ON PG.PROGRAMA = DD.PROGRAMA "
    "LEFT JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV "
    "LEFT JOIN FONINDUSO FI ON FI.FONINDUSO = DD.FONINDUSO "
    "LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = DD.FONGRUPO "
    "LEFT JOIN FONCODIGO FC ON FC.FONCODIGO = DD.FONCODIGO "
    "LEFT JOIN VINGRUPO VG ON VG.VINGRUPO = DD.VINGRUPO "
    "LEFT JOIN VINCODIGO VC ON VC.VINGRUPO = DD.VINGRUPO AND VC.VINCODIGO = DD.VINCODIGO "
    "WHERE A.DECRETO = ? ");

// The decree's lines. The descriptive tables are left-joined so that a line whose
// nature or action is missing from them still counts in the decree's amount.
const QString kLinhas = QStringLiteral(
    "SELECT DESALD.EXCECAO, DESALD.EXCECAO_JUST, DESALD.DECRETO, DESALD.FICHA, DESALD.VALOR, DESALD.IE, "
    "DESALD.NLANC, DESDIS.EMPRESA, DESDIS.FONINDUSO, DESDIS.FONGRUPO, DESDIS.FONCODIGO, TABCATEC.CATEC, "
    "TABCATEC.NOME, DESDIS.DOTAC, DESDIS.SATUA, DESDIS.CFPRO, TABPROJATIV.NOME AS PROJATIV, "
    "TABACAO.NOME AS ACAO, DESDIS.ESPECIAL, DESDIS.CREDITO "
    "FROM DESALD INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
    "LEFT JOIN TABCATEC ON TABCATEC.CATEGORIA = DESDIS.CATEGORIA AND TABCATEC.GRUPO = DESDIS.GRUPO "
    "AND TABCATEC.MODALIDADE = DESDIS.MODALIDADE AND TABCATEC.ELEMENTO = DESDIS.ELEMENTO "
    "AND TABCATEC.DESDOBRO = DESDIS.DESDOBRO "
    "LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV "
    "LEFT JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO "
    "WHERE DESALD.DECRETO = ? ORDER BY DESALD.NLANC");

QString tipoCredito(db::Transaction& tr, const QVariant& ficha)
{
    db::ResultSet rs = tr.query(QStringLiteral("select dotac,ESPECIAL,CREDITO from desdis where ficha= ?"), {ficha});
    if (!rs.next())
        return QStringLiteral(" especial ");
    const QString credito = rs.value("CREDITO").asTrimmed();
    if (rs.value("DOTAC").asDouble() > 0 || credito == u"OR")
        return QStringLiteral(" suplementar ");
    if (credito == u"EX")
        return QStringLiteral(" extraordinário ");
    return QStringLiteral(" especial ");
}

} // namespace

const QString TFAnexoDecretos::kNenhumDecreto = QStringLiteral("Nenhum Decreto encontrado no período selecionado!");

TFAnexoDecretos::TFAnexoDecretos(Tdm& dm, const QDate& dtIni, const QDate& dtFim)
    : cid_(dm.cliente(QStringLiteral("CID")).asTrimmed()),
      pren_(dm.cliente(QStringLiteral("PREN")).asTrimmed()),
      pre_(dm.cliente(QStringLiteral("PRE")).asTrimmed())
{
    db::Transaction tr(dm.Conexao(), db::Transaction::Mode::ReadOnly);
    const auto consulta = [&tr](const QString& sql, const QVariantList& params) {
        db::ResultSet rs = tr.query(sql, params);
        return db::DataSet::fromQuery(rs);
    };
    {
        db::ResultSet rs = tr.query(QStringLiteral("SELECT TABEMPRESA.TIPO FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = "
                                                   "(SELECT CADCLI.EMPRESA FROM CADCLI)"));
        portaria_ = !(rs.next() && rs.value("TIPO").asTrimmed() == u"1");
    }
    {
        db::ResultSet rs = tr.query(QStringLiteral("SELECT DISTINCT DECRETO AS NUMDEC, DTLAN, LEI FROM CADDECRETO "
                                                   "WHERE (DTLAN >= ? AND DTLAN <= ?) ORDER BY DECRETO"),
                                    {dtIni, dtFim});
        while (rs.next()) {
            Decreto d;
            d.numdec = int(rs.value("NUMDEC").asInt());
            d.dtlan = rs.value("DTLAN").asDate();
            d.lei = rs.value("LEI").asTrimmed();
            decretos_ << d;
        }
    }
    for (Decreto& d : decretos_) {
        if (d.numdec <= 0)
            continue;
        const db::DataSet linhas = consulta(kLinhas, {d.numdec});
        for (int row = 0; row < linhas.rowCount(); ++row) {
            const double valor = linhas.value(row, QStringLiteral("VALOR")).toDouble();
            if (valor > 0)
                d.valor += qRound64(valor * 100);
        }
        d.tipoCredito = linhas.rowCount() > 0 ? tipoCredito(tr, linhas.value(0, QStringLiteral("FICHA")))
                                              : QStringLiteral(" especial ");
        d.suplementadas = consulta(kDotacoes
                                       + QStringLiteral("AND A.VALOR > 0 ORDER BY DD.PODER, DD.ORGAO, DD.UNIDADE, "
                                                        "PG.PROGRAMA, A.FICHA, DD.CFPRO, CT.CATEC, A.VALOR"),
                                   {d.numdec});
        d.anuladas = consulta(kDotacoes
                                  + QStringLiteral("AND A.VALOR < 0 AND (A.IE = 1 OR A.IE = 3) ORDER BY DD.PODER, "
                                                   "DD.ORGAO, DD.UNIDADE, A.FICHA, PG.PROGRAMA, DD.CFPRO, CT.CATEC, "
                                                   "A.VALOR"),
                              {d.numdec});
        d.totaisPorTipo = consulta(QStringLiteral("select ie, Cast(sum(VALOR) as double precision) as Total from DESALD "
                                                  "WHERE DECRETO=? and ie<>1 group by ie"),
                                   {d.numdec});
    }
    tr.commit();
}

QString TFAnexoDecretos::titulo(const Decreto& d) const
{
    return ((portaria_ ? QStringLiteral("PORTARIA Nº ") : QStringLiteral("DECRETO Nº ")) + QString::number(d.numdec)
            + QStringLiteral(" , DE ") + dataLonga(d.dtlan) + QStringLiteral(" - LEI N.") + d.lei)
        .toUpper();
}

QString TFAnexoDecretos::ementa(const Decreto& d)
{
    return QStringLiteral("Abre no orçamento vigente crédito adicional") + d.tipoCredito
        + QStringLiteral("e da outras providências\n\n");
}

QString TFAnexoDecretos::preambulo() const
{
    return QStringLiteral("O(A) PREFEITO(A) MUNICIPAL DE ") + cid_
        + QStringLiteral(", no uso de suas atribuições legais.\n\n")
        + (portaria_ ? QStringLiteral(" resolve:") : QStringLiteral(" DECRETA:")) + QLatin1Char('\n');
}

QString TFAnexoDecretos::artigo1(const Decreto& d)
{
    return QStringLiteral("Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional") + d.tipoCredito
        + QStringLiteral("na importância de ") + importancia(d.valor)
        + QStringLiteral(" distribuídos as seguintes dotações:\n\n");
}

QString TFAnexoDecretos::artigo2()
{
    return QStringLiteral("Artigo 2o.- O crédito aberto na forma do artigo anterior será coberto com recursos "
                          "provenientes de: ");
}

QString TFAnexoDecretos::artigo3() const
{
    return QStringLiteral("Artigo 3o.- Est") + (portaria_ ? QStringLiteral("a portaria") : QStringLiteral("e decreto"))
        + QStringLiteral(" entra em vigor na data de sua publicação.\n\n");
}

QString TFAnexoDecretos::localData(const Decreto& d) const
{
    return cid_ + QStringLiteral(", ") + dataLonga(d.dtlan);
}

QString TFAnexoDecretos::importancia(qint64 centavos)
{
    return QStringLiteral("R$") + QStringLiteral("%1").arg(brasil().toString(double(centavos) / 100, 'f', 2), 17);
}
