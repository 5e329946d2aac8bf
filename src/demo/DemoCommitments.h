#pragma once

#include "DemoFamily.h"

#include <QDate>
#include <QString>

namespace demo {
struct Commitment;
}
class DemoPayments;
class DemoRevenue;

// Commitments (DESPES): each month's commitments of the budget sheets and their
// annulments, the prior-year payables and their cancellations, and the extra-budget
// commitments paid at once (the INSS withheld, guarantees returned). What happens to a
// commitment later is put on the calendar and done by DemoPayments.
class DemoCommitments : public DemoFamily {
public:
    DemoCommitments(DemoModel& model, DemoPayments& payments, DemoRevenue& revenue);

    void openTables() override;
    void priorYear();
    void month(int m);
    void extraPayments(int m);

private:
    void commit(int sheet, int m, bool faulty);
    void cancelPriorYear(int c, const QDate& date, qint64 value);
    int insertCommitment(const demo::Commitment& c, int pkempa, const QString& nempg, const QDate& date, qint64 value,
                         const QDate& dtliq, const QString& produ, int codobra, int numlic);

    DemoPayments& payments_;
    DemoRevenue& revenue_;
};
