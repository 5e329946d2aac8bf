/*
 * Writes what happens to a commitment after it is made: liquidations with their notes and assets,
 * payment orders split into cheques, withholdings, and the reversals of liquidations and payments.
 * liquidate() posts a liquidation and schedules its payment, and sometimes a partial reversal, on
 * the model's calendar. pay() writes the order, posts the payment, passes each withholding to
 * DemoRevenue::collect, and may schedule reversePayment(). That in turn schedules a second pay()
 * with no withholdings and no further reversal. payPriorYear() does the same for prior-year
 * payables. The scheduled lambdas capture the commitment index rather than a reference, so they
 * stay valid if the commitments vector grows.
 */
#include "DemoPayments.h"

#include "DemoModel.h"
#include "DemoRevenue.h"

#include <algorithm>

using namespace demo;

DemoPayments::DemoPayments(DemoModel& model, DemoRevenue& revenue)
    : DemoFamily(model), revenue_(revenue)
{
}

// Each column list must match the order of the values inserted into its table later in this file.
void DemoPayments::openTables()
{
    model_.openTable("DESSUB", "PKEMP,NUMSUB,NUMSUBA,DTLAN,VALOR,DOC,TCMCE_TIPOFOLHA");
    model_.openTable("NOTA", "PKEMP,NUMSUB,NOTA,SERIE,DTLAN");
    model_.openTable("ORDPAG", "ORDPG,COMP,DTPAG");
    model_.openTable("RATEIO_PAGAMENTO",
                     "ID,ORDPG,ORDPGSEQ,ITEM,PKEMP,NEMPG,NUMSUB,DESCO,ANULA,CONTA,CONTAD,CHEQN,VALOR,DTLAN,"
                     "EMPRESA");
}

