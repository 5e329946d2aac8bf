/*
 * Builds the SQL that lists the fichas of the chosen mode, reads them into fichas_ with only
 * COD_TCE and EXP_TCE writable, and keeps beside them the mode's reference code list read from a
 * file of the reference folder. abre and filtra both go through carregaEAcerta: the reference list
 * is read first, then the fichas are loaded, and in the budget revenue and extra-budget modes the
 * list may be corrected or saved at once. Validity checks, the status band and automatic
 * classification all look codes up in codigosOrdenados_ and descricoes_, so they give false or
 * empty until carregaReferencia has found its file. Edits stay pending in fichas_ until salva
 * hands them to salvaPendentes with the mode's table and key columns.
 */
#include "RelacaoFichas.h"

#include "ListaReferencia.h"
#include "SalvaPendentes.h"
#include "core/db/DataPacket.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kCodTce = QStringLiteral("COD_TCE");
const QString kBalcoEmp = QStringLiteral("BALCOEMP");

// The columns of the revenue statements, with the BALCO_TCE column given.
QString colunasReceita(const QString& balcoTce)
{
    // %1 becomes the BALCO_TCE expression, so every SELECT joined by UNION yields the same seven
    // columns in the same order; EMPRESA is always null here, so these rows get the entity suffix
    // 00 in BALCOEMP.
    return QStringLiteral("SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, %1 AS BALCO_TCE, "
                          "CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE FROM RECDIS "
                          "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE ")
        .arg(balcoTce);
}

// Same seven-column shape as colunasReceita, with the unit (CODLO, TABUNIDADE.NOME) in place of
// the revenue item.
QString colunasDespesa(const QString& balcoTce)
{
    return QStringLiteral("SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, %1 AS BALCO_TCE, "
                          "CAST(NULL AS INTEGER) AS EMPRESA, DESDIS.EXP_TCE FROM DESDIS "
                          "INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO ")
        .arg(balcoTce);
}

// Every comparison between a stored code and the reference list goes through this one reduction,
// so both sides are brought to the same form.
QString digitos(const QString& codigo)
{
    return SoNumeros(codigo);
}

} // namespace

RelacaoFichas::RelacaoFichas(db::Connection& conexao, Modo modo, QString pastaReferencia)
    : conexao_(conexao), modo_(modo), pastaReferencia_(std::move(pastaReferencia))
{
}

QString RelacaoFichas::tituloFaixa(Modo modo)
{
    switch (modo) {
    case Modo::ReceitaOrcamentaria: return QStringLiteral("   Relacionamento da Receita Orçamentária");
    case Modo::ReceitaExtra: return QStringLiteral("   Relacionamento da Receita Extra");
    case Modo::DespesaExtra: return QStringLiteral("   Relacionamento da Despesa Extra");
    case Modo::Deducao: return QStringLiteral("   Relacionamento das Receitas de Deduções");
    }
    return {};
}

QString RelacaoFichas::tituloAba(Modo modo)
{
    switch (modo) {
    case Modo::ReceitaOrcamentaria: return QStringLiteral("RECEITA ORÇAMENTÁRIA");
    case Modo::ReceitaExtra: return QStringLiteral("FICHA DE RECEITA");
    case Modo::DespesaExtra: return QStringLiteral("FICHA DE DESPESA");
    case Modo::Deducao: return QStringLiteral("RECEITA DE DEDUÇÃO");
    }
    return {};
}

QString RelacaoFichas::tituloJanela(Modo modo)
{
    switch (modo) {
    case Modo::ReceitaOrcamentaria: return QStringLiteral("Relacionamento da Receita Orçamentária");
    case Modo::ReceitaExtra: return QStringLiteral("Relacionamento da Receita Extra Orçamentária");
    case Modo::DespesaExtra: return QStringLiteral("Relacionamento da Despesa Extra Orçamentária");
    case Modo::Deducao: return QStringLiteral("Relacionamento das Receitas de Dedução");
    }
    return {};
}

QString RelacaoFichas::topicoAjuda(Modo modo)
{
    switch (modo) {
    case Modo::ReceitaOrcamentaria: return QStringLiteral("::/IDH_Topic810.htm");
    case Modo::ReceitaExtra: return QStringLiteral("::/IDH_Topic820.htm");
    case Modo::DespesaExtra: return QStringLiteral("::/IDH_Topic830.htm");
    case Modo::Deducao: return {};
    }
    return {};
}

