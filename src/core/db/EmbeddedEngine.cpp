#include "EmbeddedEngine.h"

#include "core/text/CheckedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace db {

namespace {

// Each attachment of a shared engine has a page cache of its own; this keeps it at the
// size the exclusive engine gives its one shared cache.
const QByteArray kConfig = "# Written by the SAGRES export module: the embedded engine shares database files\n"
                           "# with the other programs of this machine.\n"
                           "ServerMode = SuperClassic\n"
                           "DefaultDbCachePages = 2048\n";

bool writeIfChanged(const QString& path, const QByteArray& content)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    CheckedFile file(path);
    return file.open() && file.write(content) && file.commit();
}

bool linkTo(const QString& target, const QString& link)
{
    if (QFileInfo(link).symLinkTarget() == target)
        return true;
    QFile::remove(link);
    return QFile::link(target, link);
}

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files)) {
        const QString copy = to + QLatin1Char('/') + file.fileName();
        if (QFileInfo(copy).size() == file.size())
            continue;
        QFile::remove(copy);
        if (!QFile::copy(file.absoluteFilePath(), copy))
            return false;
    }
    return true;
}

// A folder every user of the machine may create lock files in (sticky, like /tmp).
bool sharedFolder(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 01777) == 0)
        return ::chmod(native.constData(), 01777) == 0;   // not narrowed by the umask
    struct stat st {};
    return ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && ::access(native.constData(), W_OK | X_OK) == 0;
#else
    return QDir().mkpath(path);
#endif
}

} // namespace

QString EmbeddedEngine::configFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/sagres/firebird");
}

QString EmbeddedEngine::lockFolder()
{
    // One fixed place, whatever TMPDIR a process has: processes that share a database
    // must share its lock files.
#ifdef Q_OS_UNIX
    return QStringLiteral("/tmp/sagres-firebird");
#else
    return QDir::tempPath() + QStringLiteral("/sagres-firebird");
#endif
}

bool EmbeddedEngine::configureSharedAccess()
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return false;
    // The engine finds its messages, character sets and plugins under its root: the new
    // root links to everything of the installation's but the configuration.
    const QString installation = QStringLiteral(SAGRES_FIREBIRD_ROOT);
    if (installation.isEmpty() || !QFile::exists(installation + QStringLiteral("/firebird.msg")))
        return false;
    QString locks = qEnvironmentVariable("FIREBIRD_LOCK");
    if (locks.isEmpty()) {
        locks = lockFolder();
        if (!sharedFolder(locks))
            return false;
    }
    const QString root = configFolder();
    if (root.isEmpty() || !QDir().mkpath(root) || !writeIfChanged(root + QStringLiteral("/firebird.conf"), kConfig))
        return false;
    const QDir source(installation);
    for (const QString& name : source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (name == QLatin1String("firebird.conf"))
            continue;
        // The character-set module is not found again through a link: its folder is copied.
        const bool copied = name == QLatin1String("intl");
        if (!(copied ? copyFolder(source.filePath(name), root + QLatin1Char('/') + name)
                     : linkTo(source.filePath(name), root + QLatin1Char('/') + name)))
            return false;
    }
    qputenv("FIREBIRD", QFile::encodeName(root));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(locks));
    return true;
#else
    // The engine next to the program reads the firebird.conf of the program folder,
    // which the installation sets up.
    return false;
#endif
}

} // namespace db
