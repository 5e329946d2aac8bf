/*
 * Builds the demo's revenue side: it defines the revenue fichas of each entity, collects revenue
 * into bank accounts month by month with matching journal entries, moves money between entities,
 * and at the end writes the revenue sheets, forecasts and FUNDEB deductions. collect is the single
 * path for every collection: it writes a RECEIT row, adds to the revenue's collected total and to
 * the account's monthly flow, and posts the entry. transfersAndRevenue sizes its amounts from each
 * account's month flow and balance, so its results depend on what was moved before it runs. finish
 * reads the collected totals, so it belongs after the last month; DemoBudget supplies the
 * extra-budget payment sheets.
 */
#include "DemoRevenue.h"

#include "DemoBudget.h"
#include "DemoModel.h"

#include <algorithm>
#include <map>

using namespace demo;

DemoRevenue::DemoRevenue(DemoModel& model, DemoBudget& budget)
    : DemoFamily(model), budget_(budget)
{
}

void DemoRevenue::openTables()
{
    // Values passed to insert follow these column lists in order; RECEIT, for instance, takes
    // ficha, PKEMP, NUMSUB, value, date, deducted ficha and account.
    model_.openTable("EXTRA", "EXTRA,EMPRESA,NOME,BALCO,BALCO_TCE,SALDOINICIAL");
    model_.openTable("TRANSFENTIDADE", "ENTIDADEORIGEM,ENTIDADEDESTINO,CONTAORIGEM,CONTADESTINO,VALOR,DTLAN");
    model_.openTable("RECTAB", "CODRE,NOMRE,TIPO,VALIDO,CODRE_ORIGEM");
    model_.openTable("RECDIS",
                     "FICHA,EMPRESA,CODRE,COD_TCE,EXP_TCE,EXTRA,BALCO,FICHA_EXTRA,INSS,IRRF,PREV,VINGRUPO,VINCODIGO,"
                     "ORCADA");
    model_.openTable("RECORC_DEDUCOES", "FICHA,CODRE_REF,CODRE,COD_TCE,VALOR");
    model_.openTable("RECEIT", "FICHA,PKEMP,NUMSUB,VAREC,DTLAN,FICHADEDUZ,CONTA");
}