// Deductions share the budget revenue list file; the extra modes read lists 09 and 10, the same
// numbers escolha gives the pick-list.
QString RelacaoFichas::arquivoReferencia(Modo modo)
{
    switch (modo) {
    case Modo::ReceitaOrcamentaria:
    case Modo::Deducao: return ListaReferencia::arquivoReceitaOrcamentaria();
    case Modo::ReceitaExtra: return ListaReferencia::arquivo(QStringLiteral("09"));
    case Modo::DespesaExtra: return ListaReferencia::arquivo(QStringLiteral("10"));
    }
    return {};
}

QString RelacaoFichas::mensagemSalvo()
{
    return QStringLiteral("Informações Salvas Com Sucesso!");
}

QString RelacaoFichas::mensagemCorrigidas()
{
    return QStringLiteral("Algumas Receitas foram Corrigidas Automáticamente, Clique em \"Salvar\"");
}

QString RelacaoFichas::mensagemClassificacao()
{
    return QStringLiteral("Relacionamento Automático Concluído com Sucesso!");
}

// The consolidated item stays first whatever the entity numbers; stable_sort keeps the table's
// order among entities with equal numbers. Example: EMPRESA 3 with NOME " CAMARA " gives "03 -
// CAMARA"; a number above 99 keeps all its digits.
QList<RelacaoFichas::Entidade> RelacaoFichas::entidades(const db::DataSet& tabEmpresa)
{
    QList<Entidade> lista{{0, QStringLiteral("00 - CONSOLIDADO")}};
    QList<Entidade> porNumero;
    tabEmpresa.forEachRecord([&porNumero](const db::DataSet::Row& row) {
        const qint64 numero = row.value(QStringLiteral("EMPRESA")).toLongLong();
        porNumero.append({numero, QStringLiteral("%1 - %2")
                                      .arg(numero, 2, 10, QLatin1Char('0'))
                                      .arg(row.string(QStringLiteral("NOME")).trimmed())});
    });
    std::stable_sort(porNumero.begin(), porNumero.end(),
                     [](const Entidade& a, const Entidade& b) { return a.numero < b.numero; });
    return lista + porNumero;
}

