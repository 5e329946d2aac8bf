/*
 * Builds the whole year by creating every family over one DemoModel and calling their steps in a
 * fixed order. It opens the tables, defines the year's structure and writes its settings, then
 * posts the prior-year payables. It then runs twelve monthly rounds, closes the year, and writes
 * the amounts that are known only at the end.
 */
#include "DemoMunicipality.h"

#include "DemoAccounting.h"
#include "DemoAssets.h"
#include "DemoBanks.h"
#include "DemoBudget.h"
#include "DemoCommitments.h"
#include "DemoModel.h"
#include "DemoPayments.h"
#include "DemoRegistries.h"
#include "DemoRevenue.h"

#include <initializer_list>

// The model lives on the heap behind a unique_ptr, so the header needs only a forward declaration.
// The destructor is defaulted here, where DemoModel is a complete type.
DemoMunicipality::DemoMunicipality(db::Transaction& transaction, int year, int scale, bool withErrors)
    : model_(std::make_unique<DemoModel>(transaction, year, scale, withErrors))
{
}

DemoMunicipality::~DemoMunicipality() = default;

void DemoMunicipality::build()
{
    DemoModel& model = *model_;
    DemoRegistries registries(model);
    DemoBudget budget(model);
    DemoBanks banks(model);
    // The families are built in dependency order: revenue needs the budget, payments need revenue,
    // and commitments need both.
    DemoRevenue revenue(model, budget);
    DemoPayments payments(model, revenue);
    DemoCommitments commitments(model, payments, revenue);
    DemoAccounting accounting(model);
    DemoAssets assets(model);
    for (DemoFamily* family : std::initializer_list<DemoFamily*>{&registries, &budget, &banks, &revenue, &payments,
                                                                 &commitments, &accounting})
        family->openTables();

    // The structure of the year, then the settings that list it.
    registries.defineEntities();
    registries.createSuppliers();
    budget.defineStructure();
    banks.defineAccounts();
    revenue.defineRevenue();
    registries.writeSettings();
    budget.writeSettings();
    revenue.writeSettings();

    commitments.priorYear();
    for (int m = 1; m <= 12; ++m) {
        // Each month opens the banks first. Running runEvents after the month's commitments and
        // extra payments lets events that they schedule for the same month still run in this
        // round, before revenue, accounting and the bank month end.
        banks.openMonth();
        registries.month(m);
        assets.month(m);
        budget.decrees(m);
        commitments.month(m);
        commitments.extraPayments(m);
        model.runEvents(m);   // liquidations, payments and reversals put on the calendar
        revenue.transfersAndRevenue(m);
        accounting.month(m);
        banks.monthEnd(m);
    }
    budget.closeYear();

    // Amounts known only now: appropriations, forecasts, opening balances, the plan.
    budget.finish();
    revenue.finish();
    banks.finish();
}
