#pragma once

#include <memory>

namespace db {
class Transaction;
}
struct DemoModel;

// Fills an empty VORA database with one fiscal year of a small municipality: a city hall,
// its chamber and its health fund, with budget, plan, commitments and their liquidations,
// payments, reversals and withholdings, revenue with deductions, bank accounts with their
// reconciliation, transfers between the entities, prior-year payables, and the accounting
// journal that agrees with all of it.
//
// The data depend only on the year, the scale and the error flag: the random generator
// has a fixed seed and nothing reads the clock. Scale N multiplies the number of
// commitments, suppliers and revenue postings by N.
//
// Each family of data has its own class (DemoRegistries, DemoBudget, DemoBanks,
// DemoRevenue, DemoCommitments, DemoPayments) sharing one DemoModel; this class only
// puts their steps in order. The order is the order of the random draws, so a step
// added between two others changes every value drawn after it.
class DemoMunicipality {
public:
    DemoMunicipality(db::Transaction& transaction, int year, int scale, bool withErrors);
    ~DemoMunicipality();
    DemoMunicipality(const DemoMunicipality&) = delete;
    DemoMunicipality& operator=(const DemoMunicipality&) = delete;

    // Writes every row; the caller commits.
    void build();

private:
    std::unique_ptr<DemoModel> model_;
};
