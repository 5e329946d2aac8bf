#pragma once

#include "DemoFamily.h"

// Accounting entries of no other family: each month the guarantees the city hall holds
// in linked deposits (an asset of group 1138 against the guarantees received), posted
// without a history as some entries are; with errors, once in March, an entry whose
// current account cannot be composed (no year of competence on a type 10 account).
class DemoAccounting : public DemoFamily {
public:
    using DemoFamily::DemoFamily;

    void openTables() override {}
    void month(int m);
};
