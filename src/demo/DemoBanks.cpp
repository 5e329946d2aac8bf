/*
 * Generates bank and cash accounts and their reconciliation data. defineAccounts fills
 * model_.accounts, and openMonth clears each account's late items. monthEnd turns each book
 * balance into a statement balance by applying late items, a fee and sometimes a bank credit,
 * recording each as a DESCON_PENDENCIA row. finish writes the account registers and posts opening
 * balances. Several steps draw from the model's shared generator, so their call order fixes the
 * data produced.
 */
#include "DemoBanks.h"

#include "DemoModel.h"

using namespace demo;

// The inserts below give their values positionally, in the order these column lists declare.
void DemoBanks::openTables()
{
    model_.openTable("DESCON",
                     "CONTA,BANCO,AGENCIA,RECUR,EMPRESA,BALCO,CONTAC,DATA_ENCERRA,BALCO_TCE,DT_INSERIR,DTLAN,SALDOINICIAL,"
                     "VINGRUPO,VINCODIGO");
    model_.openTable("DESCON_DETALHE", "CONTA,CONTAD,BALCO_TCE,VINGRUPO,VINCODIGO");
    model_.openTable("DESCON_EXTRATO", "CONTA,DTLAN,SALDO");
    model_.openTable("DESCON_PENDENCIA", "ID,CONTA,GRUPO,NOME,DTLAN,CHEQN,DEBIT,CREDI,DTBAIXA");
}

void DemoBanks::defineAccounts()
{
    // Listed accounts have their opening multiplied by model_.scale; the chamber's accounts get
    // bank 104 and agency 2150, all others 001 and 12343.
    const auto account = [this](const char* conta, int entity, const char* recur,
                                 std::vector<std::pair<QString, QString>> details, int month, qint64 opening) {
        Account a;
        a.conta = QString::fromLatin1(conta);
        a.entity = entity;
        a.banco = entity == kChamber ? QStringLiteral("104") : QStringLiteral("001");
        a.agencia = entity == kChamber ? QStringLiteral("2150") : QStringLiteral("12343");
        a.recur = QString::fromLatin1(recur);
        a.balco = QStringLiteral("311201");
        a.balcoTce = QStringLiteral("111110200");
        a.details = std::move(details);
        a.month = month;
        a.opening = opening * model_.scale;
        model_.accounts.push_back(a);
    };
    const auto link = [](const char* g, const char* c) { return std::pair(QString::fromLatin1(g), QString::fromLatin1(c)); };
    account("100017", kCityHall, "FPM - MOVIMENTO", {link("001", "001")}, 1, 850000 * kReal);
    account("100025", kCityHall, "EDUCACAO/FUNDEB", {link("002", "001"), link("002", "002")}, 1, 420000 * kReal);
    // The error demo types one account number with letters, which the register refuses.
    account(model_.withErrors ? "1000-33AB" : "100033", kCityHall, "ASSIST. SOCIAL", {link("004", "001")}, 1,
            90000 * kReal);
    // Opens in May with no opening balance, so monthEnd skips it until month 5 and finish posts no
    // opening entry for it.
    account("100050", kCityHall, "CONVENIO PRACA", {link("005", "001")}, 5, 0);
    // The agreement's account is closed when the agreement ends.
    model_.accounts.back().closed = QDate(model_.year, 12, 31);
    account("200018", kChamber, "CAMARA MOVIMENTO", {link("001", "001")}, 1, 60000 * kReal);
    account("300019", kFund, "SAUDE - SUS", {link("003", "001"), link("003", "002")}, 1, 310000 * kReal);
    // One cash account per entity, numbered from the entity code (code 2 gives "900002"); its
    // opening is drawn unscaled, one draw per entity in model_.entities order.
    for (const Entity& e : model_.entities) {
        Account cash;
        cash.conta = QStringLiteral("90000%1").arg(e.code);
        cash.entity = e.code;
        cash.banco = QStringLiteral("000");
        cash.agencia = QStringLiteral("0");
        cash.recur = QStringLiteral("CAIXA GERAL");
        cash.balco = QStringLiteral("311101");
        cash.balcoTce = QStringLiteral("111110100");
        cash.details = {link("001", "001")};
        cash.opening = model_.between(500, 3000) * kReal;
        cash.cash = true;
        model_.accounts.push_back(cash);
    }
}

// Clears each account's late items, so the next monthEnd reports only those gathered after this
// call.
void DemoBanks::openMonth()
{
    for (Account& a : model_.accounts) {
        a.lateCheques.clear();
        a.lateDeposit = 0;
    }
}

