#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The built sagres-export run as a child process, VORA_INI_DIR removed from its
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

// Whether CliOptions::unprivileged can take effect here.
bool canRunUnprivileged();

void startSagresExport(QProcess& process, const QStringList& args, const CliOptions& options = {});
CliResult finishSagresExport(QProcess& process);
CliResult sagresExport(const QStringList& args, const CliOptions& options = {});
