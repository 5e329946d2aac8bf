#pragma once

#include "DemoFamily.h"

#include <QString>

// Registries: the entities and the suppliers, the installation (CADCLI, TABEMPRESA), the
// charts of accounts (CONPLA_VORA, CONPLA_TCE), works and bids, the assets of earlier
// years (PT_*), and each month the payroll type, the officer who orders the expenses and
// the bid homologated with its bidders (TCEPB_*, TCEPI_*).
class DemoRegistries : public DemoFamily {
public:
    using DemoFamily::DemoFamily;

    void openTables() override;
    void defineEntities();
    void createSuppliers();
    void writeSettings();
    void month(int m);

private:
    int addSupplier(const QString& nome, const QString& insmf);
};