// Each SELECT of the query carries its own EMPRESA placeholder when an entity is chosen, so
// selecoes counts the SELECTs joined by UNION and the entity is bound that many times. Example:
// DespesaExtra filtered by entity 5 has the main SELECT and three constant ones, so params is [5,
// 5, 5, 5]; unfiltered it has two constant ones and [5, 5, 5].
RelacaoFichas::Consulta RelacaoFichas::consultaFichas(bool filtrada, qint64 empresa) const
{
    // Entity 0 means all entities: no EMPRESA condition and no parameters.
    const bool porEmpresa = empresa != 0;
    const QString receita = porEmpresa ? QStringLiteral(" AND RECDIS.EMPRESA = ? ") : QString();
    const QString despesa = porEmpresa ? QStringLiteral(" AND DESDIS.EMPRESA = ? ") : QString();
    Consulta c;
    int selecoes = 1;
    switch (modo_) {
    case Modo::Deducao:
        // The listed CODRE has its first character replaced by '9'; only deduction records whose
        // CODRE_REF begins with 9510 and whose item is valid are listed. The query has no EXP_TCE
        // or BALCO_TCE column, so temCodigo is false and marcaTodos does nothing in this mode, and
        // carregaFichas adds no BALCOEMP.
        c.sql = QStringLiteral("SELECT    D.COD_TCE,    CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS "
                               "CODRE,    D.FICHA,    D.CODRE_REF,    T.CODRE_ORIGEM,    T.NOMRE FROM RECORC_DEDUCOES "
                               "D INNER JOIN RECDIS ON RECDIS.FICHA  = D.FICHA INNER JOIN RECTAB T ON T.CODRE  = "
                               "D.CODRE WHERE     (RECDIS.EXTRA = 'N') ")
            + receita + QStringLiteral(" AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')");
        break;
    case Modo::ReceitaOrcamentaria:
        // Leaves out items whose CODRE begins with 9510 and orders by CODRE.
        c.sql = QStringLiteral("SELECT   RECDIS.COD_TCE,   RECDIS.FICHA,   RECDIS.CODRE,   RECTAB.NOMRE,   "
                               "RECDIS.BALCO_TCE,   CAST(NULL AS INTEGER) AS EMPRESA,   RECDIS.EXP_TCE FROM RECDIS "
                               "INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE     (RECDIS.EXTRA='N')")
            + receita + QStringLiteral(" AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) <> '9510') order by RECDIS.CODRE");
        break;
    case Modo::ReceitaExtra:
        // Unfiltered, fichas whose BALCO begins with 3237 are left out; filtering brings them back
        // through a second SELECT that takes a fixed BALCO_TCE and has no EXTRA join.
        c.sql = colunasReceita(QStringLiteral("COALESCE(RECDIS.BALCO_TCE, EXTRA.BALCO_TCE)"))
            + QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = RECDIS.EMPRESA "
                             "WHERE RECDIS.EXTRA = 'S'")
            + receita + QStringLiteral(" AND RECDIS.BALCO NOT LIKE '3237%'");
        if (filtrada) {
            c.sql += QStringLiteral(" UNION ") + colunasReceita(QStringLiteral("'451120200'"))
                + QStringLiteral("WHERE RECDIS.EXTRA = 'S'") + receita + QStringLiteral(" AND RECDIS.BALCO LIKE '3237%'");
            selecoes = 2;
        }
        // Orders by the fifth column, BALCO_TCE, a position that applies to the whole UNION.
        c.sql += QStringLiteral(" ORDER BY 5");
        break;
    case Modo::DespesaExtra: {
        // onde already holds the entity condition, so each SELECT appended by constante carries
        // one placeholder as well.
        const QString onde = QStringLiteral("WHERE DESDIS.EXTRA = 'S'") + despesa;
        c.sql = colunasDespesa(QStringLiteral("COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)"))
            + QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA ")
            + onde + QStringLiteral(" AND DESDIS.BALCO NOT LIKE '3237%' AND DESDIS.BALCO NOT LIKE '3211%'");
        // Appends a SELECT of the fichas matching condicao with balcoTce as a quoted constant
        // BALCO_TCE, and counts it for the parameter binding.
        const auto constante = [&](const char* balcoTce, const QString& condicao) {
            c.sql += QStringLiteral(" UNION ") + colunasDespesa(QLatin1Char('\'') + QLatin1String(balcoTce) + QLatin1Char('\''))
                + onde + condicao;
            ++selecoes;
        };
        if (filtrada) {
            constante("351120100", QStringLiteral(" AND DESDIS.BALCO LIKE '3237%'"));
            constante("532200000", QStringLiteral(" AND DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC = 'S'"));
            constante("531200000", QStringLiteral(" AND DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC = 'N'"));
        } else {
            // Unfiltered, the 3211 fichas still appear, split by RPROC, both with the same
            // constant BALCO_TCE, while the 3237 fichas stay out.
            constante("2XXXXXXXX", QStringLiteral(" AND DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC = 'S'"));
            constante("2XXXXXXXX", QStringLiteral(" AND DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC = 'N'"));
        }
        c.sql += QStringLiteral(" ORDER BY 5");
        break;
    }
    }
    if (porEmpresa) {
        for (int i = 0; i < selecoes; ++i)
            c.params.append(empresa);
    }
    return c;
}

// Counts the fichas without COD_TCE of the entity (0: all); any mode other than ReceitaExtra
// counts DESDIS. Only the extra-budget branch of carregaEAcerta reaches it, through semCodigo.
RelacaoFichas::Consulta RelacaoFichas::contagemSemCodigo(qint64 empresa) const
{
    Consulta c;
    if (modo_ == Modo::ReceitaExtra) {
        c.sql = QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE "
                               "RECDIS.EXTRA='S' ")
            + (empresa ? QStringLiteral(" AND RECDIS.EMPRESA = ? ") : QString())
            + QStringLiteral(" AND RECDIS.COD_TCE IS NULL");
    } else {
        c.sql = QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
                               "TABUNIDADE.CODLO=DESDIS.CODLO WHERE  DESDIS.EXTRA='S' ")
            + (empresa ? QStringLiteral(" AND DESDIS.EMPRESA = ? ") : QString())
            + QStringLiteral(" AND DESDIS.COD_TCE IS NULL");
    }
    // empresa decides both the placeholder and the parameter, so the text and the bound values
    // stay in step.
    if (empresa)
        c.params.append(empresa);
    return c;
}

