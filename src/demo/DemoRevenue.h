#pragma once

#include "DemoFamily.h"

#include <QDate>

class DemoBudget;

// Revenue and transfers: the revenue sheets and codes (RECDIS, RECTAB, RECORC_DEDUCOES),
// the extra-budget items (EXTRA), every collection (RECEIT) with its journal entry, and
// each month the transfers between the entities (TRANSFENTIDADE), the taxes and the
// shared revenue that keep the accounts funded.
class DemoRevenue : public DemoFamily {
public:
    DemoRevenue(DemoModel& model, DemoBudget& budget);

    void openTables() override;
    void defineRevenue();
    void writeSettings();
    void transfersAndRevenue(int m);
    void finish();

    void collect(int revenue, int account, const QDate& date, qint64 value, int pkemp = 0, int numsub = 0,
                 int deducts = -1);

private:
    DemoBudget& budget_;
};
