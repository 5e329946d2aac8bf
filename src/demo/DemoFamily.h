#pragma once

struct DemoModel;

// One family of the demo data: it writes its own tables from the shared model. A new
// family derives from this, opens the inserts of its tables in openTables() and gets its
// place in DemoMunicipality::build(); a new table of a family is one more openTable()
// there and its rows where the family writes them.
class DemoFamily {
public:
    explicit DemoFamily(DemoModel& model) : model_(model) {}
    virtual ~DemoFamily() = default;
    DemoFamily(const DemoFamily&) = delete;
    DemoFamily& operator=(const DemoFamily&) = delete;

    virtual void openTables() = 0;

protected:
    DemoModel& model_;
};
