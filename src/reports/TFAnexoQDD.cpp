#include "TFAnexoQDD.h"

#include "core/db/QueryDataSet.h"

namespace {

const char* colunaDoTipo(const QString& tipo)
{
    if (tipo == u"1")
        return "VAL_PROJETO";
    if (tipo == u"2")
        return "VAL_ATIVIDADE";
    if (tipo == u"3" || tipo == u"4")
        return "VAL_OPESPECIAL";
    return nullptr;
}

void calculaColunas(db::DataSet& dados)
{
    for (const char* nome : {"VAL_PROJETO", "VAL_ATIVIDADE", "VAL_OPESPECIAL"}) {
        db::FieldDef campo(QString::fromLatin1(nome), db::FieldType::Float);
        campo.updatable = false;
        dados.addField(campo);
    }
    for (int row = 0; row < dados.rowCount(); ++row) {
        if (const char* coluna = colunaDoTipo(dados.value(row, QStringLiteral("TIPO")).toString().trimmed()))
            dados.setValue(row, QString::fromLatin1(coluna), dados.value(row, QStringLiteral("VADEM")));
    }
}

} // namespace

db::DataSet TFAnexoQDD::dados(db::Connection& conexao, int mes, int empresa)
{
    QString sql = QStringLiteral(
        "SELECT DD.FICHA, DD.PODER, PD.NOME NPODER, DD.CODLO, TU.NOME LOCAL, DD.CFPRO, TP.NOME, TP.PROJATIV, "
        "DP.CATEC, CT.NOME CATEGORIA, TP.TIPO, SUM(DP.VADEM) VADEM FROM DESPES DP "
        "INNER JOIN DESDIS DD ON DP.FICHA = DD.FICHA "
        "INNER JOIN TABUNIDADE TU ON TU.PODER = DD.PODER AND TU.ORGAO = DD.ORGAO AND TU.UNIDADE = DD.UNIDADE "
        "INNER JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV "
        "INNER JOIN TABCATEC CT ON CT.CATEC = DP.CATEC "
        "INNER JOIN TABPODER PD ON PD.PODER = DD.PODER "
        "WHERE (EXTRACT(MONTH FROM DP.DATAE)<=?) AND (DD.EXTRA <> 'S') ");
    QVariantList params{mes};
    if (empresa != 0) {
        sql += QStringLiteral("AND (DD.EMPRESA = ?) ");
        params << empresa;
    }
    sql += QStringLiteral(
        "GROUP BY DD.FICHA, DD.PODER, PD.NOME, DD.CODLO, TU.NOME, DD.CFPRO, TP.NOME, TP.PROJATIV, DP.CATEC, "
        "CT.NOME, TP.TIPO ORDER BY DD.PODER, DD.CODLO, DD.CFPRO, DP.CATEC, DD.FICHA");
    db::DataSet result = db::queryDataSet(conexao, sql, params);
    calculaColunas(result);
    return result;
}