void DemoPayments::liquidate(int index, const QDate& date, qint64 amount)
{
    Commitment& c = model_.commitments[static_cast<size_t>(index)];
    const Nature& nat = model_.natures[static_cast<size_t>(c.nature)];
    // The liquidation and its later reversal rows share the commitment's numsub counter, so every
    // DESSUB row of one commitment has its own number.
    const int numsub = ++c.numsub;
    const int m = date.month();
    const bool payroll = nat.element == 11 || nat.element == 13;
    QVariant folha;
    if (payroll) {
        // The month's new grouping code goes to the first payroll of the city hall and to
        // every payroll of the chamber, so the code file lists it for two units. The
        // chamber still draws, so that the data drawn after it stay the same.
        const bool first = c.entity == kCityHall && !model_.folhaCoded[static_cast<size_t>(m)];
        if (first)
            model_.folhaCoded[static_cast<size_t>(m)] = true;
        // The first city-hall payroll of the month takes code m; any other payroll draws 1..m. For
        // example, in month 5 the first city-hall payroll gets "105", and a later one that draws 2
        // gets "102".
        const int codigo = first ? m : model_.between(1, m);
        folha = model_.folhaCode(c.entity == kChamber ? m : codigo);
        // With errors on, the first non-first city-hall payroll of element 11 in a month gets no
        // code, once per month through folhaOmitted_.
        if (model_.withErrors && !first && c.entity == kCityHall && nat.element == 11
            && !folhaOmitted_[static_cast<size_t>(m)]) {
            folhaOmitted_[static_cast<size_t>(m)] = true;
            folha = QVariant();
        }
    }
    const bool invoice = nat.element == 30 || nat.element == 36 || nat.element == 39 || nat.element == 51
        || nat.element == 52;
    // The note counter advances on every liquidation, not only on invoiced ones, so the invoice
    // numbers skip the liquidations that have none.
    const int nota = ++model_.nota;
    model_.table(QStringLiteral("DESSUB"))
        .insert({c.pkemp, numsub, QVariant(), date, DemoTable::money(amount),
                 invoice ? QVariant(QStringLiteral("NF %1").arg(nota)) : QVariant(), folha});
    if (invoice) {
        const char* const series[] = {"A", "1", "U", "B"};
        // The series follows the note number, so note 1001 gets "1".
        QVariant serie = QString::fromLatin1(series[nota % 4]);
        // With errors on, the first city-hall invoice of each month gets a null series.
        if (model_.withErrors && c.entity == kCityHall && !seriesOmitted_[static_cast<size_t>(m)]) {
            seriesOmitted_[static_cast<size_t>(m)] = true;
            serie = QVariant();
        }
        // The note number is padded to six digits. Its date is 0..3 days before the liquidation
        // but never before the commitment date.
        model_.table(QStringLiteral("NOTA"))
            .insert({c.pkemp, numsub, pad(nota, 6), serie, std::max(c.date, date.addDays(-model_.between(0, 3)))});
    }
    DemoJournal::Document doc = model_.document(c);
    doc.numliq = numsub;
    DemoJournal::Entry entry{c.entity, 5, date, QStringLiteral("2.2.1"), false,
                             QStringLiteral("LIQ%1/%2").arg(c.pkemp).arg(numsub),
                             QStringLiteral("LIQUIDAÇÃO %1 DO EMPENHO %2").arg(numsub).arg(c.nempg)};
    // The first movement debits EMPENHOS A LIQUIDAR and credits CREDITO EMPENHADO LIQUIDADO A
    // PAGAR. The second debits the nature's expense account and credits its payable.
    model_.journal.post(entry, doc, {{"622920101", "622130300", amount}, {nat.vpd, nat.payable, amount}});

    // Element 52 liquidations also register an asset under a new sequence number. PT_CADPAT and
    // PT_MOVBEM must already be open, since table() throws otherwise.
    if (nat.element == 52) {
        ++model_.asset;
        model_.table(QStringLiteral("PT_CADPAT"))
            .insert({model_.asset, QStringLiteral("331101"), nat.nome, pad(model_.asset, 6), c.entity});
        model_.table(QStringLiteral("PT_MOVBEM"))
            .insert({model_.asset, date, DemoTable::money(amount), QStringLiteral("A")});
    }

    // A part of some liquidations is reversed before payment.
    qint64 reversed = 0;
    // The payment delay is drawn before the reversal decision and is drawn even when a reversal
    // later replaces it, so the draw sequence is the same either way. Payrolls draw 0..2 days,
    // other liquidations 0..12.
    QDate payDate = date.addDays(payroll ? model_.between(0, 2) : model_.between(0, 12));
    // Payrolls are never reversed. Otherwise a 3% draw decides, and the first city-hall
    // liquidation of the month up to day 18 that was not drawn is forced. A month with such a
    // liquidation therefore has at least one reversal.
    bool reverse = !payroll && model_.chance(3);
    if (!reverse && !payroll && c.entity == kCityHall && !model_.forcedLiquidationReversal[static_cast<size_t>(m)]
        && date.day() <= 18) {
        reverse = true;
        model_.forcedLiquidationReversal[static_cast<size_t>(m)] = true;
    }
    if (reverse) {
        // The reversed share is 20..50% of the amount, truncated. For example, 10000 cents at 35%
        // reverses 3500. The reversal comes 1..8 days later, and the payment 1..8 days after that.
        reversed = amount * model_.between(20, 50) / 100;
        const QDate when = date.addDays(model_.between(1, 8));
        payDate = when.addDays(model_.between(1, 8));
        model_.schedule(when, [this, index, numsub, reversed, when] {
            Commitment& c = model_.commitments[static_cast<size_t>(index)];
            const Nature& nat = model_.natures[static_cast<size_t>(c.nature)];
            const int own = ++c.numsub;
            // The reversal row gets its own NUMSUB, puts the reversed liquidation's number in
            // NUMSUBA, and carries a negative value.
            model_.table(QStringLiteral("DESSUB")).insert({c.pkemp, own, numsub, when, DemoTable::money(-reversed),
                                                           QVariant(), QVariant()});
            DemoJournal::Document doc = model_.document(c);
            doc.numliq = numsub;
            DemoJournal::Entry entry{c.entity, 5, when, QStringLiteral("2.2.1"), true,
                                     QStringLiteral("ELQ%1/%2").arg(c.pkemp).arg(own),
                                     QStringLiteral("ESTORNO DA LIQUIDAÇÃO %1 DO EMPENHO %2").arg(numsub).arg(c.nempg)};
            // Posts the liquidation's movements with their sides swapped, marked as a reversal;
            // NUMLIQ still points to the original liquidation.
            model_.journal.post(entry, doc, {{"622130300", "622920101", reversed}, {nat.payable, nat.vpd, reversed}});
        });
    }
    const qint64 toPay = amount - reversed;
    // The payment is scheduled after the reversal. When both fall in the same month, the reversal
    // therefore runs first. A payment dated in the next year is dropped by schedule and stays
    // payable.
    model_.schedule(payDate, [this, index, numsub, payDate, toPay] { pay(index, numsub, payDate, toPay, true); });
}

