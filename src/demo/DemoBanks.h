#pragma once

#include "DemoFamily.h"

// Banks and reconciliation: the bank and cash accounts with their details and opening
// balances (DESCON, DESCON_DETALHE), and at the end of each month the bank statement's
// balance (DESCON_EXTRATO) with the items that reconcile it with the books
// (DESCON_PENDENCIA).
class DemoBanks : public DemoFamily {
public:
    using DemoFamily::DemoFamily;

    void openTables() override;
    void defineAccounts();
    void openMonth();
    void monthEnd(int m);
    void finish();
};
