/*
 * Starts the built sagres-export as a child process and collects its result, optionally running it
 * as an unprivileged user when the tests run as root. startSagresExport builds the environment and
 * launches the child. finishSagresExport waits for it and gathers the exit code and both output
 * streams. sagresExport chains the two; callers that must act while the child runs call the halves
 * themselves.
 */
#include "SagresExportProcess.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const char* const kNobody = "65534";

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// A lock folder of the child's own: the engine's lock files made by root are not
// usable by another user.
QString unprivilegedLockFolder()
{
    // Static, so one folder serves every unprivileged run in this test process and goes away only
    // at exit. The permission bits 0x7777 grant read, write and execute to every class, so the
    // child, running as another user, can create its lock files there.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/sagres-nobody-XXXXXX"));
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
    return dir.path();
}

} // namespace

bool canRunUnprivileged()
{
    // Without root no switch is needed. As root the switch goes through setpriv, so it must be
    // found on the PATH.
    return !runningAsRoot() || !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

void startSagresExport(QProcess& process, const QStringList& args, const CliOptions& options)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VORA_INI_DIR"));
    QString program = QStringLiteral(SAGRES_EXPORT_BIN);
    QStringList arguments = args;
    // FIREBIRD is dropped, and the lock and home folders point at the shared open folder. The real
    // program becomes an argument of setpriv, which sets uid and gid to kNobody and clears
    // supplementary groups before running it.
    if (options.unprivileged && runningAsRoot()) {
        env.remove(QStringLiteral("FIREBIRD"));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), unprivilegedLockFolder());
        env.insert(QStringLiteral("HOME"), unprivilegedLockFolder());
        arguments = QStringList{QStringLiteral("--reuid=") + QLatin1String(kNobody),
                                QStringLiteral("--regid=") + QLatin1String(kNobody), QStringLiteral("--clear-groups"),
                                program}
            + args;
        program = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    }
    process.setProcessEnvironment(env);
    process.start(program, arguments);
}

CliResult finishSagresExport(QProcess& process)
{
    process.waitForFinished(-1);
    CliResult r;
    // -1 stands for a crash, because the exit code of an abnormal exit carries no meaning.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

CliResult sagresExport(const QStringList& args, const CliOptions& options)
{
    QProcess process;
    startSagresExport(process, args, options);
    return finishSagresExport(process);
}
