#pragma once

#include "support/DemoCopy.h"
#include "support/LoopbackServer.h"

#include "core/db/Connection.h"
#include "core/db/Transaction.h"

#include <QMap>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The file prefix (PREFIXO) of the demo's city hall, unit 201001, in March 2016.
inline const QString kPrefixoMarco = QStringLiteral("201001032016");

// What a finished sagres-export printed.
struct ExportResult {
    int exitCode = -1;   // -1: ended by a signal
    QString out;
    QString err;
    std::string text() const { return (out + err).toStdString(); }
};

// `sagres-export --ini <ini> run --month MM --entity 1 --out <out> --files <files>`:
// the arguments, a run that is waited for, and one that is only started.
QStringList exportArgs(const QString& iniDir, const QString& month, const QString& out, const QString& files);
ExportResult runExport(const QStringList& args);
// `childSetup`, when given, runs in the child before the program starts (a resource
// limit, say).
std::unique_ptr<QProcess> startExport(const QStringList& args, std::function<void()> childSetup = {});
ExportResult finish(QProcess& process);

// The files of an export folder by name, LOG_ERROS.XML left out.
QMap<QString, QByteArray> exportedFiles(const QString& folder);
// Waits up to 30 s for a file `name` to be in `folder`; false when it never came.
bool waitForFile(const QString& folder, const QString& name);

// The entry numbers (positions 7-14) of the records of a DiarioFinanceiro file.
QSet<qint64> journalFileNumbers(const QByteArray& journal);

// The demo copied, its database reached through a loopback server of its own.
class ServerDemo {
public:
    ServerDemo();

    LoopbackServer& server() { return server_; }
    const DemoCopy& demo() const { return demo_; }
    QString root() const { return demo_.root(); }

    // A SYSDBA connection through the server (opened on first use, dropped by
    // forgetConnection() after the server was killed).
    db::Connection& owner();
    void forgetConnection() { owner_.reset(); }

    // SEQ_SAGRES of every journal line of the month that has an account, by SEQUENCIA
    // (a null number as -1).
    QMap<qint64, qint64> journalNumbers(int month);

    // Holds an uncommitted change of the one row `update` changes, so that every other
    // change of that row waits; lockJournalLine() holds the first journal line of the
    // month, which every renumbering of the month changes.
    void holdRow(const QString& update, const QVariantList& params = {});
    void lockJournalLine(int month);
    void releaseRow();

    // Returns when `count` statements of other attachments that change `column` are
    // running: each export is then inside that change, waiting for the row held by
    // holdRow(). Fails the test (returns false) when that does not happen while
    // `running` stay alive.
    bool waitForUpdates(const QString& column, int count, const QList<QProcess*>& running);

private:
    DemoCopy demo_;
    LoopbackServer server_;
    std::unique_ptr<db::Connection> owner_;
    std::unique_ptr<db::Transaction> lock_;
};