// Returns the withholdings for the nature's element, each naming one of the entity's revenue
// sheets. Element 36 with a gross of 300000 cents gives INSS 11% = 33000 and IRRF 5% = 15000,
// since the gross is above 200000 cents, leaving a net of 252000. Elements without a case withhold
// nothing.
std::vector<DemoPayments::Withholding> DemoPayments::withholdings(const Commitment& c, qint64 gross) const
{
    const Entity& e = model_.entities[static_cast<size_t>(c.entity - 1)];
    const Nature& nat = model_.natures[static_cast<size_t>(c.nature)];
    std::vector<Withholding> out;
    switch (nat.element) {
    case 11:
        out.push_back({e.rpps, percentOf(gross, 110)});
        out.push_back({e.irrf, percentOf(gross, 70)});
        break;
    case 36:
        out.push_back({e.inss, percentOf(gross, 110)});
        if (gross > 2000 * kReal)
            out.push_back({e.irrf, percentOf(gross, 50)});
        break;
    case 39:
        out.push_back({e.iss, percentOf(gross, 50)});
        // Element 39 adds INSS only for natures whose catec ends in ".44".
        if (nat.catec.endsWith(QStringLiteral(".44")))
            out.push_back({e.inss, percentOf(gross, 110)});
        break;
    case 51:
        out.push_back({e.iss, percentOf(gross, 30)});
        out.push_back({e.inss, percentOf(gross, 110)});
        break;
    default:
        break;
    }
    return out;
}

int DemoPayments::paymentOrder(const QDate& date)
{
    const int ordpg = ++model_.ordpg;
    // Every payment order takes the next ORDPG and is written with COMP "S".
    model_.table(QStringLiteral("ORDPAG")).insert({ordpg, QStringLiteral("S"), date});
    return ordpg;
}

void DemoPayments::rateio(int index, int ordpg, int item, int numsub, const QString& cheque, qint64 value,
                          const QDate& date, qint64 desco, int account)
{
    const Commitment& c = model_.commitments[static_cast<size_t>(index)];
    // A negative account means the commitment's own account and CONTAD. A given account is written
    // with CONTAD 1.
    Account& a = model_.accounts[static_cast<size_t>(account < 0 ? c.account : account)];
    model_.table(QStringLiteral("RATEIO_PAGAMENTO"))
        .insert({++model_.rateioId, ordpg, QString::number(ordpg), item, c.pkemp, c.nempg, numsub,
                 DemoTable::money(desco), value < 0 ? QStringLiteral("S") : QStringLiteral("N"), a.conta,
                 account < 0 ? c.contad : 1, cheque, DemoTable::money(value), date, c.entity});
    // The value leaves the account's flow for that month, so a negative reversal value adds it
    // back, and a DESCONTO row also lowers the flow.
    a.flow[static_cast<size_t>(date.month())] -= value;
    // Keeps at most three positive non-cash cheques dated on or after day 24 in lateCheques;
    // DESCONTO rows are never kept.
    if (value > 0 && !a.cash && cheque != u"DESCONTO" && date.day() >= 24 && a.lateCheques.size() < 3)
        a.lateCheques.push_back({cheque, date, value});
}