void DemoRevenue::defineRevenue()
{
    // Appends a revenue whose FICHA is its index plus one and returns that index; callers keep the
    // index, never the ficha.
    const auto add = [this](int entity, const char* codre, const char* nome, const char* codTce, const char* vpa) {
        Revenue r;
        r.ficha = static_cast<int>(model_.revenues.size()) + 1;
        r.entity = entity;
        r.codre = QString::fromLatin1(codre);
        r.nome = QString::fromUtf8(nome);
        r.codTce = QString::fromLatin1(codTce);
        r.vpa = QString::fromLatin1(vpa);
        model_.revenues.push_back(r);
        return static_cast<int>(model_.revenues.size()) - 1;
    };
    // Extra-budget revenue has no VPA account; it is flagged extra and carries its EXTRA item and
    // local balance account.
    const auto extra = [this, &add](int entity, const char* codre, const char* nome, const char* codTce, int item,
                                    const char* balco) {
        const int index = add(entity, codre, nome, codTce, "");
        Revenue& r = model_.revenues[static_cast<size_t>(index)];
        r.extra = true;
        r.item = item;
        r.balco = QString::fromLatin1(balco);
        return index;
    };
    // Every entity gets the same five codes, which is why writeSettings writes each code to RECTAB
    // only once.
    for (Entity& e : model_.entities) {
        e.irrf = add(e.code, "1112.04.31.00", "IRRF SOBRE RENDIMENTOS DO TRABALHO", "1112043100", "411130500");
        model_.revenues[static_cast<size_t>(e.irrf)].irrf = true;
        e.iss = add(e.code, "1113.05.00.00", "IMPOSTO SOBRE SERVIÇOS", "1113050000", "411130503");
        e.rpps = add(e.code, "1210.29.01.00", "CONTRIBUIÇÃO DO SERVIDOR AO RPPS", "1210290100", "421110100");
        model_.revenues[static_cast<size_t>(e.rpps)].prev = true;
        e.remuneration = add(e.code, "1325.01.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", "1325010000", "445110100");
        e.inss = extra(e.code, "5001.01.00.00", "INSS RETIDO NA FONTE", "10000014", 1, "321401");
        model_.revenues[static_cast<size_t>(e.inss)].inss = true;
        // The payment sheets use items 1, 3 and 4, the same EXTRA items finish writes for each
        // entity.
        e.inssPaymentSheet = budget_.addExtraSheet(e.code, QStringLiteral("321401"), QStringLiteral("20000011"), 1,
                                                   QStringLiteral("N"));
        e.rpOpenSheet = budget_.addExtraSheet(e.code, QStringLiteral("321101"), QStringLiteral("20000010"), 3,
                                              QStringLiteral("N"));
        e.rpProcessedSheet = budget_.addExtraSheet(e.code, QStringLiteral("321102"), QStringLiteral("20000010"), 4,
                                                   QStringLiteral("S"));
    }
    Entity& city = model_.entities[kCityHall - 1];
    // Guarantees exist only for the city hall, as EXTRA item 2.
    city.caution = extra(kCityHall, "5002.01.00.00", "CAUÇÕES E GARANTIAS RECEBIDAS", "10000015", 2, "321501");
    // The error demo leaves the guarantees received without their SAGRES code: the
    // extra-budget revenue relationship file is then not produced.
    if (model_.withErrors)
        model_.revenues[static_cast<size_t>(city.caution)].codTce.clear();
    city.cautionPaymentSheet = budget_.addExtraSheet(kCityHall, QStringLiteral("321501"), QStringLiteral("20000012"), 2,
                                                     QStringLiteral("N"));
    add(kCityHall, "1112.02.00.00", "IMPOSTO PREDIAL E TERRITORIAL URBANO", "1112020000", "411210100");
    add(kCityHall, "1112.08.00.00", "IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS", "1112080000", "411210200");
    const int fpm = add(kCityHall, "1721.01.02.00", "COTA-PARTE DO FPM", "1721010200", "452110100");
    const int icms = add(kCityHall, "1722.01.01.00", "COTA-PARTE DO ICMS", "1722010100", "452110300");
    add(kCityHall, "1721.35.00.00", "TRANSFERÊNCIAS DO SALÁRIO-EDUCAÇÃO", "1721350000", "452110700");
    add(kCityHall, "1724.01.00.00", "TRANSFERÊNCIAS DO FUNDEB", "1724010000", "452110400");
    add(kCityHall, "1721.34.00.00", "TRANSFERÊNCIAS DO FNAS", "1721340000", "452110600");
    add(kCityHall, "2471.99.00.00", "OUTROS CONVÊNIOS DA UNIÃO", "2471990000", "452110800");
    // A deduction stores in deducts the index of the revenue it reduces; collect uses it to pick
    // the deduction posting and finish to write RECORC_DEDUCOES.
    const int dedFpm = add(kCityHall, "9510.17.21.01", "DEDUÇÃO DO FPM PARA O FUNDEB", "9721010200", "");
    model_.revenues[static_cast<size_t>(dedFpm)].deducts = fpm;
    const int dedIcms = add(kCityHall, "9510.17.22.01", "DEDUÇÃO DO ICMS PARA O FUNDEB", "9722010100", "");
    model_.revenues[static_cast<size_t>(dedIcms)].deducts = icms;
    add(kFund, "1721.33.00.00", "TRANSFERÊNCIAS DO SUS", "1721330000", "452110500");
    // Fichas with nothing collected whose codes the revenue relationship window corrects
    // when it opens: one stored with its dots, one without a code.
    add(kCityHall, "1919.99.00.00", "OUTRAS MULTAS E JUROS DE MORA", "1919.99.00", "");
    add(kCityHall, "1990.99.00.00", "OUTRAS RECEITAS CORRENTES", "", "");
}

void DemoRevenue::writeSettings()
{
    QStringList codes;
    // The per-entity revenues repeat their codes, so only the first revenue with a code reaches
    // RECTAB, with its name cut to 60 characters.
    for (const Revenue& r : model_.revenues) {
        if (codes.contains(r.codre))
            continue;
        codes << r.codre;
        model_.table(QStringLiteral("RECTAB"))
            .insert({r.codre, r.nome.left(60), QStringLiteral("A"), QStringLiteral("S"), r.codTce});
    }
}

