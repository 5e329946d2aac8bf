/*
 * Mounts a tmpfs of a given size over a temporary folder so that tests can run out of disk space.
 * fill then uses up what is left, and the destructor detaches the mount. Without root, or when the
 * mount fails, whyNot_ holds the reason and nothing is mounted.
 */
#include "SmallDisk.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(qint64 bytes)
{
    if (::geteuid() != 0) {
        whyNot_ = QStringLiteral("mounting a small tmpfs needs root");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        whyNot_ = QStringLiteral("mount of a tmpfs refused: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    // Detached: a file still open in the test does not keep the mount.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString SmallDisk::path() const
{
    return dir_.path() + QLatin1Char('/');
}

void SmallDisk::fill()
{
    const int fd = ::open(QFile::encodeName(path() + QStringLiteral("filler")).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'x');
    // Whole pages are written until one no longer fits, then single bytes until the last free byte
    // is taken.
    while (::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) {
    }
    // The last partial page.
    while (::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
}
