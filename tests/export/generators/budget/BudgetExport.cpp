/*
 * Test fixture that exports unit 201001 over a scripted database. The constructor seeds the
 * company rows, and sql() adds scenario rows. run() clears the captured results, sets entity 1's
 * type, builds an ExportRun that reports back to this object as its observer, and stores the
 * prefix the run prepared. path(), exists(), lines() and status() resolve plain file names against
 * that prefix, so they only give meaningful answers after a run().
 */
#include "BudgetExport.h"

#include "export/ExportRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Unit written into every run's settings; entity 1 in the constructor's TABEMPRESA row carries the
// same code.
const QString kUnidade = QStringLiteral("201001");

ExportWorkspace::Options workspaceOptions(const QString& schemaFile)
{
    ExportWorkspace::Options options;
    options.schema = schemaFile;
    // No seed data, so each scenario starts from the constructor's three inserts plus whatever it
    // adds through sql().
    options.seed = false;
    return options;
}

} // namespace

BudgetExport::BudgetExport(const QString& schemaFile)
    : workspace_(workspaceOptions(schemaFile))
{
    workspace_.executeScript(QStringLiteral(
        "INSERT INTO CADCLI (MEXER, EST, CLNT1, EMPRESA, FORMATO_EMP) VALUES ('2016', 'PB', 'MUNICIPIO', 1, 'P');\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 201001, 1);\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'INSTITUTO DE PREVIDENCIA', 201003, 3);\n"));
}

BudgetExport::~BudgetExport() = default;

void BudgetExport::sql(const QString& script)
{
    workspace_.executeScript(script);
}

void BudgetExport::run(const QSet<int>& itens, int mes, Options options)
{
    // Results are cleared first, so a test looping over cases never sees records left by the
    // previous run.
    log_.clear();
    statuses_.clear();
    started_.clear();

    // The scenarios choose the entity-type condition themselves: entity 1 is the city hall
    // (type 1) or, for the other scenarios, a fund (type 3).
    workspace_.execute(QStringLiteral("UPDATE TABEMPRESA SET TIPO = ? WHERE EMPRESA = 1"), {options.prefeitura ? 1 : 3});
    // *this is the observer, so the status and error callbacks fill log_, statuses_ and started_
    // while runGenerators() works.
    ExportRun run(workspace_.dm(), *this);
    ExportSettings settings = workspace_.settings(mes, itens);
    settings.unidade = kUnidade;
    settings.consolidado = options.consolidado;
    run.setSettings(settings);
    // The prefix is stored before the generators run, because path() and status() prepend it to
    // every file name.
    prefixo_ = run.prepare().PREFIXO();
    run.runGenerators();
}

QString BudgetExport::path(const QString& fileName) const
{
    return workspace_.outputFolder() + prefixo_ + fileName;
}

bool BudgetExport::exists(const QString& fileName) const
{
    return QFile::exists(path(fileName));
}

QByteArrayList BudgetExport::lines(const QString& fileName) const
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no file " << path(fileName).toStdString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    QByteArrayList records;
    qsizetype start = 0;
    // Splits on CRLF. "A\r\nB\r\n" gives A and B. "A\r\nB" fails the test but still returns both
    // records. An empty file gives an empty list with no failure.
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0) {
            ADD_FAILURE() << fileName.toStdString() << ": last record without CRLF";
            records << bytes.mid(start);
            break;
        }
        const QByteArray record = bytes.mid(start, end - start);
        EXPECT_FALSE(record.contains('\r') || record.contains('\n')) << fileName.toStdString() << ": bare CR or LF";
        records << record;
        start = end + 2;
    }
    return records;
}

FileStatus BudgetExport::status(const QString& fileName) const
{
    // A name the run never reported yields a default-constructed FileStatus rather than a failure.
    return statuses_.value(prefixo_ + fileName);
}
