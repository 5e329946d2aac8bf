/*
 * Builds a demo workspace once per export binary by running that binary with "demo", keeps it as a
 * template in the shared temporary folder, and gives each DemoCopy a private copy in its own
 * QTemporaryDir. The constructor gets the template path from templateFor, which reuses or builds
 * it. It then copies every file with copyTree and rewrites VORA.INI so that the database path
 * points at the copy. root, databasePath and outputFolder derive paths from that folder, which
 * QTemporaryDir removes when the object is destroyed.
 */
#include "DemoCopy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

// Walks files only, recursively, so empty subfolders are not recreated. Each file's path relative
// to `from` is joined onto `to`, so from/ARQ2016/X.FDB becomes to/ARQ2016/X.FDB, and the parent
// folder is made first. QFile::copy does not overwrite, so a file already at the target makes this
// throw.
void copyTree(const QString& from, const QString& to)
{
    const QDir source(from);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            throw std::runtime_error(("Cannot copy " + file + " to " + target).toStdString());
    }
}

DemoCopy::DemoCopy(const QString& exportBinary)
{
    if (!dir_.isValid())
        throw std::runtime_error("Cannot create a temporary folder");
    // The template's VORA.INI arrives with the copy; the WriteOnly open below truncates it and
    // writes the local-mode contents in its place.
    copyTree(templateFor(exportBinary), dir_.path());
    // The demo's VORA.INI names the folder it was built in: local mode, here.
    QFile ini(root() + QStringLiteral("VORA.INI"));
    const QByteArray content = "[VORA]\r\nAno=2016\r\nServidor=\r\nCaminho_Base_Dados=" + root().toUtf8() + "\r\n";
    if (!ini.open(QIODevice::WriteOnly) || ini.write(content) != content.size())
        throw std::runtime_error("Cannot write the copy's VORA.INI");
}

QString DemoCopy::templateFor(const QString& exportBinary)
{
    const QFileInfo binary(exportBinary);
    const QDir folder(QDir::temp().filePath(QStringLiteral("sagres-test-demo")));
    // The cache key is the binary's size and modification time in milliseconds, so 5242880 bytes
    // at 1000 ms gives "5242880-1000". A rebuilt binary gets a new template, and older ones are
    // left in place.
    const QString key = QStringLiteral("%1-%2").arg(binary.size()).arg(binary.lastModified().toMSecsSinceEpoch());
    const QString templatePath = folder.filePath(key);
    if (QFileInfo::exists(templatePath))
        return templatePath;

    // Built under a name of this process and renamed when complete, so that a test
    // running in parallel never copies half a workspace.
    folder.mkpath(QStringLiteral("."));
    const QString building = templatePath + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    // Clears anything an earlier process with the same pid left under this name.
    QDir(building).removeRecursively();
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VORA_INI_DIR"));
    demo.setProcessEnvironment(env);
    demo.setProcessChannelMode(QProcess::MergedChannels);
    demo.start(exportBinary, {QStringLiteral("demo"), building});
    // Waits with no timeout, so a demo that hangs blocks the test.
    demo.waitForFinished(-1);
    if (demo.exitStatus() != QProcess::NormalExit || demo.exitCode() != 0) {
        QDir(building).removeRecursively();
        throw std::runtime_error(("sagres-export demo failed: " + QString::fromLocal8Bit(demo.readAll())).toStdString());
    }
    // Another process may have finished the same demo first; either copy will do.
    if (!QDir().rename(building, templatePath))
        QDir(building).removeRecursively();
    // Returns the same path whether this process's rename won or another process's folder was
    // already there.
    return templatePath;
}

QString DemoCopy::root() const
{
    return dir_.path() + QStringLiteral("/");
}

QString DemoCopy::databasePath() const
{
    return root() + QStringLiteral("ARQ2016/VORA2016.FDB");
}

QString DemoCopy::outputFolder(const QString& name) const
{
    return root() + name + QStringLiteral("/");
}
