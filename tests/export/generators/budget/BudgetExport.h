#pragma once

#include "support/ExportWorkspace.h"

#include "export/ExportObserver.h"

#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

struct BudgetRunOptions {
    bool consolidado = false;   // "Exportar Dados Consolidados"
    bool prefeitura = false;    // PREFEITURA
};

// A fiscal year 2016 workspace for the budget files: a fresh VORA database (plain or
// CHAR/TIMESTAMP schema) reached through the data module as an installation reaches
// it, entities 1 (city hall, unit 201001) and 3 (pension institute, unit 201003),
// and an output folder. Each run() is one export of the unit 201001 for entity 1.
class BudgetExport : private ExportObserver {
public:
    using Options = BudgetRunOptions;

    explicit BudgetExport(const QString& schemaFile);
    ~BudgetExport() override;

    // Scenario rows, as the database owner.
    void sql(const QString& script);

    // Runs the generators of `itens` for month `mes`; the run's log and statuses
    // replace those of the previous run.
    void run(const QSet<int>& itens, int mes, Options options = {});
    void run(int item, int mes, Options options = {}) { run(QSet<int>{item}, mes, options); }

    QString path(const QString& fileName) const;   // the SAGRES file of the last run
    bool exists(const QString& fileName) const;
    // The records of the file, without their CRLF; fails the test when the file does
    // not end with CRLF or holds a bare CR or LF.
    QByteArrayList lines(const QString& fileName) const;

    const QList<ErrorLogRow>& log() const { return log_; }
    FileStatus status(const QString& fileName) const;   // last status of the file
    const QStringList& filesStarted() const { return started_; }   // status names, in order

private:
    void fileStatusAdded(const FileStatus& status) override
    {
        started_ << status.name;
        statuses_.insert(status.name, status);
    }
    void fileStatusChanged(const FileStatus& status) override { statuses_.insert(status.name, status); }
    void errorLogged(const ErrorLogRow& row) override { log_.append(row); }

    ExportWorkspace workspace_;
    QString prefixo_;
    QList<ErrorLogRow> log_;
    QHash<QString, FileStatus> statuses_;
    QStringList started_;
};
