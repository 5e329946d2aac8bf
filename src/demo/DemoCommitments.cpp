/*
 * Builds the year's commitment rows (DESPES) for the demo model and drives what later happens to
 * each one. Each commitment goes through insertCommitment, is appended to model_.commitments and
 * is posted to model_.journal. Its annulment and liquidations are queued with model_.schedule as
 * closures holding its index in model_.commitments, so they find it again when they run.
 * Liquidations and the INSS and guarantee payments go to DemoPayments, and guarantee receipts go
 * to DemoRevenue. The shared counters in the model (pkemp, each entity's nempg and rpNempg, and
 * the accounts' cheque) give every row its number.
 */
#include "DemoCommitments.h"

#include "DemoModel.h"
#include "DemoPayments.h"
#include "DemoRevenue.h"

#include <algorithm>

using namespace demo;

// Keeps references to the payments and revenue generators, so both must outlive this object.
DemoCommitments::DemoCommitments(DemoModel& model, DemoPayments& payments, DemoRevenue& revenue)
    : DemoFamily(model), payments_(payments), revenue_(revenue)
{
}

void DemoCommitments::openTables()
{
    // The columns are listed in the same order as the values in insertCommitment's insert call,
    // which fills them by position. Adding or moving a column here means changing that call too.
    model_.openTable("DESPES",
                     "PKEMP,PKEMPA,FICHA,NEMPG,DATAE,VADEM,TPEM,PRODU,DTLIQ,CODIF,CATEC,CATEC_ANT,CATEGORIA,GRUPO,"
                     "MODALIDADE,ELEMENTO,DESDOBRO,PROCLIC,NUMLIC,CODOBRA,VINGRUPO,VINCODIGO,CODLO_ANT,CFPRO_ANT,DOCUM,"
                     "BALCO_CREDITO,BALCO_DEBITO,PRECATORIO,REFORCO");
}

// Takes the next key from model_.pkemp and returns it. A positive pkempa links an annulment or
// cancellation row to the commitment it reduces. Otherwise PKEMPA is left null.
int DemoCommitments::insertCommitment(const Commitment& c, int pkempa, const QString& nempg, const QDate& date,
                                      qint64 value, const QDate& dtliq, const QString& produ, int codobra,
                                      int numlic)
{
    const int pkemp = ++model_.pkemp;
    const Sheet& s = model_.sheets[static_cast<size_t>(c.sheet)];
    const Sheet& o = model_.sheets[static_cast<size_t>(c.origin)];
    // The nature columns are filled only for sheets that have an action, or for prior-year rows.
    // Other sheets, such as the INSS and guarantee payment sheets, get null CATEC and null parts.
    const Nature* n = s.action >= 0 || c.priorYear ? &model_.natures[static_cast<size_t>(c.nature)] : nullptr;
    // A code such as "3.3.90.39.05" splits into category, group, modality, element and breakdown.
    // Shorter codes are padded with empty strings so parts[4] is always in range.
    QStringList parts = n ? n->catec.split(QLatin1Char('.')) : QStringList();
    while (parts.size() < 5)
        parts << QString();
    const bool payroll = n && (n->element == 11 || n->element == 13);
    const Supplier& sup = model_.suppliers[static_cast<size_t>(c.supplier)];
    QVariant precatorio;
    // Element 91 rows alternate their PRECATORIO flag by key parity: odd keys get "E", even keys
    // get "O".
    if (n && n->element == 91)
        precatorio = pkemp % 2 ? QStringLiteral("E") : QStringLiteral("O");
    // TPEM is "ES" for elements 11 and 13, "GL" for 51 and "OR" otherwise. PROCLIC is the bid
    // number padded to three digits followed by the year, so bid 7 gives "007/" plus the year.
    // contad is 1-based, so it selects details[contad - 1] for VINGRUPO and VINCODIGO. DOCUM shows
    // model_.nota + 1 without advancing nota.
    model_.table(QStringLiteral("DESPES")).insert({
        pkemp, pkempa > 0 ? QVariant(pkempa) : QVariant(), s.ficha, nempg, date, DemoTable::money(value),
        payroll ? QStringLiteral("ES") : (n && n->element == 51 ? QStringLiteral("GL") : QStringLiteral("OR")),
        produ, dtliq.isValid() ? QVariant(dtliq) : QVariant(), sup.codif, n ? QVariant(n->catec) : QVariant(),
        c.priorYear && n ? QVariant(n->catec) : QVariant(), orNull(parts[0]), orNull(parts[1]), orNull(parts[2]),
        orNull(parts[3]), orNull(parts[4]),
        numlic > 0 ? QVariant(QStringLiteral("%1/%2").arg(pad(numlic, 3)).arg(model_.year)) : QVariant(),
        numlic > 0 ? QVariant(numlic) : QVariant(), codobra > 0 ? QVariant(codobra) : QVariant(),
        model_.accounts[static_cast<size_t>(c.account)].details[static_cast<size_t>(c.contad - 1)].first,
        model_.accounts[static_cast<size_t>(c.account)].details[static_cast<size_t>(c.contad - 1)].second,
        c.priorYear ? QVariant(model_.units[static_cast<size_t>(o.unit)].codlo()) : QVariant(),
        c.priorYear ? QVariant(model_.cfpro(o)) : QVariant(), QStringLiteral("NF %1").arg(model_.nota + 1),
        c.priorYear ? QVariant(QStringLiteral("213110100")) : QVariant(), QVariant(), precatorio,
        QStringLiteral("N")});
    return pkemp;
}

