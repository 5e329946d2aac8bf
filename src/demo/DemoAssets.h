#pragma once

#include "DemoFamily.h"

#include <QDate>
#include <QString>

// Assets of the year beside the equipment bought through commitments: a plot of land on
// the first day of the year and a filing cabinet after it, a vehicle incorporated and
// written off in February, a health centre building (immovable) revalued within March and
// a chamber's meeting table. Their tables are opened by DemoRegistries, which registers
// the departments and sectors.
class DemoAssets : public DemoFamily {
public:
    using DemoFamily::DemoFamily;

    void openTables() override {}
    void month(int m);

private:
    void incorporate(int sector, const QString& balco, const QString& name, const QDate& date, qint64 cents);
    void move(const QDate& date, qint64 cents, const QString& kind);
};