void DemoPayments::pay(int index, int numsub, const QDate& date, qint64 gross, bool mayReverse)
{
    // A gross of zero or less, such as a liquidation reversed in full, writes nothing.
    if (gross <= 0)
        return;
    Commitment& c = model_.commitments[static_cast<size_t>(index)];
    const Nature& nat = model_.natures[static_cast<size_t>(c.nature)];
    Account& a = model_.accounts[static_cast<size_t>(c.account)];
    // Only a first payment (mayReverse true) withholds; a repayment after a reversal pays the
    // whole gross with one cheque.
    const std::vector<Withholding> withheld = mayReverse ? withholdings(c, gross) : std::vector<Withholding>();
    qint64 total = 0;
    for (const Withholding& w : withheld)
        total += w.amount;
    const qint64 net = gross - total;
    const int ordpg = paymentOrder(date);
    int item = 0;
    QString firstCheque = QString::number(++a.cheque);
    qint64 firstValue = net;
    // The 10% draw happens only when the net is above 100000 cents, because && stops first. A
    // split cheque takes 30..70% of the net: for example, a net of 200000 cents at 40% gives 80000
    // and 120000.
    if (net > 1000 * kReal && model_.chance(10)) {
        firstValue = net * model_.between(30, 70) / 100;
        rateio(index, ordpg, ++item, numsub, firstCheque, firstValue, date);
        rateio(index, ordpg, ++item, numsub, QString::number(++a.cheque), net - firstValue, date);
    } else {
        rateio(index, ordpg, ++item, numsub, firstCheque, net, date);
    }
    if (total > 0)
        rateio(index, ordpg, ++item, numsub, QStringLiteral("DESCONTO"), total, date, total);

    DemoJournal::Document doc = model_.document(c);
    doc.numliq = numsub;
    doc.conta = a.conta;
    DemoJournal::Entry entry{c.entity, 6, date, QStringLiteral("2.3.1"), false, QStringLiteral("PAG%1").arg(ordpg),
                             QStringLiteral("PAGAMENTO DO EMPENHO %1 - OP %2").arg(c.nempg).arg(ordpg)};
    // Posts the gross, not the net. It debits LIQUIDADO A PAGAR against PAGO, and the payable
    // against BANCOS CONTA MOVIMENTO. Each withholding is then collected as revenue.
    model_.journal.post(entry, doc, {{"622130300", "622130400", gross}, {nat.payable, "111110200", gross}});
    for (const Withholding& w : withheld)
        revenue_.collect(w.revenue, c.account, date, w.amount, c.pkemp, numsub);

    // Repayments stop here, so a payment is reversed at most once.
    if (!mayReverse)
        return;
    const int m = date.month();
    // A 2% draw decides first. Failing that, the first city-hall non-payroll-element-11 payment of
    // the month up to day 20 is forced.
    bool reverse = model_.chance(2);
    if (!reverse && c.entity == kCityHall && !model_.forcedPaymentReversal[static_cast<size_t>(m)] && date.day() <= 20
        && nat.element != 11) {
        reverse = true;
        model_.forcedPaymentReversal[static_cast<size_t>(m)] = true;
    }
    // The reversal comes 1..6 days after the payment and the repayment 1..5 days after that, 11
    // days at most, so both stay within the 12-day limit and inside the year. Only the first
    // cheque and its value are reversed; the second cheque of a split stays paid.
    if (reverse && date.addDays(12).year() == model_.year) {   // reversed and paid again within the year
        const QDate when = date.addDays(model_.between(1, 6));
        model_.schedule(when, [this, index, numsub, ordpg, when, firstCheque, firstValue] {
            reversePayment(index, numsub, ordpg, when, firstCheque, firstValue);
        });
    }
}

void DemoPayments::reversePayment(int index, int numsub, int ordpg, const QDate& date, const QString& cheque,
                                  qint64 value)
{
    Commitment& c = model_.commitments[static_cast<size_t>(index)];
    const Nature& nat = model_.natures[static_cast<size_t>(c.nature)];
    // Item 99 reuses the cheque number with a negative value, which marks ANULA "S" and adds the
    // value back to the account flow.
    rateio(index, ordpg, 99, numsub, cheque, -value, date);
    DemoJournal::Document doc = model_.document(c);
    doc.numliq = numsub;
    doc.conta = model_.accounts[static_cast<size_t>(c.account)].conta;
    // The key uses the rateioId that rateio() has just assigned, so each reversal key is distinct.
    DemoJournal::Entry entry{c.entity, 6, date, QStringLiteral("2.3.1"), true, QStringLiteral("EPG%1").arg(model_.rateioId),
                             QStringLiteral("ESTORNO DO PAGAMENTO DO EMPENHO %1 - CHEQUE %2").arg(c.nempg, cheque)};
    model_.journal.post(entry, doc, {{"622130400", "622130300", value}, {"111110200", nat.payable, value}});
    // Paid again with a new cheque a few days later.
    const QDate again = date.addDays(model_.between(1, 5));
    // The repayment passes mayReverse false: it draws a new cheque, withholds nothing and is never
    // reversed.
    model_.schedule(again, [this, index, numsub, again, value] { pay(index, numsub, again, value, false); });
}

int DemoPayments::cashAccountFor(const Commitment& c) const
{
    // A cash account is used only for the commitment detail ("001", "001"). It is then the first
    // cash account of the same entity, or -1 when the entity has none.
    const Account& bank = model_.accounts[static_cast<size_t>(c.account)];
    if (bank.details[static_cast<size_t>(c.contad - 1)] != std::pair(QStringLiteral("001"), QStringLiteral("001")))
        return -1;
    for (size_t i = 0; i < model_.accounts.size(); ++i) {
        if (model_.accounts[i].cash && model_.accounts[i].entity == c.entity)
            return static_cast<int>(i);
    }
    return -1;
}