void DemoRevenue::collect(int revenue, int account, const QDate& date, qint64 value, int pkemp, int numsub,
                          int deducts)
{
    // revenue and account are indexes into the model's vectors, not fichas or bank codes.
    Revenue& r = model_.revenues[static_cast<size_t>(revenue)];
    Account& a = model_.accounts[static_cast<size_t>(account)];
    // PKEMP and NUMSUB are written as null unless positive, and the deducted ficha only when
    // deducts is a valid index.
    model_.table(QStringLiteral("RECEIT"))
        .insert({r.ficha, pkemp > 0 ? QVariant(pkemp) : QVariant(), numsub > 0 ? QVariant(numsub) : QVariant(),
                 DemoTable::money(value), date,
                 deducts >= 0 ? QVariant(model_.revenues[static_cast<size_t>(deducts)].ficha) : QVariant(), a.conta});
    r.collected += value;
    // The flow is kept per month of the collection date; INSS withholdings are also tracked apart
    // by month.
    a.flow[static_cast<size_t>(date.month())] += value;
    if (r.inss)
        a.inssWithheld[static_cast<size_t>(date.month())] += value;

    // One sequence is shared by all collections, so each entry gets a distinct REC key.
    const QString key = QStringLiteral("REC%1").arg(++model_.receitSeq);
    const DemoJournal::Document doc = model_.revenueDocument(r, account);
    // Three kinds of posting: extra-budget revenue credits the INSS or the guarantees account; a
    // deduction moves the forecast control and books the bank against 351300000; budget revenue
    // credits its own VPA account.
    if (r.extra) {
        DemoJournal::Entry entry{r.entity, 7, date, QStringLiteral("1.2.2"), false, key,
                                 QStringLiteral("RECEITA EXTRAORÇAMENTÁRIA - %1").arg(r.nome)};
        model_.journal.post(entry, doc, {{"111110200", r.inss ? "218810101" : "218810400", value}});
    } else if (deducts >= 0) {
        DemoJournal::Entry entry{r.entity, 7, date, QStringLiteral("1.1.3"), false, key,
                                 QStringLiteral("DEDUÇÃO DA RECEITA - %1").arg(r.nome)};
        model_.journal.post(entry, doc, {{"621100000", "621300000", value}, {"111110200", "351300000", value}});
    } else {
        const QByteArray vpa = r.vpa.toLatin1();
        DemoJournal::Entry entry{r.entity, 7, date, pkemp > 0 ? QStringLiteral("1.2.1") : QStringLiteral("1.1.1"), false,
                                 key, QStringLiteral("ARRECADAÇÃO DE %1").arg(r.nome)};
        // A collection with a positive pkemp uses event 1.2.1 and leaves out the third pair posted
        // for ordinary collections.
        if (pkemp > 0) {
            model_.journal.post(entry, doc, {{"111110200", vpa.constData(), value}, {"621100000", "621200000", value}});
        } else {
            model_.journal.post(entry, doc, {{"111110200", vpa.constData(), value}, {"621100000", "621200000", value},
                                             {"721110000", "821110100", value}});
        }
    }
}

