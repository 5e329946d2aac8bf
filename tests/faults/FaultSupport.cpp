/*
 * Helpers for the fault tests that run the export binary as a child process. They build its
 * command line, start it without some inherited environment variables, then collect its exit code,
 * output and written files. ServerDemo pairs a demo database with a server ini for 2016 and opens
 * an owner connection on first use. It can lock one row in a transaction it keeps open, poll the
 * monitoring tables until enough exports wait on that row, and then roll back to let them go on.
 * The sequence is holdRow or lockJournalLine, then startExport, then waitForUpdates, then
 * releaseRow, then finish.
 */
#include "FaultSupport.h"

#include "core/db/ResultSet.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The period of a month of the demo's year as the journal queries bind it.
QVariantList periodo(int month)
{
    // For example, month 2 gives 2016-02-01 and 2016-02-29, since 2016 is a leap year; the pair
    // fills the two ? of the journal queries.
    const QDate first(2016, month, 1);
    return {first, QDate(2016, month, first.daysInMonth())};
}

// Bound of the waits below: far beyond what the exports need on a loaded machine; a
// hang ends as a failure instead of blocking the suite.
constexpr int kPollMs = 50;
// 6000 polls of 50 ms cap waitForUpdates at about five minutes.
constexpr int kPolls = 6000;

} // namespace

QStringList exportArgs(const QString& iniDir, const QString& month, const QString& out, const QString& files)
{
    // The entity is fixed at 1; month and file list pass through as given, e.g. "03" and "33,34".
    return {QStringLiteral("--ini"),    iniDir,
            QStringLiteral("run"),      QStringLiteral("--month"), month,
            QStringLiteral("--entity"), QStringLiteral("1"),
            QStringLiteral("--out"),    out,
            QStringLiteral("--files"),  files};
}

std::unique_ptr<QProcess> startExport(const QStringList& args, std::function<void()> childSetup)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These are dropped so the child does not pick them up from the environment the test suite
    // runs in, alongside --ini.
    env.remove(QStringLiteral("VORA_INI_DIR"));
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    process->setProcessEnvironment(env);
    // The modifier runs in the child before it starts the binary, where QProcess supports it.
    if (childSetup)
        process->setChildProcessModifier(childSetup);
    process->start(QStringLiteral(SAGRES_EXPORT_BIN), args);
    process->waitForStarted(-1);
    return process;
}

ExportResult finish(QProcess& process)
{
    process.waitForFinished(-1);
    ExportResult r;
    // A crash or kill gives -1, so it can't pass for one of the export's own exit codes.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

ExportResult runExport(const QStringList& args)
{
    // The temporary process is destroyed only after finish has waited for the child to end.
    return finish(*startExport(args));
}

QMap<QString, QByteArray> exportedFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden files count too; LOG_ERROS.XML is skipped, so tests see only exported files.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (name == QLatin1String("LOG_ERROS.XML"))
            continue;
        QFile file(dir.filePath(name));
        // A file that can't be opened is kept with the marker text, so it still counts as present.
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

QSet<qint64> journalFileNumbers(const QByteArray& journal)
{
    QSet<qint64> numbers;
    // Each line longer than 14 bytes yields the number in bytes 6 to 13, trimmed. Shorter lines,
    // such as the empty one after a final newline, are skipped, and a field that isn't a number
    // gives 0.
    for (const QByteArray& record : journal.split('\n'))
        if (record.size() > 14)
            numbers.insert(record.mid(6, 8).trimmed().toLongLong());
    return numbers;
}

ServerDemo::ServerDemo()
    : demo_(QStringLiteral(SAGRES_EXPORT_BIN))
{
    // The ini's year 2016 matches the year periodo binds.
    server_.writeVoraIni(demo_.root(), QStringLiteral("2016"));
}

db::Connection& ServerDemo::owner()
{
    // Opened on first use, then reused by every query and lock of this object.
    if (!owner_) {
        owner_ = std::make_unique<db::Connection>();
        owner_->open(server_.ownerParams(demo_.databasePath()));
    }
    return *owner_;
}

QMap<qint64, qint64> ServerDemo::journalNumbers(int month)
{
    QMap<qint64, qint64> numbers;
    db::Transaction tr(owner(), db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE "
                                               "WHERE DATAE >= ? AND DATAE <= ? AND BALCO IS NOT NULL"),
                                periodo(month));
    while (rs.next())
        numbers.insert(rs.value(0).asInt(), rs.value(1).isNull() ? -1 : rs.value(1).asInt());
    tr.commit();
    return numbers;
}

void ServerDemo::holdRow(const QString& update, const QVariantList& params)
{
    // The transaction stays open in lock_, so the row it updated stays locked until releaseRow
    // rolls it back.
    lock_ = std::make_unique<db::Transaction>(owner(), db::Transaction::Mode::ReadWrite);
    // Exactly one row must be changed; otherwise the test fails here and returns.
    ASSERT_EQ(lock_->execute(update, params), 1) << update.toStdString();
}

void ServerDemo::lockJournalLine(int month)
{
    // SEQ_SAGRES = SEQ_SAGRES changes no value but takes the write lock on the month's first
    // journal line.
    holdRow(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES WHERE SEQUENCIA = (SELECT MIN(SEQUENCIA) FROM "
                           "CONDIA_TCE WHERE DATAE >= ? AND DATAE <= ? AND BALCO IS NOT NULL)"),
            periodo(month));
}

void ServerDemo::releaseRow()
{
    // Rolling back undoes the held update, such as DESDIS's DT_INSERIR = NULL, and frees the row
    // for the waiting exports.
    if (lock_)
        lock_->rollback();
    lock_.reset();
}

bool ServerDemo::waitForUpdates(const QString& column, int count, const QList<QProcess*>& running)
{
    for (int poll = 0; poll < kPolls; ++poll) {
        for (QProcess* process : running)
            if (process->state() == QProcess::NotRunning) {
                ADD_FAILURE() << "the export ended before its change of " << column.toStdString() << " waited: "
                              << process->readAllStandardError().toStdString();
                return false;
            }
        // Monitoring tables are a snapshot of their transaction: a new one each time.
        db::Transaction tr(owner(), db::Transaction::Mode::ReadOnly);
        // Counts running statements (state 1) from other connections whose text contains both the
        // column and UPDATE. For example, count 2 is met once both exports block on the held row.
        db::ResultSet rs = tr.query(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S WHERE S.MON$STATE = 1 "
                                                   "AND S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                   "AND S.MON$SQL_TEXT CONTAINING ? AND S.MON$SQL_TEXT CONTAINING 'UPDATE'"),
                                    {column});
        const qint64 waiting = rs.next() ? rs.value(0).asInt() : 0;
        // The result set is let go before commit ends the transaction it reads from.
        rs = db::ResultSet();
        tr.commit();
        if (waiting >= count)
            return true;
        QThread::msleep(kPollMs);
    }
    ADD_FAILURE() << "no " << count << " change(s) of " << column.toStdString() << " waited for the held row";
    return false;
}

bool waitForFile(const QString& folder, const QString& name)
{
    // Polls every 20 ms for up to 30 s. The error log never counts as the file, because
    // exportedFiles skips it.
    const QDeadlineTimer deadline(30000);
    while (!exportedFiles(folder).contains(name)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}