// Creates the month's ordinary commitments, sheet by sheet. The rate lambda gives the expected
// count in tenths per unit of model_.scale.
void DemoCommitments::month(int m)
{
    // Commitments per sheet and month, in tenths, by expense element.
    const auto rate = [](const QString& element) {
        const int e = element.mid(7, 2).toInt();
        switch (e) {
        case 11: case 13: return 10;
        case 14: return 30;
        case 30: return 90;
        case 36: return 40;
        case 39: return 90;
        case 51: return 10;
        case 52: return 5;
        // Elements not listed get no commitments, except the one forced in the month their sheet
        // opens.
        default: return 0;
        }
    };
    for (size_t i = 0; i < model_.sheets.size(); ++i) {
        const Sheet& s = model_.sheets[i];
        // Skips sheets without an action, sheets not yet opened, and sheets whose action's
        // projativ is "1099".
        if (s.action < 0 || s.month > m || model_.actions[static_cast<size_t>(s.action)].projativ == u"1099")
            continue;
        const int account = model_.accountFor(s.entity, s.vingrupo, s.vincodigo, nullptr);
        // A sheet whose bank account is missing, or opens after this month, gets no commitments
        // yet.
        if (account < 0 || model_.accounts[static_cast<size_t>(account)].month > m)
            continue;
        const int element = s.element.mid(7, 2).toInt();
        // Payroll elements get exactly scale commitments a month. Other elements vary the rate by
        // 60–140% and round to the nearest whole number. For example, element 30 with scale 2 and
        // a draw of 100 gives (90·2·100/100 + 5)/10 = 18. Element 52 with scale 1 and a draw of 60
        // gives (3 + 5)/10 = 0.
        int count = element == 11 || element == 13
            ? model_.scale
            : (rate(s.element) * model_.scale * model_.between(60, 140) / 100 + 5) / 10;
        if (s.month == m && count == 0)
            count = 1;   // a new appropriation is used in the month it is opened
        for (int k = 0; k < count; ++k)
            commit(static_cast<int>(i), m, false);
    }
    if (model_.withErrors) {
        // Works maintenance without its works number, every month; a supplier without
        // CPF/CNPJ now and then.
        for (size_t i = 0; i < model_.sheets.size(); ++i) {
            // The break limits the faulty commitment to the first matching City Hall sheet, once a
            // month.
            if (model_.sheets[i].action >= 0 && model_.sheets[i].entity == kCityHall
                && model_.sheets[i].element == u"3.3.90.39"
                && model_.actions[static_cast<size_t>(model_.sheets[i].action)].projativ == u"1002") {
                commit(static_cast<int>(i), m, true);
                break;
            }
        }
    }
}

