#include "CheckedFile.h"

#include <cerrno>
#include <cstring>

CheckedFile::CheckedFile(const QString& path)
    : path_(path), file_(path)
{
    // Writing the target in place would leave it half written on a failure.
    file_.setDirectWriteFallback(false);
}

CheckedFile::~CheckedFile()
{
    discard();
}

bool CheckedFile::open()
{
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly))
        return failed();
    open_ = true;
    error_.clear();
    return true;
}

bool CheckedFile::write(QByteArrayView bytes)
{
    errno = 0;
    if (!open_ || file_.write(bytes.data(), bytes.size()) != bytes.size())
        return failed();
    return true;
}

bool CheckedFile::commit()
{
    if (!open_)
        return failed();
    // Written from the start, so the position is what the writers handed over; on a
    // full disk the kernel may accept fewer bytes of the last block than were handed
    // over while Qt reports no error, and only the size on disk shows the shortfall.
    errno = 0;
    if (file_.error() != QFileDevice::NoError || !file_.flush() || file_.size() != file_.pos()) {
        failed();
        discard();
        return false;
    }
    open_ = false;
    errno = 0;
    if (!file_.commit())
        return failed();
    return true;
}

void CheckedFile::discard()
{
    if (!open_)
        return;
    open_ = false;
    file_.cancelWriting();
    file_.commit();   // with writing cancelled this only removes the temporary file
}

// Qt reports a full disk as ResourceError but in English ("No space left on device"); a
// file that reaches the largest size the disk (or the system) allows is the same to the
// user: there is no room for it there. Called right after the failed call, while errno
// still tells why.
bool CheckedFile::failed()
{
    const int cause = errno;
    const bool noRoom = file_.error() == QFileDevice::ResourceError || cause == ENOSPC || cause == EFBIG;
    if (noRoom)
        error_ = QStringLiteral("não há espaço livre no disco");
    else if (file_.error() != QFileDevice::NoError)
        error_ = file_.errorString();
    else if (cause != 0)
        error_ = QString::fromLocal8Bit(std::strerror(cause));
    else
        error_ = QStringLiteral("o arquivo não foi gravado por inteiro");
    return false;
}
