#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The built sagres-export run with `args`, without VORA_INI_DIR from the environment.
// Header only: the test target defines SAGRES_EXPORT_BIN, the program's path.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

inline Result sagresExport(const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VORA_INI_DIR"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SAGRES_EXPORT_BIN), args);
    process.waitForFinished(-1);
    Result r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}