// Reads the whole result in a read-only transaction, then shapes it: only COD_TCE and EXP_TCE may
// be written back and, outside the deduction mode, a computed BALCOEMP key becomes the active
// index.
void RelacaoFichas::carregaFichas(const Consulta& consulta)
{
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(consulta.sql, consulta.params);
    db::DataSet lista = db::DataSet::fromQuery(rs);
    tr.commit();
    lista.setName(modo_ == Modo::Deducao ? QStringLiteral("QRDEDUS")
                                          : modo_ == Modo::DespesaExtra ? QStringLiteral("QRDESDIS")
                                                                        : QStringLiteral("QRRECDIS"));
    for (const db::FieldDef& f : QList<db::FieldDef>(lista.fields()))
        lista.setFieldUpdatable(f.name, f.name == kCodTce || f.name == u"EXP_TCE");
    if (modo_ != Modo::Deducao) {
        // BALCO_TCE followed by the two-digit entity, the order the lists are kept in.
        lista.addField(db::FieldDef(kBalcoEmp, db::FieldType::String, 30));
        lista.setFieldUpdatable(kBalcoEmp, false);
        // Example: BALCO_TCE " 451120200 " with null EMPRESA gives BALCOEMP "45112020000". A row
        // with a blank BALCO_TCE keeps BALCOEMP empty.
        for (int row = 0; row < lista.rowCount(); ++row) {
            const QString balco = lista.value(row, QStringLiteral("BALCO_TCE")).toString().trimmed();
            if (balco.isEmpty())
                continue;
            const QVariant empresa = lista.value(row, QStringLiteral("EMPRESA"));
            lista.setValue(row, kBalcoEmp,
                           balco + QStringLiteral("%1").arg(empresa.isValid() ? empresa.toLongLong() : 0, 2, 10,
                                                            QLatin1Char('0')));
        }
        // The computed BALCOEMP values become part of the loaded data instead of pending edits, so
        // salva has nothing of them to write.
        lista.mergeChangeLog();
        lista.addIndex(QStringLiteral("idxBALCOEMP"), {kBalcoEmp});
        lista.setIndex(QStringLiteral("idxBALCOEMP"));
    }
    // Replaces the previous list, pending edits included.
    fichas_ = std::move(lista);
}

qint64 RelacaoFichas::semCodigo(qint64 empresa)
{
    const Consulta c = contagemSemCodigo(empresa);
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(c.sql, c.params);
    // A result with no row counts as 0.
    const qint64 total = rs.next() ? rs["TOT"].asInt() : 0;
    tr.commit();
    return total;
}

// Reloads the reference list before the fichas on each call, so abre and filtra always see the
// file as it is now.
RelacaoFichas::Resultado RelacaoFichas::carregaEAcerta(bool filtrada, qint64 empresa)
{
    Resultado r;
    carregaReferencia();
    const Consulta consulta = consultaFichas(filtrada, empresa);
    carregaFichas(consulta);
    switch (modo_) {
    case Modo::Deducao:
        break;
    case Modo::ReceitaOrcamentaria:
        // setValue returns the row's position after the change, and row follows it so the loop
        // goes on from where the row now is. A code just copied from CODRE is tested for dots in
        // the same pass, so a dotted CODRE is shortened at once.
        for (int row = 0; row < fichas_.rowCount(); ++row) {
            QVariant codigo = fichas_.value(row, kCodTce);
            if (codigo.isNull()) {
                codigo = fichas_.value(row, QStringLiteral("CODRE"));
                row = fichas_.setValue(row, kCodTce, codigo);
            }
            // Opening (not filtering) also mends codes stored with their dots.
            if (!filtrada && codigo.toString().contains(QLatin1Char('.'))) {
                row = fichas_.setValue(row, kCodTce, digitos(codigo.toString()).left(8));
                r.corrigidas = true;
            }
        }
        // This mode always saves and then reloads with the same query, even when nothing was
        // changed.
        salva();
        r.salvou = true;
        carregaFichas(consulta);
        break;
    case Modo::ReceitaExtra:
    case Modo::DespesaExtra:
        // When the count finds fichas without COD_TCE, the list is reloaded and salva runs, and
        // the result reports a save.
        if (semCodigo(empresa) > 0) {
            carregaFichas(consulta);
            salva();
            r.salvou = true;
        }
        break;
    }
    return r;
}