void DemoRevenue::transfersAndRevenue(int m)
{
    const QDate last = model_.monthEndDate(m);
    // Linear search by entity and code; returns the first match, or -1 when there is none.
    const auto revenueOf = [this](int entity, const char* codre) {
        for (size_t i = 0; i < model_.revenues.size(); ++i) {
            if (model_.revenues[i].entity == entity && model_.revenues[i].codre == QLatin1String(codre))
                return static_cast<int>(i);
        }
        return -1;
    };
    // What an account needs to end the month with a comfortable balance.
    const auto needed = [this, m](int account, qint64 base) {
        const Account& a = model_.accounts[static_cast<size_t>(account)];
        const qint64 target = std::max<qint64>(20000 * kReal * model_.scale, -a.flow[static_cast<size_t>(m)] / 5);
        return std::max<qint64>(0, target - model_.balance(a, m)) + base;
    };
    // Rounds to a multiple of 100 * kReal, upward unless the remainder is below one kReal: 150 *
    // kReal gives 200 * kReal, 100 * kReal stays.
    const auto round = [](qint64 cents) { return (cents + 99 * kReal) / (100 * kReal) * (100 * kReal); };
    // Writes one TRANSFENTIDADE row, moves the value between the two flows in the date's month,
    // and posts a granted entry for the source entity and a received one for the target under one
    // TRF key; a negative value turns every effect around.
    const auto transfer = [this](int from, int to, const QDate& date, qint64 value) {
        Account& a = model_.accounts[static_cast<size_t>(from)];
        Account& b = model_.accounts[static_cast<size_t>(to)];
        model_.table(QStringLiteral("TRANSFENTIDADE"))
            .insert({a.entity, b.entity, a.conta, b.conta, DemoTable::money(value), date});
        a.flow[static_cast<size_t>(date.month())] -= value;
        b.flow[static_cast<size_t>(date.month())] += value;
        const int seq = ++model_.transferSeq;
        DemoJournal::Entry out{a.entity, 8, date, QStringLiteral("5.1.1"), false, QStringLiteral("TRF%1").arg(seq),
                               QStringLiteral("TRANSFERÊNCIA FINANCEIRA CONCEDIDA À %1").arg(model_.entities[static_cast<size_t>(b.entity - 1)].nome)};
        model_.journal.post(out, model_.accountDocument(a.entity, from), {{"351200000", "111110200", value}});
        DemoJournal::Entry in{b.entity, 8, date, QStringLiteral("5.1.2"), false, QStringLiteral("TRF%1").arg(seq),
                              QStringLiteral("TRANSFERÊNCIA FINANCEIRA RECEBIDA DA %1").arg(model_.entities[static_cast<size_t>(a.entity - 1)].nome)};
        model_.journal.post(in, model_.accountDocument(b.entity, to), {{"111110200", "451200000", value}});
    };
    const int main = model_.accountFor(kCityHall, QStringLiteral("001"), QStringLiteral("001"), nullptr);
    const int education = model_.accountFor(kCityHall, QStringLiteral("002"), QStringLiteral("001"), nullptr);
    const int social = model_.accountFor(kCityHall, QStringLiteral("004"), QStringLiteral("001"), nullptr);
    const int agreement = model_.accountFor(kCityHall, QStringLiteral("005"), QStringLiteral("001"), nullptr);
    const int chamber = model_.accountFor(kChamber, QStringLiteral("001"), QStringLiteral("001"), nullptr);
    const int health = model_.accountFor(kFund, QStringLiteral("003"), QStringLiteral("001"), nullptr);

    // Interest on every bank account, on the last day.
    for (size_t i = 0; i < model_.accounts.size(); ++i) {
        const Account& a = model_.accounts[i];
        // Cash accounts earn nothing, and accounts whose month field is later than m are skipped.
        if (a.cash || a.month > m)
            continue;
        collect(model_.entities[static_cast<size_t>(a.entity - 1)].remuneration, static_cast<int>(i), last,
                model_.between(50, 900) * kReal * model_.scale);
    }

    // The fund: SUS transfers, then the city hall's share; the chamber: its monthly quota.
    const qint64 healthSpent
        = std::max<qint64>(0, -model_.accounts[static_cast<size_t>(health)].flow[static_cast<size_t>(m)]);
    collect(revenueOf(kFund, "1721.33.00.00"), health, QDate(model_.year, m, 15),
            round(healthSpent * model_.between(40, 60) / 100 + 20000 * kReal * model_.scale));
    transfer(main, health, QDate(model_.year, m, 20), round(needed(health, 10000 * kReal * model_.scale)));
    // The two transfers net to zero but leave two rows and two pairs of entries.
    if (m == 7) {   // part of a transfer sent back by the bank and corrected
        const qint64 value = 5000 * kReal * model_.scale;
        transfer(main, health, QDate(model_.year, 7, 21), value);
        transfer(main, health, QDate(model_.year, 7, 28), -value);
    }
    transfer(main, chamber, QDate(model_.year, m, 20), round(needed(chamber, 15000 * kReal * model_.scale)));
    if (m == 3)   // the chamber gives back some of its quota paid twice in February
        transfer(chamber, main, QDate(model_.year, 3, 28), 2500 * kReal * model_.scale);
    if (m == 12) {   // the chamber returns what is left of its quota
        // Thirty percent of the chamber's month-end balance, floored to a multiple of 100 * kReal;
        // nothing moves unless that is positive.
        const qint64 left = model_.balance(model_.accounts[static_cast<size_t>(chamber)], 12) * 3 / 10 / (100 * kReal)
            * (100 * kReal);
        if (left > 0)
            transfer(chamber, main, QDate(model_.year, 12, 30), left);
    }

    // City hall accounts tied to a purpose.
    const qint64 schools = needed(education, 30000 * kReal * model_.scale);
    const int fundeb = revenueOf(kCityHall, "1724.01.00.00");
    // FUNDEB brings 85% of the need in three equal quotas and salary-education the remainder, so
    // the four add up exactly: schools 1000 gives 283 three times and 151.
    const qint64 fundebPart = schools * 85 / 100 / 3;
    collect(fundeb, education, QDate(model_.year, m, 10), fundebPart);
    collect(fundeb, education, QDate(model_.year, m, 20), fundebPart);
    collect(fundeb, education, last, fundebPart);
    collect(revenueOf(kCityHall, "1721.35.00.00"), education, QDate(model_.year, m, 15), schools - 3 * fundebPart);
    collect(revenueOf(kCityHall, "1721.34.00.00"), social, QDate(model_.year, m, 12),
            needed(social, 8000 * kReal * model_.scale));
    // The agreement account is funded only from its month on, with an extra base of 200000 * kReal
    // * scale in May.
    if (m >= model_.accounts[static_cast<size_t>(agreement)].month) {
        const qint64 value = needed(agreement, m == 5 ? 200000 * kReal * model_.scale : 0);
        if (value > 0)
            collect(revenueOf(kCityHall, "2471.99.00.00"), agreement, QDate(model_.year, m, 5), round(value));
    }

    // Own taxes, then the shared taxes with their deductions for FUNDEB.
    const qint64 need = needed(main, 50000 * kReal * model_.scale);
    // IPTU takes 5 to 15 percent of the need in the first four months and 1 to 3 percent
    // afterwards.
    const qint64 iptu = need * (m <= 4 ? model_.between(5, 15) : model_.between(1, 3)) / 100;
    const qint64 itbi = need * model_.between(1, 3) / 100;
    const qint64 iss = need * model_.between(2, 5) / 100;
    collect(revenueOf(kCityHall, "1112.02.00.00"), main, QDate(model_.year, m, 7), iptu);
    collect(revenueOf(kCityHall, "1112.08.00.00"), main, QDate(model_.year, m, 14), itbi);
    collect(revenueOf(kCityHall, "1113.05.00.00"), main, QDate(model_.year, m, 18), iss);
    // Shared taxes cover what own taxes leave, with a floor, raised by a quarter; FPM takes 70% of
    // that in three quotas and ICMS 30% in four, so gross 1200 gives FPM quotas of 280 and ICMS
    // quotas of 90.
    const qint64 gross = std::max<qint64>(need - iptu - itbi - iss, 100000 * kReal * model_.scale) * 5 / 4;
    const int fpm = revenueOf(kCityHall, "1721.01.02.00");
    const int icms = revenueOf(kCityHall, "1722.01.01.00");
    const int dedFpm = revenueOf(kCityHall, "9510.17.21.01");
    const int dedIcms = revenueOf(kCityHall, "9510.17.22.01");
    const qint64 fpmPart = gross * 7 / 10 / 3;
    const qint64 icmsPart = gross * 3 / 10 / 4;
    // Day 0 stands for the month's last day.
    for (const int day : {10, 20, 0}) {
        const QDate when = day ? QDate(model_.year, m, day) : last;
        collect(fpm, main, when, fpmPart);
        // Each quota is followed by its deduction, collected as a negative value linked to the
        // quota's revenue.
        collect(dedFpm, main, when, -percentOf(fpmPart, 200), 0, 0, fpm);
    }
    for (const int day : {5, 12, 19, 26}) {
        const QDate when(model_.year, m, day);
        collect(icms, main, when, icmsPart);
        collect(dedIcms, main, when, -percentOf(icmsPart, 200), 0, 0, icms);
    }
    // The last quota of the month reaches the bank only in the next one, when the
    // balance without it stays comfortable.
    Account& a = model_.accounts[static_cast<size_t>(main)];
    // lateDeposit is set only when the balance without the last FPM quota, net of its deduction,
    // stays at or above 50000 * kReal * scale; this code never clears it otherwise.
    const qint64 lastQuota = fpmPart - percentOf(fpmPart, 200);
    if (model_.balance(a, m) - lastQuota >= 50000 * kReal * model_.scale) {
        a.lateDeposit = lastQuota;
        a.lateDepositDate = last;
    }
}