// Picks a nature, supplier, amount and date for one commitment on the sheet. It inserts and posts
// the commitment, then schedules its possible annulment and its liquidations. faulty forces a
// maintenance nature with no works number and, in some months, a supplier without a document.
void DemoCommitments::commit(int sheetIndex, int m, bool faulty)
{
    // Taken by reference because the sheet's committed total is raised below.
    Sheet& s = model_.sheets[static_cast<size_t>(sheetIndex)];
    // Entity codes are 1-based.
    Entity& e = model_.entities[static_cast<size_t>(s.entity - 1)];
    const Action& act = model_.actions[static_cast<size_t>(s.action)];
    const int element = s.element.mid(7, 2).toInt();

    // Nature, supplier and amount.
    std::vector<int> candidates;
    for (size_t n = 0; n < model_.natures.size(); ++n) {
        if (model_.natures[n].catec.startsWith(s.element))
            candidates.push_back(static_cast<int>(n));
    }
    // The nature is drawn at random from those whose code starts with the sheet's element.
    int nature = candidates[static_cast<size_t>(model_.between(0, static_cast<int>(candidates.size()) - 1))];
    const bool worksSheet = act.tipo == u'1' || act.projativ == u"2008";
    // For element 39, the drawn nature is replaced by the last candidate ending in ".44"
    // (maintenance) or ".05". A faulty commitment is always maintenance, and a works sheet is
    // maintenance half the time.
    if (element == 39) {
        const bool maintenance = faulty || (worksSheet && model_.chance(50));
        for (int n : candidates) {
            if (model_.natures[static_cast<size_t>(n)].catec.endsWith(maintenance ? QStringLiteral(".44")
                                                                                  : QStringLiteral(".05")))
                nature = n;
        }
    }
    const Nature& nat = model_.natures[static_cast<size_t>(nature)];
    int supplier = 0;
    // Payroll goes to the entity's payroll supplier and element 13 goes to the RPPS supplier.
    // Elements 14 and 36 go to a person, 51 and maintenance to a builder, 52 to a computer shop,
    // and the rest to a company.
    switch (element) {
    case 11: supplier = e.payrollSupplier; break;
    case 13: supplier = model_.rppsSupplier; break;
    case 14: case 36: supplier = model_.persons[static_cast<size_t>(model_.between(0, static_cast<int>(model_.persons.size()) - 1))]; break;
    case 51: supplier = model_.builders[static_cast<size_t>(model_.between(0, static_cast<int>(model_.builders.size()) - 1))]; break;
    case 52: supplier = model_.computerShops[static_cast<size_t>(model_.between(0, static_cast<int>(model_.computerShops.size()) - 1))]; break;
    default:
        supplier = nat.catec.endsWith(QStringLiteral(".44"))
            ? model_.builders[static_cast<size_t>(model_.between(0, static_cast<int>(model_.builders.size()) - 1))]
            : model_.companies[static_cast<size_t>(model_.between(0, static_cast<int>(model_.companies.size()) - 1))];
        break;
    }
    // In months 1, 4, 7 and 10, the faulty commitment uses the supplier without CPF/CNPJ.
    if (faulty && m % 3 == 1)
        supplier = model_.noDocumentSupplier;
    const bool payroll = element == 11 || element == 13;
    qint64 amount = model_.amountBetween(nat.minimum, nat.maximum);
    // Payroll is dated between the 24th and 28th. Other commitments fall between the 1st and 28th,
    // or from the 5th when their sheet opened this month after January.
    const QDate date(model_.year, m,
                     payroll ? model_.between(24, 28) : model_.between(s.month == m && s.month > 1 ? 5 : 1, 28));

    Commitment c;
    // This is a provisional key, replaced at 246 by the key insertCommitment actually takes.
    c.pkemp = model_.pkemp + 1;
    c.sheet = sheetIndex;
    c.origin = sheetIndex;
    c.entity = s.entity;
    c.nempg = pad(++e.nempg, 6);
    c.date = date;
    c.amount = amount;
    c.nature = nature;
    c.supplier = supplier;
    // accountFor also writes the account detail number into c.contad, which insertCommitment
    // needs.
    c.account = model_.accountFor(s.entity, s.vingrupo, s.vincodigo, &c.contad);

    // Bid and works.
    int numlic = 0;
    // For these elements, 65% get a bid, numbered from 1 up to the current month.
    if ((element == 30 || element == 39 || element == 51 || element == 52) && model_.chance(65))
        numlic = model_.between(1, m);
    int codobra = 0;
    const bool needsWorks = element == 51 || nat.catec.endsWith(QStringLiteral(".44"));
    // Works-type commitments carry a random works code, except the faulty one, whose CODOBRA stays
    // null.
    if (needsWorks && !faulty)
        codobra = model_.works[static_cast<size_t>(model_.between(0, static_cast<int>(model_.works.size()) - 1))];

    // What will happen to it: an annulment of part of it, its liquidations.
    qint64 annulled = 0;
    QDate annulDate;
    struct Liquidation { QDate date; qint64 amount; };
    std::vector<Liquidation> liquidations;
    // Payroll is liquidated at 95.0–99.5% on its own date, and the rest is annulled at month end.
    // For example, 10,000 with a draw of 980 liquidates 9,800 and annuls 200.
    if (payroll) {
        const qint64 liquidated = amount * model_.between(950, 995) / 1000;
        liquidations.push_back({date, liquidated});
        annulled = amount - liquidated;
        annulDate = model_.monthEndDate(m);
    } else {
        bool annul = model_.chance(6);
        // Besides the 6% chance, the first City Hall commitment each month dated on or before the
        // 20th that was not already picked is annulled. The flag then stops further forcing that
        // month.
        if (!annul && s.entity == kCityHall && !model_.forcedCommitmentReversal[static_cast<size_t>(m)]
            && date.day() <= 20) {
            annul = true;
            model_.forcedCommitmentReversal[static_cast<size_t>(m)] = true;
        }
        if (annul) {
            annulled = amount * model_.between(10, 40) / 100;
            annulDate = date.addDays(model_.between(3, 25));
        }
        // Element 51 always has three liquidations. Otherwise 70% have one, and of the rest 80%
        // have two and 20% have three.
        const int parts = element == 51 ? 3 : (model_.chance(70) ? 1 : (model_.chance(80) ? 2 : 3));
        qint64 left = amount - annulled;
        QDate when = date.addDays(model_.between(0, parts == 1 ? 18 : 10));
        for (int p = 0; p < parts; ++p) {
            // What remains after annulment is split evenly, with the last part taking the
            // remainder. For example, 1,000 in three parts gives 333, 333 and 334. Parts are
            // spaced 25–35 days apart.
            const qint64 part = p == parts - 1 ? left : left / (parts - p);
            liquidations.push_back({when, part});
            left -= part;
            when = when.addDays(model_.between(25, 35));
        }
    }
    QDate dtliq;
    // DTLIQ is set only when the first liquidation falls within this year. Later dates can run
    // into the next year.
    if (!liquidations.empty() && liquidations.front().date.year() == model_.year)
        dtliq = liquidations.front().date;

    QString produ = QStringLiteral("VALOR QUE SE EMPENHA A %1, REFERENTE A %2 PARA A %3.")
                        .arg(model_.suppliers[static_cast<size_t>(supplier)].nome, nat.nome, act.nome);
    if (model_.chance(5)) {
        produ += QStringLiteral(" CONFORME PROCESSO ADMINISTRATIVO N. %1/%2, NOTA DE EMPENHO EMITIDA EM %3, "
                                "OBSERVADAS AS CLÁUSULAS DO CONTRATO E AS NORMAS DA LEI 8.666/93, COM ENTREGA "
                                "PARCELADA CONFORME SOLICITAÇÃO DO SETOR REQUISITANTE E ATESTO DO RESPONSÁVEL "
                                "PELO RECEBIMENTO DOS BENS E SERVIÇOS.")
                     .arg(model_.between(1, 999))
                     .arg(model_.year)
                     .arg(date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // The index is read before push_back, so it is this commitment's position in
    // model_.commitments, which the scheduled closures use.
    const int index = static_cast<int>(model_.commitments.size());
    c.pkemp = insertCommitment(c, 0, c.nempg, date, amount, dtliq, produ, codobra, numlic);
    model_.commitments.push_back(c);
    s.committed += amount;

    DemoJournal::Entry entry{s.entity, 4, date, QStringLiteral("2.1.1"), false,
                             QStringLiteral("EMP%1").arg(c.pkemp),
                             QStringLiteral("EMPENHO %1 - %2").arg(c.nempg, produ.left(200))};
    // Records the commitment between accounts 522920101 and 622920101. The annulment posts the
    // same two accounts the other way round.
    model_.journal.post(entry, model_.document(c), {{"522920101", "622920101", amount}});

    if (annulled > 0) {
        // Runs on annulDate and reloads the commitment by index. It writes a negative row linked
        // to the original key, with a fresh number from the entity counter. It also lowers the
        // sheet's committed total.
        model_.schedule(annulDate, [this, index, annulled, annulDate] {
            Commitment& c = model_.commitments[static_cast<size_t>(index)];
            Entity& e = model_.entities[static_cast<size_t>(c.entity - 1)];
            const QString nempg = pad(++e.nempg, 6);
            const int pk = insertCommitment(c, c.pkemp, nempg, annulDate, -annulled, QDate(),
                                            QStringLiteral("ANULAÇÃO DE SALDO DO EMPENHO %1").arg(c.nempg), 0, 0);
            model_.sheets[static_cast<size_t>(c.sheet)].committed -= annulled;
            DemoJournal::Entry entry{c.entity, 4, annulDate, QStringLiteral("2.1.1"), true, QStringLiteral("ANU%1").arg(pk),
                                     QStringLiteral("ANULAÇÃO DO EMPENHO %1").arg(c.nempg)};
            model_.journal.post(entry, model_.document(c), {{"622920101", "522920101", annulled}});
        });
    }
    for (const Liquidation& l : liquidations) {
        const QDate when = l.date;
        const qint64 value = l.amount;
        // Each liquidation is handed to DemoPayments on its own date.
        model_.schedule(when, [this, index, when, value] { payments_.liquidate(index, when, value); });
    }
}

// Creates the previous year's unpaid commitments (restos a pagar) for each entity. It also
// schedules their payment or cancellation during the year.
void DemoCommitments::priorYear()
{
    // Base counts per entity, indexed by code − 1, so entity codes must be 1 to 3. The count is
    // multiplied by scale.
    const int counts[] = {30, 4, 8};
    for (Entity& e : model_.entities) {
        std::vector<int> origins;
        for (size_t i = 0; i < model_.sheets.size(); ++i) {
            const Sheet& s = model_.sheets[i];
            // Origins are sheets opened in January with an action, a vingrupo other than "005" and
            // an element outside 3.1.
            if (s.entity == e.code && s.action >= 0 && s.month == 1 && s.vingrupo != u"005"
                && !s.element.startsWith(QStringLiteral("3.1")))
                origins.push_back(static_cast<int>(i));
        }
        const int total = counts[e.code - 1] * model_.scale;
        for (int i = 0; i < total; ++i) {
            const int origin = origins[static_cast<size_t>(model_.between(0, static_cast<int>(origins.size()) - 1))];
            const Sheet& o = model_.sheets[static_cast<size_t>(origin)];
            std::vector<int> candidates;
            for (size_t n = 0; n < model_.natures.size(); ++n) {
                if (model_.natures[n].catec.startsWith(o.element))
                    candidates.push_back(static_cast<int>(n));
            }
            Commitment c;
            c.priorYear = true;
            c.origin = origin;
            c.entity = e.code;
            // Every fifteenth row (i % 15 == 7) uses the last nature in model_.natures, the
            // court-order nature.
            c.nature = i % 15 == 7
                ? static_cast<int>(model_.natures.size()) - 1 // a court order
                : candidates[static_cast<size_t>(model_.between(0, static_cast<int>(candidates.size()) - 1))];
            const Nature& nat = model_.natures[static_cast<size_t>(c.nature)];
            // Three of every five rows are processed: they are placed on the entity's processed
            // sheet and given a liquidation date. The others go to the open sheet.
            const bool processed = i % 5 < 3;
            c.sheet = processed ? e.rpProcessedSheet : e.rpOpenSheet;
            // Prior-year numbers are "9" plus a five-digit counter kept apart from the year's
            // nempg.
            c.nempg = QStringLiteral("9%1").arg(pad(++e.rpNempg, 5));
            c.date = QDate(model_.year - 1, model_.between(9, 12), model_.between(1, 28));
            // Dated September to December of the previous year. The amount is capped at 80,000 in
            // kReal units.
            c.amount = model_.amountBetween(nat.minimum, std::min(nat.maximum, 80000 * kReal));
            c.supplier = nat.element == 36 ? model_.persons[static_cast<size_t>(model_.between(0, static_cast<int>(model_.persons.size()) - 1))]
                                           : model_.companies[static_cast<size_t>(model_.between(0, static_cast<int>(model_.companies.size()) - 1))];
            c.account = model_.accountFor(e.code, o.vingrupo, o.vincodigo, &c.contad);
            const QDate dtliq
                = processed ? std::min(c.date.addDays(model_.between(5, 30)), QDate(model_.year - 1, 12, 31)) : QDate();
            const int index = static_cast<int>(model_.commitments.size());
            c.pkemp = insertCommitment(c, 0, c.nempg, c.date, c.amount, dtliq,
                                       QStringLiteral("RESTOS A PAGAR DE %1 - %2").arg(model_.year - 1).arg(nat.nome),
                                       0, 0);
            model_.commitments.push_back(c);

            // Most are paid during the year, one month after another; some are cancelled.
            const int kind = i % 20;
            const int m = (i * 7) % 12 + 1;
            const QDate when(model_.year, m, model_.between(2, 26));
            const qint64 amount = c.amount;
            if (kind < 13) {
                // Even rows are paid with a withholding. Rows with i % 5 == 1, which are always
                // processed ones, have their payment reversed.
                const bool withholding = i % 2 == 0;
                const bool reverse = i % 5 == 1;
                model_.schedule(when, [this, index, when, amount, withholding, reverse] {
                    payments_.payPriorYear(index, when, amount, withholding, reverse);
                });
            } else if (kind < 16) {
                model_.schedule(when, [this, index, when, amount] { cancelPriorYear(index, when, amount); });
            }
        }
    }
}

// Cancels a prior-year commitment with a negative row linked to the original key and a new
// 9-prefixed number. It posts the amount from 631100000 to 631900000, and no sheet total changes.
void DemoCommitments::cancelPriorYear(int index, const QDate& date, qint64 value)
{
    Commitment& c = model_.commitments[static_cast<size_t>(index)];
    Entity& e = model_.entities[static_cast<size_t>(c.entity - 1)];
    const QString nempg = QStringLiteral("9%1").arg(pad(++e.rpNempg, 5));
    const int pk = insertCommitment(c, c.pkemp, nempg, date, -value, QDate(),
                                    QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR - DECRETO MUNICIPAL"), 0, 0);
    DemoJournal::Entry entry{c.entity, 11, date, QStringLiteral("4.2.1"), false, QStringLiteral("CRP%1").arg(pk),
                             QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR - EMPENHO %1/%2").arg(c.nempg).arg(model_.year - 1)};
    model_.journal.post(entry, model_.document(c), {{"631100000", "631900000", value}});
}

// Adds the month's payments that do not come from appropriations: the INSS withheld in the
// previous month, and contract guarantees received and returned.
void DemoCommitments::extraPayments(int m)
{
    // The INSS withheld in the previous month is paid to the social security on the 20th.
    if (m > 1) {
        for (size_t i = 0; i < model_.accounts.size(); ++i) {
            Account& a = model_.accounts[i];
            // inssWithheld is indexed by month number, so entry m − 1 holds the previous month.
            const qint64 value = a.inssWithheld[static_cast<size_t>(m - 1)];
            if (value <= 0)
                continue;
            Entity& e = model_.entities[static_cast<size_t>(a.entity - 1)];
            Commitment c;
            c.sheet = e.inssPaymentSheet;
            c.origin = c.sheet;
            c.entity = a.entity;
            c.nempg = pad(++e.nempg, 6);
            // Committed on the 15th and paid on the 20th through a new payment order and the
            // account's next cheque number. contad 1 uses the account's first detail.
            c.date = QDate(model_.year, m, 15);
            c.amount = value;
            c.supplier = model_.inssSupplier;
            c.account = static_cast<int>(i);
            c.contad = 1;
            const int index = static_cast<int>(model_.commitments.size());
            c.pkemp = insertCommitment(c, 0, c.nempg, c.date, value, QDate(),
                                       QStringLiteral("RECOLHIMENTO DO INSS RETIDO NA COMPETÊNCIA %1/%2")
                                           .arg(pad(m - 1, 2))
                                           .arg(model_.year),
                                       0, 0);
            model_.commitments.push_back(c);
            const QDate when(model_.year, m, 20);
            const int ordpg = payments_.paymentOrder(when);
            payments_.rateio(index, ordpg, 1, 0, QString::number(++a.cheque), value, when);
            DemoJournal::Entry entry{a.entity, 10, when, QStringLiteral("3.1.1"), false, QStringLiteral("PEX%1").arg(ordpg),
                                     QStringLiteral("RECOLHIMENTO DO INSS RETIDO - EMPENHO %1").arg(c.nempg)};
            // Settles the withheld liability 218810101 against bank account 111110200.
            model_.journal.post(entry, model_.accountDocument(a.entity, static_cast<int>(i)),
                                {{"218810101", "111110200", value}});
        }
    }

    // Guarantees received from contractors every month; some returned.
    Entity& city = model_.entities[kCityHall - 1];
    const int main = model_.accountFor(kCityHall, QStringLiteral("001"), QStringLiteral("001"), nullptr);
    const QDate received(model_.year, m, model_.between(5, 20));
    // Each month City Hall receives a guarantee of 1,000–8,000 reais times scale into its 001/001
    // account.
    const qint64 guarantee = model_.between(1000, 8000) * kReal * model_.scale;
    revenue_.collect(city.caution, main, received, guarantee);
    // In months 4, 8 and 12, a third of the guarantee revenue's collected total is returned to the
    // first builder. It is committed on the 21st and paid on the 22nd.
    if (m % 4 == 0) {
        Account& a = model_.accounts[static_cast<size_t>(main)];
        const qint64 value = model_.revenues[static_cast<size_t>(city.caution)].collected / 3;
        Commitment c;
        c.sheet = city.cautionPaymentSheet;
        c.origin = c.sheet;
        c.entity = kCityHall;
        c.nempg = pad(++city.nempg, 6);
        c.date = QDate(model_.year, m, 21);
        c.amount = value;
        c.supplier = model_.builders.front();
        c.account = main;
        const int index = static_cast<int>(model_.commitments.size());
        c.pkemp = insertCommitment(c, 0, c.nempg, c.date, value, QDate(),
                                   QStringLiteral("DEVOLUÇÃO DE CAUÇÃO DE CONTRATO DE OBRA"), 0, 0);
        model_.commitments.push_back(c);
        const QDate when(model_.year, m, 22);
        const int ordpg = payments_.paymentOrder(when);
        payments_.rateio(index, ordpg, 1, 0, QString::number(++a.cheque), value, when);
        DemoJournal::Entry entry{kCityHall, 10, when, QStringLiteral("3.1.2"), false, QStringLiteral("PEX%1").arg(ordpg),
                                 QStringLiteral("DEVOLUÇÃO DE CAUÇÃO - EMPENHO %1").arg(c.nempg)};
        // Posts the return from guarantee liability 218810400 against bank account 111110200.
        model_.journal.post(entry, model_.accountDocument(kCityHall, main), {{"218810400", "111110200", value}});
    }
}