RelacaoFichas::Resultado RelacaoFichas::abre()
{
    return carregaEAcerta(false, 0);
}

RelacaoFichas::Resultado RelacaoFichas::filtra(qint64 empresa)
{
    return carregaEAcerta(true, empresa);
}

QString RelacaoFichas::tabela() const
{
    switch (modo_) {
    case Modo::ReceitaOrcamentaria:
    case Modo::ReceitaExtra: return QStringLiteral("RECDIS");
    case Modo::DespesaExtra: return QStringLiteral("DESDIS");
    case Modo::Deducao: return QStringLiteral("RECORC_DEDUCOES");
    }
    return {};
}

// The columns that locate each written row: a deduction by FICHA and CODRE_REF together, every
// other mode by FICHA alone.
QStringList RelacaoFichas::chaves() const
{
    if (modo_ == Modo::Deducao)
        return {QStringLiteral("FICHA"), QStringLiteral("CODRE_REF")};
    return {QStringLiteral("FICHA")};
}

void RelacaoFichas::salva()
{
    salvaPendentes(conexao_, fichas_, tabela(), chaves());
}

// Does nothing when the list has no EXP_TCE column; each row then gets a pending change.
void RelacaoFichas::marcaTodos(bool marcar)
{
    if (!temCodigo())
        return;
    const QString valor = marcar ? QStringLiteral("S") : QStringLiteral("N");
    for (int row = 0; row < fichas_.rowCount(); ++row)
        fichas_.setValue(row, QStringLiteral("EXP_TCE"), valor);
}

// Everything is cleared first, so a missing file leaves referencia_ unset and both lookups empty,
// and every later check gives false or empty. In the budget revenue and deduction modes only rows
// whose ESCRITURADA begins with S enter codigosOrdenados_, while every row gets a description: a
// code marked N shows in the status band yet is not valid. A code listed twice keeps the last
// description read.
void RelacaoFichas::carregaReferencia()
{
    referencia_.reset();
    codigosOrdenados_.clear();
    descricoes_.clear();
    const QString caminho = pastaReferencia_ + arquivoReferencia(modo_);
    if (!QFileInfo::exists(caminho))
        return;
    referencia_ = db::DataPacket::load(caminho);
    const bool orcamentaria = modo_ == Modo::ReceitaOrcamentaria || modo_ == Modo::Deducao;
    if (orcamentaria) {
        referencia_->addIndex(QStringLiteral("idxCODIGO"), {QStringLiteral("CODIGO"), QStringLiteral("ESCRITURADA")});
        referencia_->setIndex(QStringLiteral("idxCODIGO"));
    } else {
        referencia_->addIndex(QStringLiteral("idxCODIGO"), {QStringLiteral("CODIGO")});
        referencia_->setIndex(QStringLiteral("idxCODIGO"));
    }
    referencia_->forEachRecord([&](const db::DataSet::Row& row) {
        const QString codigo = row.string(QStringLiteral("CODIGO")).trimmed();
        descricoes_.insert(codigo, row.string(QStringLiteral("DESCRICAO")).trimmed());
        if (!orcamentaria || row.string(QStringLiteral("ESCRITURADA")).startsWith(QLatin1Char('S')))
            codigosOrdenados_.append(codigo);
    });
    // binary_search and lower_bound in codigoValido and classifica depend on this order.
    std::sort(codigosOrdenados_.begin(), codigosOrdenados_.end());
}

