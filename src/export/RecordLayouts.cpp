/*
 * Holds the record layout of each SAGRES file in one static table and looks a layout up by file
 * name. Each entry is a file name and its fields in record order; RecordLayout's constructor turns
 * the widths into positions and a record length when the table is initialised. Small helpers build
 * the fields that recur, so one edit changes every layout that uses them. Both lookups return a
 * pointer into the table, which lasts for the whole program, or null.
 */
#include "RecordLayouts.h"

namespace {

using F = LayoutField;

// Fields many layouts share.
F ug() { return F::digits(QStringLiteral("UNIDADE_GESTORA"), 6); }
// CODAUDESP is six digits like UNIDADE_GESTORA; which of the two opens a layout decides the name
// that a problem's field carries.
F codaudesp() { return F::digits(QStringLiteral("CODAUDESP"), 6); }
F exercicio() { return F::digits(QStringLiteral("EXERCICIO"), 4); }
// Five digits. ReceitaOrcamentaria.txt writes a six-digit UNIDADE through d() instead, so this
// helper does not fit that file.
F unidade() { return F::digits(QStringLiteral("UNIDADE"), 5); }
F nempg() { return F::digits(QStringLiteral("NEMPG"), 7); }
// A Fixed field: check accepts only the exact six zeros, not blanks, because zeros() never allows
// a blank field.
F sixZeros() { return F::zeros(QStringLiteral("ZEROS"), 6); }
// Six digits, the width of the MMYYYY text that RunValues::COMPETENCIA builds.
F competencia() { return F::digits(QStringLiteral("COMPETENCIA"), 6); }
// Bank account numbers keep a check letter (X) when VORA has one.
F conta() { return F::text(QStringLiteral("CONTA"), 12); }
// Text, so spaces or letters in a cheque number pass; within the field only foreign bytes are
// rejected.
F cheque() { return F::text(QStringLiteral("CHEQN"), 6); }
// Account codes are Text of width 25, so any printable value passes; each layout gives the name
// (BALCO or BALCO_TCE).
F pcasp(const char* name) { return F::text(QString::fromLatin1(name), 25); }
// Six zeros named MARCADOR; each layout in the table ends with it.
F marker() { return F::marker(); }

// Every text of the table is Latin-1: QString::fromLatin1 of a literal.
F d(const char* name, int width) { return F::digits(QString::fromLatin1(name), width); }
F t(const char* name, int width) { return F::text(QString::fromLatin1(name), width); }
F m(const char* name) { return F::money(QString::fromLatin1(name)); }
F dt(const char* name) { return F::date(QString::fromLatin1(name)); }

// The four zero fillers of the payment records (document and bank of a transfer).
F fill11() { return F::zeros(QStringLiteral("ZEROS_11"), 11); }

// Record lengths follow from the widths: Orcamento.txt is 6+4+8+8+8+8+6 = 48 bytes and
// SaldoInicial.txt is 6+12+16+6 = 40. A field's place in its list is its place in the record, so
// inserting, removing or reordering one shifts every field after it and changes the length that
// check expects.
const RecordLayout kLayouts[] = {
    {QStringLiteral("Orcamento.txt"),
     {ug(), exercicio(), dt("DTVIGENCIA_PPA"), d("LEI", 8), dt("DTVIGENCIA_LDO"), d("LEI_LDO", 8), marker()}},
    {QStringLiteral("UnidadeOrcamentaria.txt"),
     {ug(), unidade(), t("NOME", 50), t("SAGRES_NOME", 60), d("SAGRES_CPF", 11), t("SAGRES_ATO", 1), t("TIPO", 1),
      marker()}},
    {QStringLiteral("Programas.txt"),
     {ug(), d("PROGRAMA", 4), t("NOME", 70), t("OBJETIVOS", 150), d("OBJ_MILENIO", 2), marker()}},
    {QStringLiteral("Acao.txt"),
     {ug(), d("PROJATIV", 4), t("NOME", 70), d("TIPO", 1), t("DESCRI", 150), t("UNIDADE_MEDIDA", 50), marker()}},
    {QStringLiteral("PPA.txt"),
     {ug(), d("ANO", 4), d("CODPROGRAMA", 4), d("CODPROJATIVIDADE", 4), m("VALOR_ACAO"), m("META_FISICA"), marker()}},
    {QStringLiteral("Dotacao.txt"),
     {ug(), exercicio(), unidade(), d("FUNCAO", 2), d("SUBFUNCAO", 3), d("PROGRAMA", 4), d("PROJATIV", 4), sixZeros(),
      t("CATEGORIA", 1), t("GRUPO", 1), d("MODALIDADE", 2), d("ELEMENTO", 2), m("DOTAC"), marker()}},
    {QStringLiteral("CadastroContaBancaria.txt"),
     {ug(), conta(), d("ENCERRADA", 1), d("BANCO", 3), t("AGENCIA", 6), t("RECUR", 60), marker()}},
    {QStringLiteral("RelacionamentoCCorrenteFontePagadora.txt"), {ug(), conta(), t("FONTE", 2), marker()}},
    {QStringLiteral("RelacionamentoReceitaExtra.txt"), {codaudesp(), pcasp("BALCO_TCE"), d("COD_TCE", 8), marker()}},
    {QStringLiteral("RelacionamentoDespesaExtra.txt"), {codaudesp(), pcasp("BALCO_TCE"), d("COD_TCE", 8), marker()}},
    // The revenue code is the digits of COD_TCE, left-aligned and blank-padded.
    {QStringLiteral("ReceitaPrevista.txt"), {codaudesp(), exercicio(), t("CODRE", 10), m("TOTOR"), marker()}},
    {QStringLiteral("AtualizacaoOrcamentaria.txt"),
     {ug(), exercicio(), unidade(), d("FUNCAO", 2), d("SUBFUNCAO", 3), d("PROGRAMA", 4), d("PROJATIV", 4), sixZeros(),
      d("DECRETO", 8), d("TIPO", 2), d("CATEGORIA", 1), d("GRUPO", 1), d("MODALIDADE", 2), d("ELEMENTO", 2),
      m("VALOR"), marker()}},
    {QStringLiteral("DecretoseOficios.txt"),
     {ug(), exercicio(), d("DECRETO", 8), d("LEI", 8), dt("DTLAN"), d("TIPO_ATO", 1), marker()}},
    {QStringLiteral("Empenhos.txt"),
     {ug(), d("ANO", 4), unidade(), d("FUNCAO", 2), d("SUBFUNCAO", 3), d("PROGRAMA", 4), d("PROJATIV", 4),
      sixZeros(), d("CATEGORIA", 1), d("GRUPO", 1), d("MODALIDADE", 2), d("ELEMENTO", 2), t("SUBELEMENTO", 2),
      d("MODLIC", 2), t("NUMLIC", 9), nempg(), t("TIPO_EMPENHO", 1), dt("DATAE"), m("VADEM"), t("HISTORICO_1", 255),
      t("HISTORICO_2", 255), d("CREDOR", 14), d("TIPO_DESPESA", 1), t("OBRA", 8), t("VINCODIGO_TCE", 2),
      d("ORDENADOR", 11), marker()}},
    {QStringLiteral("Estorno.txt"),
     {ug(), exercicio(), unidade(), d("NUMEST", 7), nempg(), dt("DATAE"), m("VADEM"), t("HISTORICO", 120),
      t("LIQUIDADO", 1), marker()}},
    {QStringLiteral("Liquidacao.txt"),
     {ug(), exercicio(), unidade(), nempg(), d("NUMSUB", 7), dt("DATAE"), F::digitsOrBlank(QStringLiteral("NOTA"), 15),
      t("SERIE", 12), F::dateOrBlank(QStringLiteral("DATA_NOTA")), m("VADEM"), d("AGRUPAMENTO_FOLHA", 10), marker()}},
    {QStringLiteral("EstornoLiquidacao.txt"),
     {ug(), exercicio(), unidade(), nempg(), d("NUMSUBA", 7), d("NUMSUB", 7), dt("DTLIQ"), t("HISTORICO", 120),
      m("VALOR"), marker()}},
    {QStringLiteral("Pagamentos.txt"),
     {ug(), exercicio(), unidade(), nempg(), d("NUMSUB", 7), dt("DTLAN"), m("VALOR"), conta(), cheque(), fill11(),
      F::zeros(QStringLiteral("ZEROS_3"), 3), sixZeros(), F::zeros(QStringLiteral("ZEROS_12"), 12),
      d("VINCODIGO_TCE", 2), d("TIPO_GERACAO", 1), marker()}},
    // The commitment's year is blank when VORA has no commitment date.
    {QStringLiteral("EstornoPagamento.txt"),
     {ug(), F::digitsOrBlank(QStringLiteral("ANO"), 4), unidade(), nempg(), d("NUMSUB", 7), dt("DTLAN"),
      t("HISTORICO", 120), t("ESTORNO", 1), m("VALOR"), d("TIPO_GERACAO", 1), marker()}},
    {QStringLiteral("Retencao.txt"),
     {ug(), exercicio(), unidade(), nempg(), d("NUMSUB", 7), m("VAREC"), t("TIPO_RET", 1), d("TIPO_GERACAO", 1),
      marker()}},
    {QStringLiteral("ReceitaOrcamentaria.txt"),
     {d("UNIDADE", 6), t("CODRE", 10), d("TIPO", 1), m("VAREC"), competencia(), marker()}},
    {QStringLiteral("ReceitaExtra.txt"),
     {codaudesp(), pcasp("BALCO_TCE"), d("SINAL", 1), m("TOTAL"), competencia(), marker()}},
    {QStringLiteral("DespesaExtra.txt"),
     {codaudesp(), pcasp("BALCO_TCE"), d("SINAL", 1), m("TOTAL"), competencia(), marker()}},
    {QStringLiteral("TransfRecebida.txt"), {ug(), d("ENT_TRANSF", 6), d("TIPO", 1), m("VALOR"), marker()}},
    {QStringLiteral("TransfConcedida.txt"), {ug(), d("ENT_BENEF", 6), d("TIPO", 1), m("VALOR"), marker()}},
    {QStringLiteral("CancelamentoRestos.txt"),
     {ug(), F::digitsOrBlank(QStringLiteral("ANO"), 4), unidade(), d("NUMEST", 7), nempg(), dt("DATAEST"),
      m("VADEM"), t("HISTORICO", 120), t("LIQUIDADO", 1), marker()}},
    {QStringLiteral("PagamentosRestos.txt"),
     {ug(), F::digitsOrBlank(QStringLiteral("ANO"), 4), unidade(), nempg(), d("ID", 7), dt("DTLAN"), m("VALOR"),
      conta(), cheque(), fill11(), F::zeros(QStringLiteral("ZEROS_3"), 3), sixZeros(),
      F::zeros(QStringLiteral("ZEROS_12"), 12), d("VINCODIGO_TCE", 2), marker()}},
    {QStringLiteral("EstornoPagamentoRestos.txt"),
     {ug(), exercicio(), unidade(), nempg(), d("ID", 7), dt("DTLAN"), t("HISTORICO", 120), t("ESTORNO", 1),
      m("VALOR"), marker()}},
    {QStringLiteral("RetencaoRestos.txt"),
     {ug(), F::digitsOrBlank(QStringLiteral("ANO"), 4), unidade(), nempg(), d("ID", 7), m("VAREC"),
      t("TIPO_RET", 1), marker()}},
    {QStringLiteral("ConciliacaoBancaria.txt"),
     {ug(), conta(), d("SEQUENCIA", 8), t("GRUPO", 1), t("DESCRICAO", 150), dt("DTLAN"), cheque(), fill11(),
      m("VALOR"), marker()}},
    {QStringLiteral("SaldoInicial.txt"), {ug(), conta(), m("SALDO"), marker()}},
    {QStringLiteral("SaldoMensal.txt"), {ug(), conta(), m("SALDO"), marker()}},
    {QStringLiteral("DiarioFinanceiro.txt"),
     {ug(), d("SEQ_SAGRES", 8), dt("DATAE"), d("ESTORNO", 1), t("TIPO", 1), t("HISTORICO", 150), marker()}},
    {QStringLiteral("LancamentoContabil.txt"),
     {ug(), d("SEQ_SAGRES", 8), pcasp("BALCO"), d("NATUREZA", 1), m("VALOR"), t("CONTA_CORRENTE", 30),
      d("TIPO_CONTA_CORRENTE", 2), d("SUPERAVIT_FINANCEIRO", 1), marker()}},
    {QStringLiteral("Fornecedores.txt"), {ug(), d("DOCUMENTO", 14), t("NOME", 80), t("TIPO", 1), marker()}},
    {QStringLiteral("Ordenador.txt"), {codaudesp(), d("CODIGO", 11), t("NOME", 50), marker()}},
    {QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt"),
     {codaudesp(), d("CODIGO", 10), t("DESCRICAO", 80), marker()}},
};

} // namespace

namespace RecordLayouts {

// Exact, case-sensitive comparison in table order, and the first match is returned; a prefixed
// name or a name in another case gives null.
const RecordLayout* forFile(const QString& fileName)
{
    for (const RecordLayout& layout : kLayouts)
        if (layout.fileName() == fileName)
            return &layout;
    return nullptr;
}

// A prefixed name can end with more than one table name: "...EstornoLiquidacao.txt" ends with both
// "Liquidacao.txt" (14 characters) and "EstornoLiquidacao.txt" (21), and the longer one is kept.
// The result is null when no table name ends the given name.
const RecordLayout* endingName(const QString& name)
{
    const RecordLayout* found = nullptr;
    for (const RecordLayout& layout : kLayouts)
        if (name.endsWith(layout.fileName()) && (found == nullptr || layout.fileName().size() > found->fileName().size()))
            found = &layout;
    return found;
}

} // namespace RecordLayouts
