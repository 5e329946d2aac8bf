#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

// The built sagres-export run as a child process (header only: the test target
// defines SAGRES_EXPORT_BIN, the program's path), VORA_INI_DIR removed from its
// environment so that only its arguments point it at a workspace.
struct CliResult {
    int exitCode = -1;   // -1: the process crashed
    QString out;
    QString err;
};

struct CliOptions {
    // Run as the unprivileged user "nobody" when the tests run as root (file modes do
    // not stop root). The workspace must then be readable by everyone.
    bool unprivileged = false;
};

namespace sagres_export_process {

inline const char* const kNobody = "65534";

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// A lock folder of the child's own: the engine's lock files made by root are not
// usable by another user.
inline QString unprivilegedLockFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/sagres-nobody-XXXXXX"));
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
    return dir.path();
}

} // namespace sagres_export_process

// Whether CliOptions::unprivileged can take effect here.
inline bool canRunUnprivileged()
{
    return !sagres_export_process::runningAsRoot() || !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

inline void startSagresExport(QProcess& process, const QStringList& args, const CliOptions& options = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VORA_INI_DIR"));
    QString program = QStringLiteral(SAGRES_EXPORT_BIN);
    QStringList arguments = args;
    if (options.unprivileged && sagres_export_process::runningAsRoot()) {
        env.remove(QStringLiteral("FIREBIRD"));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), sagres_export_process::unprivilegedLockFolder());
        env.insert(QStringLiteral("HOME"), sagres_export_process::unprivilegedLockFolder());
        arguments = QStringList{QStringLiteral("--reuid=") + QLatin1String(sagres_export_process::kNobody),
                                QStringLiteral("--regid=") + QLatin1String(sagres_export_process::kNobody), QStringLiteral("--clear-groups"),
                                program}
            + args;
        program = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    }
    process.setProcessEnvironment(env);
    process.start(program, arguments);
}

inline CliResult finishSagresExport(QProcess& process)
{
    process.waitForFinished(-1);
    CliResult r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

inline CliResult sagresExport(const QStringList& args, const CliOptions& options = {})
{
    QProcess process;
    startSagresExport(process, args, options);
    return finishSagresExport(process);
}