void DemoBanks::monthEnd(int m)
{
    const QDate last = model_.monthEndDate(m);
    const QDate nextMonth = last.addDays(1);
    auto& pendencias = model_.table(QStringLiteral("DESCON_PENDENCIA"));
    for (Account& a : model_.accounts) {
        // Accounts opened in a later month get neither pending items nor a statement row yet.
        if (a.month > m)
            continue;
        // The statement starts from the book balance, and each pending item moves it the way the
        // bank sees it: book 100000, a late cheque of 3000, a late deposit of 2000 and a fee of
        // 1500 give 100000 + 3000 - 2000 - 1500 = 99500.
        qint64 statement = model_.balance(a, m);
        // Cash accounts get no pending items, so their statement equals the book balance.
        if (!a.cash) {
            // Cheques written at the end of the month reach the bank in the next one.
            for (const Account::Cheque& ch : a.lateCheques) {
                // Ids come from one counter in the model, so they stay unique across accounts and
                // months; the cheque's DTBAIXA is nextMonth plus two days.
                pendencias.insert({++model_.pendenciaId, a.conta, 2, QStringLiteral("CHEQUE NÃO COMPENSADO"), ch.date,
                                   ch.number, DemoTable::money(ch.value), DemoTable::money(0), nextMonth.addDays(2)});
                statement += ch.value;
            }
            if (a.lateDeposit > 0) {
                pendencias.insert({++model_.pendenciaId, a.conta, 1,
                                   QStringLiteral("DEPÓSITO NÃO CREDITADO PELO BANCO"), a.lateDepositDate, QVariant(),
                                   DemoTable::money(0), DemoTable::money(a.lateDeposit), nextMonth.addDays(1)});
                statement -= a.lateDeposit;
            }
            // The fee is drawn as it stands, without kReal or scale, and is dated the day before
            // last.
            const qint64 fee = model_.between(1000, 4500);
            pendencias.insert({++model_.pendenciaId, a.conta, 3, QStringLiteral("TARIFA BANCÁRIA NÃO CONTABILIZADA"),
                               last.addDays(-1), QVariant(), DemoTable::money(fee), DemoTable::money(0),
                               nextMonth.addDays(9)});
            statement -= fee;
            // In even months, accounts with more than one detail also get a bank credit with no
            // description.
            if (m % 2 == 0 && a.details.size() > 1) {
                const qint64 credit = model_.between(50, 500) * kReal;
                pendencias.insert({++model_.pendenciaId, a.conta, 4, QString(), last.addDays(-2), QVariant(),
                                   DemoTable::money(0), DemoTable::money(credit), nextMonth.addDays(4)});
                statement += credit;
            }
        }
        model_.table(QStringLiteral("DESCON_EXTRATO")).insert({a.conta, last, DemoTable::money(statement)});
    }
}

void DemoBanks::finish()
{
    const QDate jan1(model_.year, 1, 1);
    const auto firstOfMonth = [this](int m) { return QDate(model_.year, m, 1); };

    // Bank accounts, their details and opening balances.
    for (size_t i = 0; i < model_.accounts.size(); ++i) {
        const Account& a = model_.accounts[i];
        // DT_INSERIR and DTLAN both get the first day of the opening month; DESCON's resource link
        // comes from the first detail, and DESCON_DETALHE numbers details from 1.
        const QDate opened = firstOfMonth(a.month);
        model_.table(QStringLiteral("DESCON"))
            .insert({a.conta, a.banco, a.agencia, a.recur, a.entity, a.balco, QVariant(),
                     a.closed.isValid() ? QVariant(a.closed) : QVariant(), a.balcoTce, opened, opened,
                     DemoTable::money(a.opening), a.details.front().first, a.details.front().second});
        for (size_t d = 0; d < a.details.size(); ++d) {
            model_.table(QStringLiteral("DESCON_DETALHE"))
                .insert({a.conta, static_cast<int>(d) + 1, a.balcoTce, a.details[d].first, a.details[d].second});
        }
        // Only positive openings are posted; accountDocument takes the account's index in
        // model_.accounts, so that order matters.
        if (a.opening > 0) {
            DemoJournal::Entry entry{a.entity, 1, jan1, QStringLiteral("0.0.3"), false, QStringLiteral("SDI%1").arg(a.conta),
                                     QStringLiteral("SALDO INICIAL DA CONTA %1").arg(a.conta)};
            model_.journal.post(entry, model_.accountDocument(a.entity, static_cast<int>(i)),
                                {{a.cash ? "111110100" : "111110200", "237120100", a.opening}});
        }
    }

    // A reserve account of the fund, opened for an agreement still to be signed: no
    // movement, no balance, and not yet given the month from which SAGRES receives it
    // (no DT_INSERIR), as the current-account configuration window shows it.
    const QString reserva = QStringLiteral("300027");
    // Written straight to the tables and not added to model_.accounts, so monthEnd gives it no
    // statement and no opening entry is posted.
    model_.table(QStringLiteral("DESCON"))
        .insert({reserva, QStringLiteral("001"), QStringLiteral("12343"), QStringLiteral("SAUDE - RESERVA"), kFund,
                 QStringLiteral("311201"), QVariant(), QVariant(), QStringLiteral("111110200"), QVariant(), jan1,
                 DemoTable::money(0), QStringLiteral("003"), QStringLiteral("001")});
    model_.table(QStringLiteral("DESCON_DETALHE"))
        .insert({reserva, 1, QStringLiteral("111110200"), QStringLiteral("003"), QStringLiteral("001")});
}