// Extra-budget expense codes must equal a list code; every other mode accepts a prefix of one.
// Example: list ["11120100", "11130000"] and search "1113": lower_bound stops at "11130000", which
// begins with it, so valid; "1114" runs to the end, so not valid.
bool RelacaoFichas::codigoValido(const QString& codigo) const
{
    if (!referencia_ || codigo.trimmed().isEmpty())
        return false;
    const QString procurado = digitos(codigo);
    if (procurado.isEmpty())
        return false;
    if (modo_ == Modo::DespesaExtra)
        return std::binary_search(codigosOrdenados_.begin(), codigosOrdenados_.end(), procurado);
    // Some code of the list begins with it: the first code not below it tells.
    const auto it = std::lower_bound(codigosOrdenados_.begin(), codigosOrdenados_.end(), procurado);
    return it != codigosOrdenados_.end() && it->startsWith(procurado);
}

bool RelacaoFichas::codigoValido(int row) const
{
    return codigoValido(fichas_.value(row, kCodTce).toString());
}

// Looks the digit form up exactly, unlike the prefix test of codigoValido, so a valid prefix can
// still give an empty band. Rows outside the list also give empty.
QString RelacaoFichas::faixaStatus(int row) const
{
    if (!referencia_ || row < 0 || row >= fichas_.rowCount())
        return {};
    const QString codigo = digitos(fichas_.value(row, kCodTce).toString());
    const auto it = descricoes_.constFind(codigo);
    if (codigo.isEmpty() || it == descricoes_.constEnd())
        return {};
    return QString(17, QLatin1Char(' ')) + it.key() + QStringLiteral("  ") + it.value();
}

// Example: CODRE "1.1.1.2.01.00" cut to ten characters is "1.1.1.2.01", without dots "111201"; the
// first sorted code beginning with "111201" is set. Rows whose code is not blank are left alone,
// and the result is true even if no row matched.
bool RelacaoFichas::classifica()
{
    if (!referencia_ || modo_ != Modo::ReceitaOrcamentaria)
        return false;
    for (int row = 0; row < fichas_.rowCount(); ++row) {
        if (!fichas_.value(row, kCodTce).toString().trimmed().isEmpty())
            continue;
        const QString prefixo = fichas_.value(row, QStringLiteral("CODRE")).toString().left(10).remove(QLatin1Char('.'));
        if (prefixo.isEmpty())
            continue;
        const auto it = std::lower_bound(codigosOrdenados_.begin(), codigosOrdenados_.end(), prefixo);
        if (it != codigosOrdenados_.end() && it->startsWith(prefixo))
            row = fichas_.setValue(row, kCodTce, *it);
    }
    return true;
}

// Budget revenue presets the filter to the first four characters of CODRE; deduction fixes it at
// "9" and locks it, the same first character the deduction query gives the listed CODRE.
RelacaoFichas::Escolha RelacaoFichas::escolha(int row) const
{
    const auto texto = [&](const char* campo) { return fichas_.value(row, QLatin1String(campo)).toString().trimmed(); };
    Escolha e;
    switch (modo_) {
    case Modo::ReceitaOrcamentaria:
        e.listaOrcamentaria = true;
        e.titulo = QStringLiteral("Código da Receita Orçamentária");
        e.codigo = texto("CODRE").left(4);
        e.status = texto("CODRE") + QStringLiteral(" - ") + texto("NOMRE");
        break;
    case Modo::ReceitaExtra:
        e.lista = QStringLiteral("09");
        e.titulo = QStringLiteral("Código da Receita Extra");
        e.status = texto("CODRE") + QStringLiteral(" - ") + texto("NOMRE");
        break;
    case Modo::DespesaExtra:
        e.lista = QStringLiteral("10");
        e.titulo = QStringLiteral("Código da Despesa Extra");
        e.status = texto("CODLO") + QStringLiteral(" - ") + texto("NOME");
        break;
    case Modo::Deducao:
        e.listaOrcamentaria = true;
        e.titulo = QStringLiteral("Códigos das Receitas de Dedução");
        e.codigo = QStringLiteral("9");
        e.codigoHabilitado = false;
        e.status = texto("CODRE") + QStringLiteral(" - ") + texto("NOMRE");
        break;
    }
    return e;
}

// The code is stored trimmed; the caller must continue with the returned position, since the
// active index may move the row.
int RelacaoFichas::defineCodigo(int row, const QString& codigo)
{
    return fichas_.setValue(row, kCodTce, codigo.trimmed());
}
