#pragma once

#include "DemoJournal.h"
#include "DemoTable.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace db {
class Transaction;
}

// Fills an empty VORA database with one fiscal year of a small municipality: a city hall,
// its chamber and its health fund, with budget, plan, commitments and their liquidations,
// payments, reversals and withholdings, revenue with deductions, bank accounts with their
// reconciliation, transfers between the entities, prior-year payables, and the accounting
// journal that agrees with all of it.
//
// The data depend only on the year, the scale and the error flag: the random generator
// has a fixed seed and nothing reads the clock. Scale N multiplies the number of
// commitments, suppliers and revenue postings by N.
class DemoMunicipality {
public:
    static constexpr int kCityHall = 1;
    static constexpr int kChamber = 2;
    static constexpr int kFund = 3;

    DemoMunicipality(db::Transaction& transaction, int year, int scale, bool withErrors);
    ~DemoMunicipality();
    DemoMunicipality(const DemoMunicipality&) = delete;
    DemoMunicipality& operator=(const DemoMunicipality&) = delete;

    // Writes every row; the caller commits.
    void build();

private:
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
    struct Withholding { int revenue; qint64 amount; };

    using Row = QVariantList;
    DemoTable& table(const QString& name);
    void openTables();

    // random data
    int between(int low, int high);
    bool chance(int percent);
    qint64 amountBetween(qint64 low, qint64 high);
    QString cnpj();
    QString cpf();
    static QString digits(const QString& text);

    // structure
    void writeSettings();
    void defineEntities();
    void defineStructure();
    void defineAccounts();
    void defineRevenue();
    void createSuppliers();
    int addSupplier(const QString& nome, const QString& insmf);
    int addSheet(int entity, int unit, int action, const QString& element, const QString& vingrupo,
                 const QString& vincodigo, int month);
    int addExtraSheet(int entity, const QString& balco, const QString& codTce, int item, const QString& rproc);
    int accountFor(int entity, const QString& vingrupo, const QString& vincodigo, int* contad) const;

    // the year
    void priorYear();
    void month(int m);
    void registries(int m);
    void decrees(int m);
    void commitments(int m);
    void commit(int sheet, int m, bool faulty);
    void extraPayments(int m);
    void transfersAndRevenue(int m);
    void monthEnd(int m);
    void finish();

    // events
    void schedule(const QDate& date, std::function<void()> event);
    void liquidate(int c, const QDate& date, qint64 amount);
    void pay(int c, int numsub, const QDate& date, qint64 gross, bool mayReverse);
    void reversePayment(int c, int numsub, int ordpg, const QDate& date, const QString& cheque, qint64 value);
    void payPriorYear(int c, const QDate& date, qint64 gross, bool withholding, bool reverse);
    void cancelPriorYear(int c, const QDate& date, qint64 value);
    int paymentOrder(const QDate& date);
    void rateio(int c, int ordpg, int item, int numsub, const QString& cheque, qint64 value, const QDate& date,
                qint64 desco = 0);
    void collect(int revenue, int account, const QDate& date, qint64 value, int pkemp = 0, int numsub = 0,
                 int deducts = -1);
    int insertCommitment(const Commitment& c, int pkempa, const QString& nempg, const QDate& date, qint64 value,
                         const QDate& dtliq, const QString& produ, int codobra, int numlic);
    std::vector<Withholding> withholdings(const Commitment& c, qint64 gross) const;

    // journal
    DemoJournal::Document document(const Commitment& c) const;
    DemoJournal::Document sheetDocument(const Sheet& s) const;
    DemoJournal::Document revenueDocument(const Revenue& r, int account) const;
    DemoJournal::Document accountDocument(int entity, int account) const;
    void decreeLine(int decreto, const QDate& date, int nlanc, int sheet, int ie, qint64 value);

    QString cfpro(const Sheet& s) const;
    qint64 balance(const Account& a, int m) const;
    QDate monthEndDate(int m) const;
    QString folhaCode(int m) const;

    db::Transaction& tr_;
    int year_;
    int scale_;
    bool withErrors_;
    std::mt19937 rng_;
    std::map<QString, std::unique_ptr<DemoTable>> tables_;
    std::unique_ptr<DemoJournal> journal_;

    std::vector<Entity> entities_;   // index = code - 1
    std::vector<Unit> units_;
    std::vector<Program> programs_;
    std::vector<Action> actions_;
    std::vector<Sheet> sheets_;
    std::vector<Account> accounts_;
    std::vector<Revenue> revenues_;
    std::vector<Supplier> suppliers_;
    std::vector<Nature> natures_;
    std::vector<Commitment> commitments_;
    std::vector<int> companies_, persons_, builders_, computerShops_;
    int noDocumentSupplier_ = -1;
    int rppsSupplier_ = -1, inssSupplier_ = -1;
    std::vector<int> bids_;          // NLICITACAO by month (index 1..12)
    std::vector<int> works_;         // CADOBRA.SEQUENCIAL
    std::array<std::vector<std::function<void()>>, 13> events_;
    std::array<bool, 13> forcedLiquidationReversal_{};
    std::array<bool, 13> forcedPaymentReversal_{};
    std::array<bool, 13> forcedCommitmentReversal_{};
    std::array<bool, 13> folhaCoded_{};
    struct SpecialCredit { int decreto; QDate date; std::vector<int> sheets; int donor; };
    std::vector<SpecialCredit> specialCredits_;

    int pkemp_ = 0;
    int ordpg_ = 0;
    int rateioId_ = 0;
    int pendenciaId_ = 0;
    int decreto_ = 0;
    int nota_ = 1000;
    int asset_ = 0;
    int transferSeq_ = 0;
    int receitSeq_ = 0;
};
