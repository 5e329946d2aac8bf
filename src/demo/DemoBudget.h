#pragma once

#include "DemoFamily.h"

#include <QDate>
#include <QString>

// Budget and plan: units, programmes, actions and their appropriations (DESDIS), the
// expense natures (TABCATEC), the linkage and source codes, the decrees that change the
// appropriations (CADDECRETO, DESALD), the multi-year plan (PPA_*), and the entry that
// closes the year. The appropriations are written at the end, when the year's
// commitments tell their amounts.
class DemoBudget : public DemoFamily {
public:
    using DemoFamily::DemoFamily;

    void openTables() override;
    void defineStructure();
    int addExtraSheet(int entity, const QString& balco, const QString& codTce, int item, const QString& rproc);
    void writeSettings();
    void decrees(int m);
    void closeYear();
    void finish();

private:
    int addSheet(int entity, int unit, int action, const QString& element, const QString& vingrupo,
                 const QString& vincodigo, int month);
    void decreeLine(int decreto, const QDate& date, int nlanc, int sheet, int ie, qint64 value);
};