void DemoRevenue::finish()
{
    const QDate jan1(model_.year, 1, 1);

    // Extra-budget items and revenue sheets; the forecast is close to what was collected.
    // The payables items open the year owing the prior-year commitments, so that their
    // ledger (RAZAO_EXTRA) runs down from that balance instead of below zero.
    std::map<std::pair<int, int>, qint64> opening;
    // Opening balances add up the prior-year commitments per EXTRA item of their sheet and per
    // entity.
    for (const Commitment& c : model_.commitments) {
        if (c.priorYear)
            opening[{model_.sheets[static_cast<size_t>(c.sheet)].item, c.entity}] += c.amount;
    }
    std::vector<std::pair<int, int>> items;
    // Each item and entity pair is written once; a pair with no prior-year commitment reads zero
    // from the map.
    const auto item = [this, &items, &opening](int number, int entity, const char* nome, const char* balco,
                                               const char* balcoTce) {
        if (std::find(items.begin(), items.end(), std::pair(number, entity)) != items.end())
            return;
        items.emplace_back(number, entity);
        model_.table(QStringLiteral("EXTRA")).insert({number, entity, QString::fromLatin1(nome), QString::fromLatin1(balco),
                                                      QString::fromLatin1(balcoTce),
                                                      DemoTable::money(opening[{number, entity}])});
    };
    for (const Entity& e : model_.entities) {
        item(1, e.code, "INSS RETIDO", "321401", "218810101");
        item(3, e.code, "RESTOS A PAGAR NAO PROCESSADOS", "321101", "631100000");
        item(4, e.code, "RESTOS A PAGAR PROCESSADOS", "321102", "632100000");
    }
    item(2, kCityHall, "CAUCOES E GARANTIAS", "321501", "218810400");
    for (Revenue& r : model_.revenues) {
        qint64 orcada = 0;
        // The forecast is 90 to 110 percent of what was collected, floored to a multiple of 100 *
        // kReal; extra revenues and deductions keep zero.
        if (!r.extra && r.deducts < 0)
            orcada = (r.collected * model_.between(90, 110) / 100 / (100 * kReal)) * (100 * kReal);
        int account = model_.accountFor(r.entity, QStringLiteral("001"), QStringLiteral("001"), nullptr);
        // The account follows the code: FUNDEB and salary-education go to 002, FNAS to 004,
        // agreements to 005, the fund's other revenues to 003, and the rest to 001.
        if (r.codre.startsWith(QStringLiteral("1724")) || r.codre.startsWith(QStringLiteral("1721.35")))
            account = model_.accountFor(r.entity, QStringLiteral("002"), QStringLiteral("001"), nullptr);
        else if (r.codre.startsWith(QStringLiteral("1721.34")))
            account = model_.accountFor(r.entity, QStringLiteral("004"), QStringLiteral("001"), nullptr);
        else if (r.codre.startsWith(QStringLiteral("2471")))
            account = model_.accountFor(r.entity, QStringLiteral("005"), QStringLiteral("001"), nullptr);
        else if (r.entity == kFund)
            account = model_.accountFor(r.entity, QStringLiteral("003"), QStringLiteral("002"), nullptr);
        const Account& a = model_.accounts[static_cast<size_t>(account)];
        // VINGRUPO and VINCODIGO come from the chosen account's first detail, so that account
        // needs at least one; ORCADA is null for extra-budget revenue.
        model_.table(QStringLiteral("RECDIS"))
            .insert({r.ficha, r.entity, r.codre, orNull(r.codTce), r.extra ? QVariant(QStringLiteral("S")) : QVariant(),
                     r.extra ? QStringLiteral("S") : QStringLiteral("N"), orNull(r.balco),
                     r.item > 0 ? QVariant(r.item) : QVariant(), r.inss ? QStringLiteral("S") : QStringLiteral("N"),
                     r.irrf ? QStringLiteral("S") : QStringLiteral("N"),
                     r.prev ? QStringLiteral("S") : QStringLiteral("N"), a.details.front().first,
                     a.details.front().second, r.extra ? QVariant() : QVariant(DemoTable::money(orcada))});
        // Only a positive forecast is posted, so a revenue with nothing collected gets no forecast
        // entry.
        if (orcada > 0) {
            DemoJournal::Entry entry{r.entity, 1, jan1, QStringLiteral("0.0.2"), false, QStringLiteral("PRV%1").arg(r.ficha),
                                     QStringLiteral("PREVISÃO INICIAL DA RECEITA %1").arg(r.codre)};
            model_.journal.post(entry, model_.revenueDocument(r, account), {{"521100000", "621100000", orcada}});
        }
    }
    for (const Revenue& r : model_.revenues) {
        if (r.deducts < 0)
            continue;
        const Revenue& from = model_.revenues[static_cast<size_t>(r.deducts)];
        // One row per deduction, keyed by the deducted revenue's ficha with 9510. before its code;
        // the value applies percentOf with 200 to what that revenue collected, floored to a
        // multiple of 100 * kReal.
        model_.table(QStringLiteral("RECORC_DEDUCOES"))
            .insert({from.ficha, QStringLiteral("9510.") + from.codre, from.codre, r.codTce,
                     DemoTable::money(percentOf(from.collected, 200) / (100 * kReal) * (100 * kReal))});
    }
}
