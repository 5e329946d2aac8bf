#pragma once

#include <QList>
#include <QPair>
#include <QString>

struct DemoOptions {
    QString dir;
    int year = 2016;
    int scale = 1;
    bool withErrors = false;
};

struct DemoSummary {
    QList<QPair<QString, qint64>> tableRows;   // every table of the year's database, by name
    QString iniPath;
    QString databasePath;
};

// A complete local workspace for trying the program: VORA.INI in local mode, the year
// folder with its database and TCEPBPARAM.INI, and the TABDEF folder with the PCASP
// reference database and the audit court's code tables. Existing demo databases in the
// folder are replaced.
class DemoWorkspace {
public:
    // Throws std::runtime_error, or db::DbError for a database failure.
    static DemoSummary create(const DemoOptions& options);
};