void DemoPayments::payPriorYear(int index, const QDate& date, qint64 gross, bool withholding, bool reverse)
{
    Commitment& c = model_.commitments[static_cast<size_t>(index)];
    Account& a = model_.accounts[static_cast<size_t>(c.account)];
    const Entity& e = model_.entities[static_cast<size_t>(c.entity - 1)];
    // Prior-year payments withhold 1.5% of the gross when asked, later collected on the entity's
    // IRRF sheet.
    const qint64 withheld = withholding ? percentOf(gross, 15) : 0;
    // While the cash lasts, a small share of a payable of ordinary resources is paid from
    // the entity's cash, an account under 3111 that SAGRES gets without its number. A
    // payment that is reversed goes wholly through the bank.
    constexpr qint64 kFromCash = 100 * kReal;
    const int cash = reverse ? -1 : cashAccountFor(c);
    // The fixed share comes from cash only when the net is above twice that share and the cash
    // account's balance through month 12 covers twice that share. For example, a gross of 100000
    // cents withholding 1500 sends 10000 through cash and 88500 through the bank.
    const qint64 fromCash = cash >= 0 && gross - withheld > 2 * kFromCash
                                    && model_.balance(model_.accounts[static_cast<size_t>(cash)], 12) >= 2 * kFromCash
                                ? kFromCash
                                : 0;
    const int ordpg = paymentOrder(date);
    const QString cheque = QString::number(++a.cheque);
    // Prior-year rows carry NUMSUB 0.
    rateio(index, ordpg, 1, 0, cheque, gross - withheld - fromCash, date);
    if (withheld > 0)
        rateio(index, ordpg, 2, 0, QStringLiteral("DESCONTO"), withheld, date, withheld);
    DemoJournal::Document doc = model_.document(c);
    doc.conta = a.conta;
    DemoJournal::Entry entry{c.entity, 11, date, QStringLiteral("4.1.1"), false, QStringLiteral("PRP%1").arg(ordpg),
                             QStringLiteral("PAGAMENTO DE RESTOS A PAGAR - EMPENHO %1/%2").arg(c.nempg).arg(model_.year - 1)};
    // Moves the gross from PROCESSADOS A PAGAR to PAGOS, and debits suppliers against the bank for
    // everything but the cash share.
    model_.journal.post(entry, doc, {{"632100000", "632200000", gross}, {"213110100", "111110200", gross - fromCash}});
    if (fromCash > 0) {
        // The cash share is item 3 on the cash account with no cheque number, posted as its own
        // entry against CAIXA.
        rateio(index, ordpg, 3, 0, QString(), fromCash, date, 0, cash);
        DemoJournal::Document cashDoc = doc;
        cashDoc.conta = model_.accounts[static_cast<size_t>(cash)].conta;
        DemoJournal::Entry cashEntry{c.entity, 11, date, QStringLiteral("4.1.1"), false, QStringLiteral("PRC%1").arg(ordpg),
                                     QStringLiteral("PAGAMENTO DE RESTOS A PAGAR EM ESPÉCIE - EMPENHO %1/%2")
                                         .arg(c.nempg)
                                         .arg(model_.year - 1)};
        model_.journal.post(cashEntry, cashDoc, {{"213110100", "111110100", fromCash}});
    }
    if (withheld > 0)
        revenue_.collect(e.irrf, c.account, date, withheld, c.pkemp, 0);
    if (!reverse)
        return;
    // The reversal undoes the bank cheque two days later, for the gross minus the withholding. A
    // reversed payment never draws on cash, because cash is -1 when reverse is set.
    const qint64 value = gross - withheld;
    const QDate when = date.addDays(2);
    model_.schedule(when, [this, index, when, value, cheque, ordpg] {
        Commitment& c = model_.commitments[static_cast<size_t>(index)];
        rateio(index, ordpg, 99, 0, cheque, -value, when);
        DemoJournal::Document doc = model_.document(c);
        doc.conta = model_.accounts[static_cast<size_t>(c.account)].conta;
        DemoJournal::Entry entry{c.entity, 11, when, QStringLiteral("4.1.1"), true, QStringLiteral("ERP%1").arg(model_.rateioId),
                                 QStringLiteral("ESTORNO DE PAGAMENTO DE RESTOS A PAGAR - EMPENHO %1").arg(c.nempg)};
        model_.journal.post(entry, doc, {{"632200000", "632100000", value}, {"111110200", "213110100", value}});
        const QDate again = when.addDays(3);
        // The repayment comes three days after the reversal, with no withholding and no reversal,
        // and may then use cash.
        model_.schedule(again, [this, index, again, value] { payPriorYear(index, again, value, false, false); });
    });
}
