/*
 * Describes the two VORA tables that carry a SAGRES code and provides their shared open, edit and
 * save steps. abre reads the rows, makes only campoCodigo updatable and loads the matching
 * reference list. salva passes the pending rows to salvaPendentes with the table and its key
 * columns.
 */
#include "RelacaoCodigos.h"

#include "ListaReferencia.h"
#include "SalvaPendentes.h"
#include "core/db/Transaction.h"

RelacaoCodigos::Definicao RelacaoCodigos::vinculos()
{
    // CODIGO joins group and code only for display. The rows are written back by VINGRUPO and
    // VINCODIGO.
    return {QStringLiteral("SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, "
                           "V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE\nFROM VINCODIGO V\n"
                           "ORDER BY V.VINGRUPO, V.VINCODIGO"),
            QStringLiteral("VINCODIGO"),
            {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")},
            QStringLiteral("VINCODIGO_TCE"),
            QStringLiteral("01"),
            QStringLiteral("01 - Relação de Vinculos de Aplicação"),
            QStringLiteral("CODIGO"),
            QStringLiteral("DESCRICAO")};
}

RelacaoCodigos::Definicao RelacaoCodigos::programas()
{
    return {QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, A.OBJ_MILENIO\n FROM TABPROGRAMA A\nORDER BY A.PROGRAMA"),
            QStringLiteral("TABPROGRAMA"),
            {QStringLiteral("PROGRAMA")},
            QStringLiteral("OBJ_MILENIO"),
            QStringLiteral("37"),
            QStringLiteral("37 - Tipos de Objetivo do Milênio"),
            QStringLiteral("PROGRAMA"),
            QStringLiteral("NOME")};
}

RelacaoCodigos::RelacaoCodigos(db::Connection& conexao, Definicao definicao, QString pastaReferencia)
    : conexao_(conexao), def_(std::move(definicao)), pastaReferencia_(std::move(pastaReferencia))
{
}

void RelacaoCodigos::abre()
{
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(def_.sql);
    db::DataSet lista = db::DataSet::fromQuery(rs);
    tr.commit();
    // The loop runs over a copy of the field list while the fields' flags are changed.
    for (const db::FieldDef& f : QList<db::FieldDef>(lista.fields()))
        lista.setFieldUpdatable(f.name, f.name == def_.campoCodigo);
    lista_ = std::move(lista);
    carregaReferencia();
}

void RelacaoCodigos::carregaReferencia()
{
    // The path is the folder followed by the file name of the definition's list kind.
    referencia_.carrega(pastaReferencia_ + ListaReferencia::arquivo(def_.lista));
}

QString RelacaoCodigos::codigo(int row) const
{
    // An out-of-range row, such as -1 in an empty grid, gives an empty code to marcado and faixa.
    if (row < 0 || row >= lista_.rowCount())
        return {};
    return lista_.value(row, def_.campoCodigo).toString();
}

QString RelacaoCodigos::status(int row) const
{
    const auto texto = [&](const QString& campo) { return lista_.value(row, campo).toString().trimmed(); };
    return texto(def_.campoItem) + QStringLiteral(" - ") + texto(def_.campoNome);
}

int RelacaoCodigos::defineCodigo(int row, const QString& codigo)
{
    return lista_.setValue(row, def_.campoCodigo, codigo.trimmed());
}

void RelacaoCodigos::salva()
{
    salvaPendentes(conexao_, lista_, def_.tabela, def_.chaves);
}
