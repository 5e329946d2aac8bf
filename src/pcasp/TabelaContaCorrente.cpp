/*
 * Holds, for each chart of accounts, the SQL pieces that compose the current-account key of every
 * entry type, and picks the set to use. doPlano maps the chart's state to one of four shared
 * tables. Each table is built once in a function-local static and handed out by reference, so the
 * pointer TPCASP keeps stays valid. entrada looks a type up and returns the G or S text or the A
 * column list. A table holds either one row for every type or a map of rows by type.
 */
#include "TabelaContaCorrente.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Keys of every row; a mode other than these three finds no entry.
const QString kModoG = u"G"_s;
const QString kModoS = u"S"_s;
const QString kModoA = u"A"_s;

// The entry's ISF, or the account's identifier when the entry's is NULL.
const QString kIndicador = u"COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s;

// One row: G expression, S select list and A key columns under their mode keys.
TabelaContaCorrente::Linha linha(const QString& g, const QString& s, const QStringList& a)
{
    return {{kModoG, g}, {kModoS, s}, {kModoA, a}};
}

// The "S" text of a key list: each column taken from the journal, the indicator
// falling back to the account's own when the entry has none.
QString listaSelecao(const QStringList& colunas)
{
    QStringList itens;
    itens.reserve(colunas.size());
    // Only ISF is swapped for kIndicador with an alias, and the rest are qualified. So UG, BALCO,
    // ISF gives CONDIA_TCE.UG,CONDIA_TCE.BALCO,COALESCE(CONDIA_TCE.ISF,
    // CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF.
    for (const QString& coluna : colunas)
        itens << (coluna == u"ISF"_s ? kIndicador + u" AS ISF"_s : u"CONDIA_TCE."_s + coluna);
    return itens.join(u',');
}

} // namespace

const TabelaContaCorrente& TabelaContaCorrente::doPlano(const QString& ufPlano, const QString& exercicio)
{
    // Charts in this list get the empty table, which answers nothing for any type.
    static const QStringList semComposicao = {u"AM"_s, u"MG"_s, u"RO"_s, u"MT"_s, u"PA"_s, u"AC"_s,
                                              u"PI"_s, u"RR"_s, u"PE"_s, u"BA"_s, u"PR"_s};
    // PB and SP are tested first; a state in neither list gets the single-row standard table.
    if (ufPlano == u"PB"_s)
        return PB();
    // A year that is not a number becomes 0 here and so gets the pre-2014 table.
    if (ufPlano == u"SP"_s)
        return SP(exercicio.toInt() >= 2014);
    if (semComposicao.contains(ufPlano))
        return Vazia();
    return Padrao();
}

QVariant TabelaContaCorrente::entrada(int tipo, const QString& modo) const
{
    // A single-row table ignores tipo, so Padrao answers types 1 and 99 alike; otherwise an
    // unlisted type gives an empty QVariant.
    if (linhaUnica_)
        return linhaUnica_->value(modo);
    const auto it = linhas_.find(tipo);
    if (it == linhas_.end())
        return {};
    return it->second.value(modo);
}

const TabelaContaCorrente& TabelaContaCorrente::Vazia()
{
    // Default-built, with no single row and no typed rows.
    static const TabelaContaCorrente tabela;
    return tabela;
}

const TabelaContaCorrente& TabelaContaCorrente::Padrao()
{
    static const TabelaContaCorrente tabela = [] {
        TabelaContaCorrente t;
        // Every type keys on UG, BALCO and the indicator; G joins the three into one value, while
        // S selects them as separate columns.
        t.linhaUnica_ = linha(u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s,
                              u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s,
                              {u"UG"_s, u"BALCO"_s, u"ISF"_s});
        return t;
    }();
    return tabela;
}

