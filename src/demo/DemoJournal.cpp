/*
 * Writes the audit-court journal (CONDIA_TCE) and its chart of accounts. The constructor prepares
 * the journal insert with its column list. writeChart copies the static kChart table into a chart
 * table that the caller opens. post turns each movement of an entry into one debit line and one
 * credit line through line(). line() numbers every row with a running SEQUENCIA and keeps a
 * running debit-minus-credit total, which comes back to zero after each post call because both
 * lines of a movement carry the same amount.
 */
#include "DemoJournal.h"

#include "core/db/Transaction.h"

#include <QVariant>

namespace {

// An empty text becomes a null QVariant, so optional document columns are stored as NULL rather
// than as empty strings; any other text passes unchanged.
QVariant text(const QString& value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

// One chart row: account code, title, the current-account description (nullptr for none), and a
// one-letter flag that is written as the fourth inserted value. In kChart the flag is always 'F'
// or 'P'.
struct ChartAccount {
    const char* balco;
    const char* titco;
    const char* especific;   // nullptr: ESPECIFIC left NULL
    char supFinan;
};

// ESPECIFIC starts with the current-account type: (1) surplus indicator, (2) unit and
// year, (3) source of funds, (4) revenue, (5) bank account, (6) budget classification,
// (7) supplier, (8) liquidation, (9) commitment, (10) programme and action by year.
const ChartAccount kChart[] = {
    {"111110100", "CAIXA", "(5) CONTA CORRENTE - DOMICILIO BANCARIO", 'F'},
    {"111110200", "BANCOS CONTA MOVIMENTO", "(5) CONTA CORRENTE - DOMICILIO BANCARIO", 'F'},
    {"113510800", "DEPOSITOS JUDICIAIS", nullptr, 'F'},
    {"113810100", "DEPOSITOS RESTITUIVEIS E VALORES VINCULADOS", nullptr, 'F'},
    {"123110200", "EQUIPAMENTOS DE PROCESSAMENTO DE DADOS", nullptr, 'P'},
    {"123210100", "OBRAS EM ANDAMENTO", nullptr, 'P'},
    {"211110100", "PESSOAL A PAGAR", "(7) CONTA CORRENTE - CREDOR", 'F'},
    {"213110100", "FORNECEDORES NACIONAIS A PAGAR", "(7) CONTA CORRENTE - CREDOR", 'F'},
    {"218810101", "INSS RETIDO A RECOLHER", "(1) INDICADOR DE SUPERAVIT FINANCEIRO", 'F'},
    {"218810400", "CAUCOES E GARANTIAS RECEBIDAS", "(1) INDICADOR DE SUPERAVIT FINANCEIRO", 'F'},
    {"237110100", "SUPERAVITS OU DEFICITS DO EXERCICIO", "", 'P'},
    {"237120100", "SUPERAVITS OU DEFICITS DE EXERCICIOS ANTERIORES", "", 'P'},
    {"311110101", "VENCIMENTOS E SALARIOS", nullptr, 'P'},
    {"312110101", "CONTRIBUICOES PATRONAIS AO RPPS", nullptr, 'P'},
    {"331110100", "CONSUMO DE MATERIAL", nullptr, 'P'},
    {"332110100", "DIARIAS", nullptr, 'P'},
    {"332110200", "SERVICOS DE PESSOA FISICA", nullptr, 'P'},
    {"332390100", "SERVICOS DE PESSOA JURIDICA", nullptr, 'P'},
    {"351200000", "TRANSFERENCIAS FINANCEIRAS CONCEDIDAS", nullptr, 'P'},
    {"351300000", "DEDUCOES DE RECEITA PARA FORMACAO DO FUNDEB", nullptr, 'P'},
    {"411130500", "IMPOSTO DE RENDA RETIDO NA FONTE", nullptr, 'P'},
    {"411130503", "IMPOSTO SOBRE SERVICOS", nullptr, 'P'},
    {"411210100", "IMPOSTO PREDIAL E TERRITORIAL URBANO", nullptr, 'P'},
    {"411210200", "IMPOSTO SOBRE TRANSMISSAO DE BENS IMOVEIS", nullptr, 'P'},
    {"421110100", "CONTRIBUICAO DO SERVIDOR AO RPPS", nullptr, 'P'},
    {"445110100", "REMUNERACAO DE DEPOSITOS BANCARIOS", nullptr, 'P'},
    {"451200000", "TRANSFERENCIAS FINANCEIRAS RECEBIDAS", nullptr, 'P'},
    {"452110100", "COTA-PARTE DO FPM", nullptr, 'P'},
    {"452110300", "COTA-PARTE DO ICMS", nullptr, 'P'},
    {"452110400", "TRANSFERENCIAS DO FUNDEB", nullptr, 'P'},
    {"452110500", "TRANSFERENCIAS DO SUS", nullptr, 'P'},
    {"452110600", "TRANSFERENCIAS DO FNAS", nullptr, 'P'},
    {"452110700", "TRANSFERENCIAS DO SALARIO-EDUCACAO", nullptr, 'P'},
    {"452110800", "TRANSFERENCIAS DE CONVENIOS", nullptr, 'P'},
    {"521100000", "PREVISAO INICIAL DA RECEITA", "(4) NATUREZA DA RECEITA", 'P'},
    {"522110000", "DOTACAO ORCAMENTARIA INICIAL", "(6) CLASSIFICACAO ORCAMENTARIA", 'P'},
    {"522120100", "CREDITOS ADICIONAIS SUPLEMENTARES", "(6) CLASSIFICACAO ORCAMENTARIA", 'P'},
    {"522120200", "CREDITOS ADICIONAIS ESPECIAIS", "(6) CLASSIFICACAO ORCAMENTARIA", 'P'},
    {"522190100", "CANCELAMENTO DE DOTACOES", "(6) CLASSIFICACAO ORCAMENTARIA", 'P'},
    {"522920101", "EMPENHOS POR EMISSAO", "(9) EMPENHO", 'P'},
    {"621100000", "RECEITA A REALIZAR", "(4) NATUREZA DA RECEITA", 'P'},
    {"621200000", "RECEITA REALIZADA", "(4) NATUREZA DA RECEITA", 'P'},
    {"621300000", "DEDUCOES DA RECEITA REALIZADA", "(4) NATUREZA DA RECEITA", 'P'},
    {"622110000", "CREDITO DISPONIVEL", "(6) CLASSIFICACAO ORCAMENTARIA", 'P'},
    {"622130300", "CREDITO EMPENHADO LIQUIDADO A PAGAR", "(8) LIQUIDACAO DO EMPENHO", 'P'},
    {"622130400", "CREDITO EMPENHADO PAGO", "(8) LIQUIDACAO DO EMPENHO", 'P'},
    {"622920101", "EMPENHOS A LIQUIDAR", "(9) EMPENHO", 'P'},
    {"631100000", "RESTOS A PAGAR INSCRITOS", "(2) UNIDADE E EXERCICIO", 'P'},
    {"631900000", "RESTOS A PAGAR CANCELADOS", "(2) UNIDADE E EXERCICIO", 'P'},
    {"632100000", "RESTOS A PAGAR PROCESSADOS A PAGAR", "(10) PROGRAMA E ACAO POR EXERCICIO", 'P'},
    {"632200000", "RESTOS A PAGAR PROCESSADOS PAGOS", "(10) PROGRAMA E ACAO POR EXERCICIO", 'P'},
    {"721110000", "CONTROLE DA DISPONIBILIDADE DE RECURSOS", nullptr, 'P'},
    {"821110100", "DISPONIBILIDADE POR DESTINACAO DE RECURSOS", "(3) FONTE DE RECURSOS", 'P'},
};

} // namespace

// The column order here must match the order of the values built in line(). SEQUENCIA comes first,
// then the entry columns, then BALCO, DISCRI and NDOC_TIPO. CREDI comes before DEBIT, so line()
// passes the credit before the debit.
DemoJournal::DemoJournal(db::Transaction& transaction)
    : table_(transaction, QStringLiteral("CONDIA_TCE"),
             {QStringLiteral("SEQUENCIA"), QStringLiteral("UG"), QStringLiteral("IE"), QStringLiteral("DATAE"),
              QStringLiteral("EVENTO"), QStringLiteral("ESTORNO"), QStringLiteral("CHAVE"), QStringLiteral("BALCO"),
              QStringLiteral("DISCRI"), QStringLiteral("NDOC_TIPO"), QStringLiteral("CREDI"), QStringLiteral("DEBIT"),
              QStringLiteral("CODLO"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"), QStringLiteral("NDOC"),
              QStringLiteral("ANO_DOC"), QStringLiteral("NUMLIQ"), QStringLiteral("CODRE"), QStringLiteral("CONTA"),
              QStringLiteral("CDFUNCAO"), QStringLiteral("CDSUBFUNCAO"), QStringLiteral("CDPROGRAMA"),
              QStringLiteral("CDPROJATIV"), QStringLiteral("CDCATEC"), QStringLiteral("FORN_IDENT"),
              QStringLiteral("EXERC_COMPET")})
{
}

// The caller owns the chart table and must have opened it with four columns in the order code,
// title, ESPECIFIC and flag.
void DemoJournal::writeChart(DemoTable& chart)
{
    // Inserts one row per kChart entry, in table order. Only a nullptr description becomes a null
    // QVariant, so the two entries holding "" are passed as an empty QString. The flag character
    // is turned into a one-character string.
    for (const ChartAccount& a : kChart) {
        chart.insert({QString::fromLatin1(a.balco), QString::fromLatin1(a.titco),
                      a.especific ? QVariant(QString::fromLatin1(a.especific)) : QVariant(),
                      QString(QLatin1Char(a.supFinan))});
    }
}

// Each movement gives exactly two lines, debit first. A positive amount debits m.debit and credits
// m.credit. A negative amount is negated and the sides are swapped, so every line carries a
// non-negative amount. For example, {A, B, -500} writes a debit of 500 to B and then a credit of
// 500 to A.
void DemoJournal::post(const Entry& entry, const Document& document, std::initializer_list<Movement> movements)
{
    for (const Movement& m : movements) {
        // A zero movement writes no lines at all, so callers can pass movements whose amount may
        // turn out to be zero.
        if (m.amount == 0)
            continue;
        const bool swap = m.amount < 0;
        const qint64 amount = swap ? -m.amount : m.amount;
        line(entry, document, swap ? m.credit : m.debit, amount, 0);
        line(entry, document, swap ? m.debit : m.credit, 0, amount);
    }
}

// Every call from post has either debit or credit at zero, so balance_ moves by plus or minus the
// amount. Over the two lines of one movement the two changes cancel.
void DemoJournal::line(const Entry& entry, const Document& document, const char* account, qint64 debit, qint64 credit)
{
    balance_ += debit - credit;
    table_.insert({++sequencia_, entry.ug, entry.ie, entry.date, entry.evento,
                   entry.estorno ? QStringLiteral("S") : QStringLiteral("N"), entry.chave,
                   QString::fromLatin1(account), text(entry.discri),
                   document.ndocTipo.isNull() ? QVariant() : QVariant(QString(document.ndocTipo)),
                   DemoTable::money(credit), DemoTable::money(debit), text(document.codlo), text(document.vingrupo),
                   text(document.vincodigo), text(document.ndoc), text(document.anoDoc),
                   document.numliq > 0 ? QVariant(document.numliq) : QVariant(), text(document.codre),
                   text(document.conta), text(document.funcao), text(document.subfuncao), text(document.programa),
                   text(document.projativ), text(document.catec), text(document.fornIdent),
                   text(document.exercCompet)});
}
