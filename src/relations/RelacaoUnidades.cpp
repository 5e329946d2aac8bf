/*
 * Finds the budget units in use with one three-part UNION, loads their TABUNIDADE rows with only
 * the five SAGRES columns writable, and saves edits by PODER, ORGAO and UNIDADE through
 * salvaPendentes. unidades() holds rows only after an abre that found codes; an abre that finds
 * none leaves the previous list and aberta() as they were. A successful abre replaces the list,
 * pending edits included.
 */
#include "RelacaoUnidades.h"

#include "SalvaPendentes.h"
#include "core/db/Transaction.h"

namespace {

// Three sources merged and deduplicated by UNION: units of non-extra appropriations of an existing
// entity, previous-year units of commitments whose ficha belongs to an entity, and previous-year
// units of commitments CALCULA_APAGAR returns for the date on 3211 fichas with VADEM above zero.
// Null and empty codes are left out in each part; the date is the only parameter.
const QString kCodigosEmUso = QStringLiteral(
    "SELECT DISTINCT T.CODLO FROM TABUNIDADE T "
    "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "WHERE D.EXTRA = 'N' AND T.CODLO IS NOT NULL AND T.CODLO <> '' "
    "UNION "
    "SELECT DISTINCT P.CODLO_ANT FROM DESPES P "
    "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
    "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
    "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "WHERE E.EMPRESA IS NOT NULL AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> '' "
    "UNION "
    "SELECT DISTINCT P.CODLO_ANT FROM CALCULA_APAGAR(?) C "
    "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
    "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
    "LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
    "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0 AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> ''");

} // namespace

RelacaoUnidades::RelacaoUnidades(db::Connection& conexao) : conexao_(conexao)
{
    // The name is kept here and given to each list abre loads.
    unidades_.setName(QStringLiteral("cdsUnidade"));
}

const QStringList& RelacaoUnidades::tipos()
{
    static const QStringList lista{
        QStringLiteral("1 Câmara Municipal"),        QStringLiteral("2 Prefeitura Municipal/Secretarias"),
        QStringLiteral("3 Autarquia"),               QStringLiteral("4 Fundação"),
        QStringLiteral("5 Sociedade de Economia Mista"), QStringLiteral("6 Fundos"),
        QStringLiteral("7 Empresas Públicas"),       QStringLiteral("8 Autarquia Previdenciária"),
        QStringLiteral("9 Fundo Previdenciário"),
    };
    return lista;
}

const QStringList& RelacaoUnidades::instrumentos()
{
    static const QStringList lista{QStringLiteral("1 Lei"), QStringLiteral("2 Decreto"), QStringLiteral("3 Portaria"),
                                   QStringLiteral("4 Outros")};
    return lista;
}

QString RelacaoUnidades::mensagemNenhumaUnidade()
{
    return QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!");
}

QStringList RelacaoUnidades::codigosEmUso(const QDate& data)
{
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(kCodigosEmUso, {data});
    QStringList codigos;
    while (rs.next())
        codigos.append(rs.value(0).asString());
    tr.commit();
    return codigos;
}

// The IN list gets one placeholder per code, so the codes are bound, not pasted in. Example: codes
// ["01", "02"] give IN (?,?) with params ["01", "02"].
bool RelacaoUnidades::abre(const QDate& data)
{
    const QStringList codigos = codigosEmUso(data);
    if (codigos.isEmpty())
        return false;
    QVariantList params;
    for (const QString& c : codigos)
        params.append(c);
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("SELECT * FROM TABUNIDADE WHERE TABUNIDADE.CODLO IN (%1)")
                                    .arg(QStringList(codigos.size(), QStringLiteral("?")).join(u',')),
                                params);
    db::DataSet lista = db::DataSet::fromQuery(rs);
    tr.commit();
    lista.setName(unidades_.name());
    static const QStringList editaveis{QStringLiteral("CODAUDESP"), QStringLiteral("CODTCE"),
                                       QStringLiteral("SAGRES_NOME"), QStringLiteral("SAGRES_CPF"),
                                       QStringLiteral("SAGRES_ATO")};
    // Columns are matched regardless of case, so a field reported as codaudesp stays writable.
    for (const db::FieldDef& f : QList<db::FieldDef>(lista.fields()))
        lista.setFieldUpdatable(f.name, editaveis.contains(f.name, Qt::CaseInsensitive));
    unidades_ = std::move(lista);
    aberta_ = true;
    return true;
}

// A row is found by PODER, ORGAO and UNIDADE, not by CODLO.
void RelacaoUnidades::salva()
{
    salvaPendentes(conexao_, unidades_, QStringLiteral("TABUNIDADE"),
                   {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")});
}
