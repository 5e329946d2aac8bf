/*
 * Shared helpers of the demo model: value formatting, the seeded random draws that all families
 * use, the month-by-month event calendar, account lookups, and the builders of journal Documents.
 * Every draw goes through the one mt19937 member, so the order in which families call between,
 * chance, amountBetween, cnpj and cpf fixes every generated value. document() starts from
 * sheetDocument() of the commitment's origin sheet, and revenueDocument() starts from
 * accountDocument(); each then overrides only the columns that differ.
 */
#include "DemoModel.h"

#include "core/db/Transaction.h"

#include <algorithm>

namespace demo {

QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Pads the number on the left with zeros up to width, so pad(7, 3) gives "007". A number that is
// already wider is not truncated.
QString pad(qint64 number, int width)
{
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// percentTimesTen is the percentage times ten, so 110 means 11%. Adding 500 before dividing by
// 1000 rounds half up for non-negative amounts. For example, 12345 cents at 110 gives (1357950 +
// 500) / 1000 = 1358 cents.
qint64 percentOf(qint64 amount, int percentTimesTen)
{
    return (amount * percentTimesTen + 500) / 1000;
}

// Both arrays have sixteen entries, to match their extern declarations, so any index into them
// must lie in 0..15.
const char* const kFirstNames[16] = {"JOSE", "MARIA", "ANTONIO", "FRANCISCA", "JOAO", "ANA", "FRANCISCO", "LUCIA",
                                     "CARLOS", "RITA", "PAULO", "JOSEFA", "PEDRO", "SEVERINA", "MANOEL", "TEREZA"};
const char* const kSurnames[16] = {"DA SILVA", "DOS SANTOS", "DE SOUSA", "PEREIRA", "DE OLIVEIRA", "FERREIRA",
                                   "DE LIMA", "ALVES", "BARBOSA", "CAVALCANTI", "DE ARAUJO", "MEDEIROS", "DANTAS",
                                   "NOBREGA", "QUEIROGA", "BEZERRA"};

} // namespace demo

using namespace demo;

// A scale of zero or below is clamped to 1. The generator gets a fixed seed, so every run draws
// the same sequence. The journal shares the model's transaction.
DemoModel::DemoModel(db::Transaction& transaction, int year, int scale, bool withErrors)
    : tr(transaction), year(year), scale(std::max(1, scale)), withErrors(withErrors), rng(20160101u),
      journal(transaction)
{
}

void DemoModel::openTable(const char* name, const char* columns)
{
    // The columns are split on commas and empty pieces are dropped, so a trailing comma is
    // harmless. Opening a name again replaces its earlier DemoTable, and the map assignment
    // destroys the old one.
    const QString table = QString::fromLatin1(name);
    tables[table] = std::make_unique<DemoTable>(
        tr, table, QString::fromLatin1(columns).split(QLatin1Char(','), Qt::SkipEmptyParts));
}

DemoTable& DemoModel::table(const QString& name)
{
    // at() throws std::out_of_range for a name that openTable never opened.
    return *tables.at(name);
}

// The standard generator's output is fixed by the standard, so plain modulo keeps the
// data the same with every library.
int DemoModel::between(int low, int high)
{
    // Both bounds are included, so between(0, 99) yields one of 100 values; high must not be below
    // low.
    return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
}

bool DemoModel::chance(int percent)
{
    // Takes exactly one draw on every call, even for a percent of 0 or 100, so later draws keep
    // their place in the sequence. For example, chance(3) is true for draws 0, 1 and 2.
    return between(0, 99) < percent;
}

qint64 DemoModel::amountBetween(qint64 low, qint64 high)
{
    // Two 32-bit draws are joined into 64 bits so that ranges wider than 32 bits are covered. The
    // call always consumes two draws.
    const quint64 wide = (static_cast<quint64>(rng()) << 32) | rng();
    return low + static_cast<qint64>(wide % static_cast<quint64>(high - low + 1));
}

QString DemoModel::cnpj()
{
    // The result has the shape NN.NNN.NNN/0001-NN. Each part is a zero-padded draw, and the branch
    // part is fixed at 0001.
    return QStringLiteral("%1.%2.%3/0001-%4")
        .arg(pad(between(1, 99), 2), pad(between(0, 999), 3), pad(between(0, 999), 3), pad(between(0, 99), 2));
}

QString DemoModel::cpf()
{
    // The result has the shape NNN.NNN.NNN-NN, with each group a zero-padded draw.
    return QStringLiteral("%1.%2.%3-%4")
        .arg(pad(between(1, 999), 3), pad(between(0, 999), 3), pad(between(0, 999), 3), pad(between(0, 99), 2));
}

QString DemoModel::digits(const QString& text)
{
    // Keeps only the digit characters, so "12.345/0001-67" becomes "12345000167".
    QString out;
    for (const QChar c : text) {
        if (c.isDigit())
            out += c;
    }
    return out;
}

QDate DemoModel::monthEndDate(int m) const
{
    // Takes the first of month m, adds one month and steps back one day, which handles month
    // lengths and leap years. For February of a leap year this gives the 29th. m must be in 1..12.
    return QDate(year, m, 1).addMonths(1).addDays(-1);
}

QString DemoModel::folhaCode(int m) const
{
    // With errors, March's code is typed with a hyphen, as the registry window allows.
    if (withErrors && m == 3)
        return QStringLiteral("FP-103");
    // Month 4 gives "104". Only March can take the hyphenated form above, and only when errors are
    // on.
    return QStringLiteral("%1").arg(100 + m);
}

qint64 DemoModel::balance(const Account& a, int m) const
{
    // The balance is the opening amount plus the flows of months 1..m. flow[0] is never added, and
    // m = 0 returns the opening amount.
    qint64 total = a.opening;
    for (int i = 1; i <= m; ++i)
        total += a.flow[static_cast<size_t>(i)];
    return total;
}

void DemoModel::schedule(const QDate& date, std::function<void()> event)
{
    // Kept events are grouped by month 1..12; within a month they run in the order they were
    // scheduled, whatever their day.
    if (date.year() != year)
        return;   // after the end of the year: stays payable, or is never liquidated
    events[static_cast<size_t>(date.month())].push_back(std::move(event));
}

void DemoModel::runEvents(int m)
{
    // Events may schedule further events of the same month, appended while running.
    auto& due = events[static_cast<size_t>(m)];
    // The loop uses an index, not iterators, because an event may push_back into this same vector
    // and reallocate it. Each event is moved out before it runs, so the callable stays alive even
    // if its slot moves during the call.
    for (size_t i = 0; i < due.size(); ++i) {
        auto event = std::move(due[i]);
        event();
    }
    // Clearing after the loop drops the moved-from slots together with any events appended during
    // it, after those events have already run.
    due.clear();
}

int DemoModel::accountFor(int entity, const QString& vingrupo, const QString& vincodigo, int* contad) const
{
    // Returns the first non-cash account of the entity that has a detail pair equal to (vingrupo,
    // vincodigo). *contad is set to that pair's 1-based position. When nothing matches, the result
    // is -1 and *contad is left unchanged; contad may be null.
    for (size_t i = 0; i < accounts.size(); ++i) {
        const Account& a = accounts[i];
        if (a.entity != entity || a.cash)
            continue;
        for (size_t d = 0; d < a.details.size(); ++d) {
            if (a.details[d].first == vingrupo && a.details[d].second == vincodigo) {
                if (contad)
                    *contad = static_cast<int>(d) + 1;
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

QString DemoModel::cfpro(const Sheet& s) const
{
    // Extra-budget sheets, which have a negative action, get an empty code. Any other sheet gets
    // funcao.subfuncao.programa.projativ of its action.
    if (s.action < 0)
        return QString();
    const Action& a = actions[static_cast<size_t>(s.action)];
    return QStringLiteral("%1.%2.%3.%4").arg(a.funcao, a.subfuncao, a.programa, a.projativ);
}

DemoJournal::Document DemoModel::sheetDocument(const Sheet& s) const
{
    // The unit is read without a check, so s.unit must be a valid index for every sheet passed
    // here, extra-budget sheets included.
    DemoJournal::Document d;
    d.ndocTipo = QLatin1Char('D');
    d.codlo = units[static_cast<size_t>(s.unit)].codlo();
    d.vingrupo = s.vingrupo;
    d.vincodigo = s.vincodigo;
    // Only budget sheets carry the classification columns. CATEC is the sheet's element with ".00"
    // appended.
    if (s.action >= 0) {
        const Action& a = actions[static_cast<size_t>(s.action)];
        d.funcao = a.funcao;
        d.subfuncao = a.subfuncao;
        d.programa = a.programa;
        d.projativ = a.projativ;
        d.catec = s.element + QStringLiteral(".00");
    }
    d.exercCompet = QString::number(year);
    return d;
}

DemoJournal::Document DemoModel::document(const Commitment& c) const
{
    // The commitment document reuses the origin sheet's columns, then replaces the linkage with
    // the detail of the commitment's bank account at contad - 1, since contad is 1-based. ANO_DOC
    // and EXERC_COMPET come from the commitment's own date, so prior-year commitments carry their
    // own year. CATEC comes from the nature only when the origin is a budget sheet. FORN_IDENT
    // keeps only the digits of the supplier's insmf.
    const Sheet& origin = sheets[static_cast<size_t>(c.origin)];
    DemoJournal::Document d = sheetDocument(origin);
    d.ndocTipo = QLatin1Char('E');
    d.vingrupo = accounts[static_cast<size_t>(c.account)].details[static_cast<size_t>(c.contad - 1)].first;
    d.vincodigo = accounts[static_cast<size_t>(c.account)].details[static_cast<size_t>(c.contad - 1)].second;
    d.ndoc = c.nempg;
    d.anoDoc = QString::number(c.date.year());
    d.exercCompet = d.anoDoc;
    if (origin.action >= 0)
        d.catec = natures[static_cast<size_t>(c.nature)].catec;
    d.fornIdent = digits(suppliers[static_cast<size_t>(c.supplier)].insmf);
    return d;
}

DemoJournal::Document DemoModel::revenueDocument(const Revenue& r, int account) const
{
    DemoJournal::Document d = accountDocument(r.entity, account);
    d.ndocTipo = QLatin1Char('R');
    d.codre = r.codre;
    return d;
}

DemoJournal::Document DemoModel::accountDocument(int entity, int account) const
{
    Q_UNUSED(entity);
    // The linkage is taken from the account's first detail, so the account must have at least one.
    const Account& a = accounts[static_cast<size_t>(account)];
    DemoJournal::Document d;
    d.ndocTipo = QLatin1Char('T');
    d.conta = a.conta;
    d.vingrupo = a.details.front().first;
    d.vincodigo = a.details.front().second;
    d.exercCompet = QString::number(year);
    return d;
}
