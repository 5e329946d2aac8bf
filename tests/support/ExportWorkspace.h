#pragma once

#include "core/db/Value.h"
#include "export/ExportObserver.h"
#include "export/ExportRun.h"
#include "session/Tdm.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>
#include <utility>
#include <ostream>

// An installation in local mode inside a temporary folder, for export tests:
//
//   <root>/VORA.INI                          Caminho_Base_Dados = <root>/
//   <root>/ARQ2016/VORA2016.FDB              the VORA schema fixture + the seed below
//   <root>/ARQ2016/TCEPBPARAM.INI            written by runs
//   <root>/TABDEF/*.XML                      the code tables of data/tabdef
//   <root>/TABDEF/TCE_PCASP.FDB              data/pcasp_schema.sql, when Options::pcasp
//   <root>/SAIDA/                            output folder of the runs
//
// Seed (Options::seed): CADCLI for 2016 (PB, commitment format "P"); entities 1
// "PREFEITURA MUNICIPAL DE EXEMPLO" (TIPO 1) and 2 "FUNDO MUNICIPAL DE SAUDE" (TIPO 3)
// in unit 2010, entity 3 "CAMARA MUNICIPAL DE EXEMPLO" (TIPO 2) in unit 2011. Nothing
// else: a scenario inserts its rows with execute().
//
// The data module opens the database lazily; execute() uses a connection of its own
// and commits, so the module sees the rows at its next transaction.
class ExportWorkspace {
public:
    struct Options {
        QString year = QStringLiteral("2016");
        QString schema = QStringLiteral("vora_schema.sql");   // see TestDatabase::fixturePath
        QStringList extraScripts;                            // more fixture files, run after the schema
        bool seed = true;
        bool parameterTable = true;                          // false: no TCEPB_SUBELEMDESP_2013.XML
        bool pcasp = false;                                  // TABDEF/TCE_PCASP.FDB
    };

    ExportWorkspace();
    explicit ExportWorkspace(const Options& options);
    ~ExportWorkspace();

    QString root() const;           // ends with "/"
    QString iniPath() const;        // VORA.INI
    QString yearFolder() const;     // directory code "D", ends with "/"
    QString tabdefFolder() const;   // directory code "TD", ends with "/"
    QString outputFolder() const;   // created; ends with "/"
    QString databasePath() const;
    QString parametersPath() const; // TCEPBPARAM.INI

    Tdm& dm() { return *dm_; }

    // Statements committed in one transaction of their own (SYSDBA).
    void execute(const QString& sql, const QVariantList& params = {});
    void executeScript(const QString& script);
    // The bank reconciliation procedure the verification reads (CONCILIA) loops for
    // ever: a run stays in the verification until its statement is cancelled.
    void verificationNeverEnds();
    // First column of the first row (a null Value when there is none).
    db::Value queryValue(const QString& sql, const QVariantList& params = {});

    // Writes a file of the TABDEF folder (a code table for a generator).
    void writeTabdef(const QString& fileName, const QByteArray& content);

    // Settings for a run of `mes` in this workspace: entity 1, unit 2010, the output
    // folder, LOG_ERROS.XML in the output folder.
    ExportSettings settings(int mes, const QSet<int>& itens = {}) const;

    // A run with settings(mes, itens) whose run values are prepared (ExportRun::prepare):
    // ready for calling one generator directly.
    std::unique_ptr<ExportRun> preparedRun(ExportObserver& observer, int mes, const QSet<int>& itens = {},
                                           bool consolidado = false);
    // Calls one generator on a prepared run of `mes` for entity 1 or, with `consolidado`,
    // for every entity, and ends the run's reading transaction. Returns the run's file
    // prefix (PREFIXO).
    QString runGenerator(ExportObserver& observer, int mes, void (ExportRun::*generator)(), bool consolidado = false);

    // Names of the files in the output folder, sorted.
    QStringList outputFiles() const;
    // Lines of an output file (Windows-1252, CRLF), without their line ends.
    QStringList readLines(const QString& fileName) const;

private:
    Options options_;
    QTemporaryDir dir_;
    std::unique_ptr<Tdm> dm_;
};

// A log row in test failure messages.
void PrintTo(const ErrorLogRow& row, std::ostream* os);

// Records every observer call of a run, for assertions.
class RecordingObserver : public ExportObserver {
public:
    QList<FileStatus> added;
    QList<FileStatus> changed;
    QList<ErrorLogRow> errors;
    QList<UserMessage> messages;
    QStringList verification;
    QStringList captions;
    QStringList calls;   // "runStarted", "selectionPanel(0)", "generationStarted", ...
    QList<std::pair<qint64, qint64>> recordBar;   // (value, maximum) of the record bar
    bool ended = false;
    // Cancels this run (as "Cancelar" does) when the n-th file gets its final status.
    ExportRun* cancelRun = nullptr;
    int cancelAfterFiles = 0;

    void fileStatusAdded(const FileStatus& s) override;
    void fileStatusChanged(const FileStatus& s) override;
    void progressCaption(const QString& c) override { captions << c; }
    void recordProgress(qint64 value, qint64 maximum) override { recordBar.append({value, maximum}); }
    void errorLogged(const ErrorLogRow& row) override { errors << row; }
    void showMessage(const UserMessage& m) override { messages << m; }
    void runStarted() override { calls << QStringLiteral("runStarted"); }
    void selectionPanel(bool visible) override { calls << QStringLiteral("selectionPanel(%1)").arg(visible); }
    void errorLogReset() override { calls << QStringLiteral("errorLogReset"); }
    void generationStarted() override { calls << QStringLiteral("generationStarted"); }
    void waiting(bool shown) override { calls << QStringLiteral("waiting(%1)").arg(shown); }
    void verificationFailed(const QStringList& report) override;
    void runEnded(const RunOutcome&) override { ended = true; }
};
