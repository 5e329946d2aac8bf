#pragma once

#include "DemoFamily.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace demo {
struct Commitment;
}
class DemoRevenue;

// Liquidations and payments: liquidations (DESSUB) with their invoices (NOTA) and the
// equipment they add to the assets, payment orders (ORDPAG) split by cheque
// (RATEIO_PAGAMENTO), the withholdings collected as revenue, reversals, and the
// payments of prior-year payables.
class DemoPayments : public DemoFamily {
public:
    DemoPayments(DemoModel& model, DemoRevenue& revenue);

    void openTables() override;
    void liquidate(int c, const QDate& date, qint64 amount);
    void payPriorYear(int c, const QDate& date, qint64 gross, bool withholding, bool reverse);
    int paymentOrder(const QDate& date);
    // Paid from the commitment's own account, or from `account` (its first detail).
    void rateio(int c, int ordpg, int item, int numsub, const QString& cheque, qint64 value, const QDate& date,
                qint64 desco = 0, int account = -1);

private:
    struct Withholding { int revenue; qint64 amount; };

    void pay(int c, int numsub, const QDate& date, qint64 gross, bool mayReverse);
    void reversePayment(int c, int numsub, int ordpg, const QDate& date, const QString& cheque, qint64 value);
    std::vector<Withholding> withholdings(const demo::Commitment& c, qint64 gross) const;
    // The entity's cash account when the commitment is paid from ordinary resources, else -1.
    int cashAccountFor(const demo::Commitment& c) const;

    DemoRevenue& revenue_;
    // With errors: per month, one city-hall invoice without series and one city-hall
    // payroll without its grouping code (the liquidation file's checks).
    std::array<bool, 13> seriesOmitted_{};
    std::array<bool, 13> folhaOmitted_{};
};
