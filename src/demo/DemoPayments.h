#pragma once

#include "DemoFamily.h"

#include <QDate>
#include <QString>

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
    void rateio(int c, int ordpg, int item, int numsub, const QString& cheque, qint64 value, const QDate& date,
                qint64 desco = 0);

private:
    struct Withholding { int revenue; qint64 amount; };

    void pay(int c, int numsub, const QDate& date, qint64 gross, bool mayReverse);
    void reversePayment(int c, int numsub, int ordpg, const QDate& date, const QString& cheque, qint64 value);
    std::vector<Withholding> withholdings(const demo::Commitment& c, qint64 gross) const;

    DemoRevenue& revenue_;
};