// Under the PB chart "G" is one expression whose value is the whole key. A unit
// without its SAGRES code comes out as XXXXX, which the accounting-entries export
// resolves; segments not wrapped in COALESCE make the whole key NULL when missing.
const TabelaContaCorrente& TabelaContaCorrente::PB()
{
    static const TabelaContaCorrente tabela = [] {
        TabelaContaCorrente t;
        auto& l = t.linhas_;
        // Type 0 has a constant G, so all its entries share one key text.
        l[0] = linha(u"'Sem conta corrente'"_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO "_s,
                     {u"UG"_s, u"BALCO"_s});
        l[1] = linha(u"COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s,
                     {u"UG"_s, u"BALCO"_s, u"ISF"_s});
        // RIGHT('00000'||x,5) pads on the left to five characters, so a CODAUDESP of 12 gives
        // 00012 and ANO_DOC 2023 gives 0002023.
        l[2] = linha(u"COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.ANO_DOC,7)"_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.NDOC "_s,
                     {u"UG"_s, u"BALCO"_s, u"CODLO"_s, u"NDOC"_s, u"ANO_DOC"_s});
        l[3] = linha(u"COALESCE(VINCODIGO.VINCODIGO_TCE, '00')"_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "_s,
                     {u"UG"_s, u"BALCO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s});
        l[4] = linha(u"REPLACE(CONDIA_TCE.CODRE,'.','') "_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE "_s,
                     {u"UG"_s, u"BALCO"_s, u"CODRE"_s});
        l[5] = linha(u"RIGHT('000000000000'||CONDIA_TCE.CONTA,12)||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CONTA,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s,
                     {u"UG"_s, u"BALCO"_s, u"CONTA"_s, u"ISF"_s});
        // The outer REPLACE removes the points that CDCATEC brings into the key.
        l[6] = linha(u"REPLACE(COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||CONDIA_TCE.CDCATEC,'.','') "_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC "_s,
                     {u"UG"_s, u"BALCO"_s, u"CODLO"_s, u"CDFUNCAO"_s, u"CDSUBFUNCAO"_s, u"CDPROGRAMA"_s,
                      u"CDPROJATIV"_s, u"CDCATEC"_s});
        // A missing supplier identifier becomes 14 zeros instead of making the key NULL.
        l[7] = linha(u"COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), '00000000000000')||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_IDENT,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s,
                     {u"UG"_s, u"BALCO"_s, u"FORN_IDENT"_s, u"ISF"_s});
        l[8] = linha(u"CONDIA_TCE.ANO_DOC||COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s,
                     {u"UG"_s, u"BALCO"_s, u"CODLO"_s, u"NDOC"_s, u"NUMLIQ"_s, u"ISF"_s});
        // Types 9 and 10 join some columns without padding, so their key length varies with the
        // values.
        l[9] = linha(u"COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC "_s,
                     u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC "_s,
                     {u"UG"_s, u"BALCO"_s, u"CODLO"_s, u"NDOC"_s, u"ANO_DOC"_s});
        l[10] = linha(u"CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV "_s,
                      u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, CONDIA_TCE.EXERC_COMPET"_s,
                      {u"UG"_s, u"BALCO"_s, u"CDPROGRAMA"_s, u"CDPROJATIV"_s, u"EXERC_COMPET"_s});
        return t;
    }();
    return tabela;
}

// The standard chart keys every type on UG and BALCO followed by the type's own
// columns; it has no "G" form.
const TabelaContaCorrente& TabelaContaCorrente::SP(bool aPartirDe2014)
{
    // Both tables come from one recipe and differ only in type 8. Both are built on the first
    // call, whatever the flag.
    static const auto faz = [](bool comAto) {
        // Shared column groups; each type's order here becomes the order of its S list and its A
        // key.
        const QStringList orcamento = {u"CDCATEC"_s, u"CODLO"_s, u"UO"_s, u"UE"_s, u"CDFUNCAO"_s,
                                       u"CDSUBFUNCAO"_s, u"CDPROGRAMA"_s, u"CDPROJATIV"_s,
                                       u"FONGRUPO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s};
        const QStringList fonte = {u"FONGRUPO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s};
        const QStringList documento = {u"CODLO"_s, u"UO"_s, u"UE"_s, u"DATA_XML"_s, u"ANO_DOC"_s,
                                       u"NDOC"_s};
        const QStringList fornecedor = {u"FORN_TIPO"_s, u"FORN_IDENT"_s};
        const QStringList convenio = QStringList{u"ANO_CONV"_s, u"NUMCONV"_s, u"DATA_XML"_s} + fornecedor;

        std::map<int, QStringList> chaves;
        chaves[0] = {u"ISF"_s};
        chaves[1] = fonte;
        chaves[2] = {u"BANCO"_s, u"AGENCIA"_s, u"DVAGENCIA"_s, u"CONTA_XML"_s, u"DVCONTA_XML"_s};
        chaves[3] = fornecedor;
        chaves[4] = {u"CODRE"_s};
        chaves[5] = QStringList{u"CODRE"_s} + fonte;
        chaves[6] = QStringList{u"CODRE"_s} + fonte + QStringList{u"MES"_s};
        chaves[7] = orcamento;
        chaves[8] = orcamento + QStringList{u"DATA_XML"_s};
        // From 2014 type 8 also keys on NUMEROATO and TIPOATO.
        if (comAto)
            chaves[8] += QStringList{u"NUMEROATO"_s, u"TIPOATO"_s};
        chaves[9] = orcamento
                    + QStringList{u"DATA_XML"_s, u"ANO_DOC"_s, u"NDOC"_s, u"TPEM_NDOC"_s, u"LICIT"_s,
                                  u"NUMLIC"_s, u"REGIMEDESPESA"_s}
                    + fornecedor;
        // These six types share the document key.
        for (int tipo : {10, 11, 15, 16, 17, 29})
            chaves[tipo] = documento;
        chaves[12] = fonte + QStringList{u"GRUPO_DES"_s, u"MES"_s};
        // Type 13 has no columns of its own, so its key is UG and BALCO alone.
        chaves[13] = {};
        chaves[14] = {u"UO"_s, u"UE"_s, u"DATA_XML"_s, u"ANO_DOC"_s, u"NDOC"_s};
        chaves[18] = {u"CODRE"_s, u"FONGRUPO"_s, u"VINGRUPO"_s, u"DATA_XML"_s};
        chaves[19] = documento + fornecedor + QStringList{u"AD_PERIODO"_s};
        // Chained assignment gives types 20 and 21 equal lists.
        chaves[20] = chaves[21] = documento + fornecedor;
        chaves[22] = chaves[23] = chaves[24] = convenio;
        chaves[25] = QStringList{u"ANO_CONTRATO"_s, u"NUMCONTRATO"_s} + fornecedor;
        chaves[26] = orcamento + QStringList{u"PROCESSO"_s, u"DATA_XML"_s};
        chaves[27] = orcamento;
        chaves[28] = {u"CODLO"_s, u"UO"_s, u"UE"_s, u"NDOC"_s, u"ANO_DOC"_s};
        chaves[30] = {u"ORGAORECEBEDOR"_s};
        chaves[31] = QStringList{u"CDFUNCAO"_s, u"CDSUBFUNCAO"_s, u"CDPROGRAMA"_s, u"CDPROJATIV"_s} + fonte;
        chaves[32] = {u"ORGAOCONCESSOR"_s};
        chaves[33] = fonte + QStringList{u"ORGAOCONCESSOR"_s, u"ORGAORECEBEDOR"_s, u"MES"_s};
        // Extends chaves[33], which must already be filled above.
        chaves[34] = chaves[33] + QStringList{u"ANO_DOC"_s, u"CODCONTRIBUICAO"_s};
        chaves[35] = fonte
                     + QStringList{u"ANO_CONTRATO"_s, u"NUMCONTRATO"_s, u"FORN_TIPO"_s, u"FORN_IDENT"_s,
                                   u"DATA_XML"_s};

        TabelaContaCorrente t;
        // Types 0 to 35 each get S and A entries but no G, so mode G finds nothing under this
        // chart.
        for (const auto& [tipo, proprias] : chaves) {
            // UG and BALCO lead every key; type 4 gives UG, BALCO, CODRE.
            const QStringList colunas = QStringList{u"UG"_s, u"BALCO"_s} + proprias;
            t.linhas_[tipo] = {{kModoS, listaSelecao(colunas)}, {kModoA, colunas}};
        }
        return t;
    };
    // Function-local statics are built once and stay alive, so the references returned outlive the
    // caller.
    static const TabelaContaCorrente antes = faz(false);
    static const TabelaContaCorrente depois = faz(true);
    return aPartirDe2014 ? depois : antes;
}
