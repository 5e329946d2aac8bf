#pragma once

#include "DemoJournal.h"
#include "DemoTable.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace db {
class Transaction;
}

// What the families of the demo municipality know of each other: the records they
// define, in the order they define them, and the small helpers they all use.
namespace demo {

constexpr int kCityHall = 1;
constexpr int kChamber = 2;
constexpr int kFund = 3;

constexpr qint64 kReal = 100;   // amounts are kept in cents

QVariant orNull(const QString& text);
QString pad(qint64 number, int width);
// Percentage of an amount, rounded to the cent.
qint64 percentOf(qint64 amount, int percentTimesTen);

extern const char* const kFirstNames[16];
extern const char* const kSurnames[16];

struct Entity {
    int code = 0;
    QString nome;
    int tipo = 0;
    int codaudesp = 0;
    QString cnpj;
    QString adminCodlo;        // unit of its extra-budget sheets
    int nempg = 0;             // last commitment number of the year
    int rpNempg = 0;           // last number of its prior-year commitments
    int payrollSupplier = -1;
    int inssPaymentSheet = -1, cautionPaymentSheet = -1, rpOpenSheet = -1, rpProcessedSheet = -1;
    int irrf = -1, iss = -1, rpps = -1, inss = -1, remuneration = -1, caution = -1;   // revenue sheets
};
struct Unit {
    QString poder, orgao, unidade, nome;
    int codaudesp = 0;
    int entity = 0;
    int month = 1;
    QString secretario, cpf, ato, codtce;
    QString codlo() const { return poder + orgao + unidade; }
};
struct Program {
    QString programa, nome;
    int objMilenio = 0;
    int month = 1;
    QString objetivos;
};
struct Action {
    QString projativ, nome;
    QChar tipo;
    QString programa, funcao, subfuncao;
    int unit = 0;
    int month = 1;
    QString indicador, medida;
};
struct Sheet {
    int ficha = 0;
    int entity = 0;
    int unit = -1;
    int action = -1;           // -1: extra-budget sheet
    QString element;           // c.g.mm.ee
    QString vingrupo, vincodigo;
    int month = 1;
    // extra-budget sheets
    QString balco, codTce, rproc;
    int item = 0;
    // amounts
    qint64 committed = 0;
    qint64 reduced = 0;        // reductions and annulments by decree
    qint64 dotac = 0;
};
struct Account {
    QString conta;
    int entity = 0;
    QString banco, agencia, recur, balco, balcoTce;
    std::vector<std::pair<QString, QString>> details;   // linkage per CONTAD (1, 2, ...)
    int month = 1;
    qint64 opening = 0;
    bool cash = false;
    std::array<qint64, 13> flow{};       // movements per month
    std::array<qint64, 13> inssWithheld{};
    int cheque = 850000;
    struct Cheque { QString number; QDate date; qint64 value; };
    std::vector<Cheque> lateCheques;     // of the current month
    qint64 lateDeposit = 0;              // deposited on the last day of the current month
    QDate lateDepositDate;
};
struct Revenue {
    int ficha = 0;
    int entity = 0;
    QString codre, nome, codTce, vpa;
    bool extra = false;
    int item = 0;
    QString balco;
    bool inss = false, irrf = false, prev = false;
    int deducts = -1;          // deduction sheet: the revenue it deducts from
    qint64 collected = 0;
};
struct Supplier {
    int codif = 0;
    QString insmf, nome;
};
struct Nature {
    QString catec, nome;
    int element = 0;
    qint64 minimum = 0, maximum = 0;   // cents
    const char* vpd = nullptr;
    const char* payable = nullptr;
};
struct Commitment {
    int pkemp = 0;
    int sheet = 0;             // prior-year commitments: their extra-budget sheet
    int origin = 0;            // budget sheet the classification comes from
    int entity = 0;
    QString nempg;
    QDate date;
    qint64 amount = 0;
    int nature = 0;
    int supplier = 0;
    int account = 0, contad = 1;
    int numsub = 0;
    bool priorYear = false;
};
struct SpecialCredit { int decreto; QDate date; std::vector<int> sheets; int donor; };

} // namespace demo

// The state the families share while the year is built: the seeded random generator,
// the prepared inserts, the journal, the records defined so far, the counters of keys
// and the events scheduled for later months. Vectors are indexed as the families
// reference each other (entities: code - 1).
struct DemoModel {
    DemoModel(db::Transaction& transaction, int year, int scale, bool withErrors);
    DemoModel(const DemoModel&) = delete;
    DemoModel& operator=(const DemoModel&) = delete;

    // tables
    void openTable(const char* name, const char* columns);   // columns separated by commas
    DemoTable& table(const QString& name);

    // random data
    int between(int low, int high);
    bool chance(int percent);
    qint64 amountBetween(qint64 low, qint64 high);
    QString cnpj();
    QString cpf();
    static QString digits(const QString& text);

    // the calendar: events run in the month of their date, after the month's own data
    void schedule(const QDate& date, std::function<void()> event);
    void runEvents(int m);
    QDate monthEndDate(int m) const;
    QString folhaCode(int m) const;

    // lookups
    int accountFor(int entity, const QString& vingrupo, const QString& vincodigo, int* contad) const;
    qint64 balance(const demo::Account& a, int m) const;
    QString cfpro(const demo::Sheet& s) const;

    // the documents journal entries belong to
    DemoJournal::Document document(const demo::Commitment& c) const;
    DemoJournal::Document sheetDocument(const demo::Sheet& s) const;
    DemoJournal::Document revenueDocument(const demo::Revenue& r, int account) const;
    DemoJournal::Document accountDocument(int entity, int account) const;

    db::Transaction& tr;
    const int year;
    const int scale;
    const bool withErrors;
    std::mt19937 rng;
    std::map<QString, std::unique_ptr<DemoTable>> tables;
    DemoJournal journal;

    std::vector<demo::Entity> entities;   // index = code - 1
    std::vector<demo::Unit> units;
    std::vector<demo::Program> programs;
    std::vector<demo::Action> actions;
    std::vector<demo::Sheet> sheets;
    std::vector<demo::Account> accounts;
    std::vector<demo::Revenue> revenues;
    std::vector<demo::Supplier> suppliers;
    std::vector<demo::Nature> natures;
    std::vector<demo::Commitment> commitments;
    std::vector<int> companies, persons, builders, computerShops;
    int noDocumentSupplier = -1;
    int rppsSupplier = -1, inssSupplier = -1;
    std::vector<int> bids;          // NLICITACAO by month (index 1..12)
    std::vector<int> works;         // CADOBRA.SEQUENCIAL
    std::array<std::vector<std::function<void()>>, 13> events;
    std::array<bool, 13> forcedLiquidationReversal{};
    std::array<bool, 13> forcedPaymentReversal{};
    std::array<bool, 13> forcedCommitmentReversal{};
    std::array<bool, 13> folhaCoded{};
    std::vector<demo::SpecialCredit> specialCredits;

    int pkemp = 0;
    int ordpg = 0;
    int rateioId = 0;
    int pendenciaId = 0;
    int decreto = 0;
    int nota = 1000;
    int asset = 0;
    int transferSeq = 0;
    int receitSeq = 0;
};
