#include "RecordWriter.h"

#include "Windows1252.h"

#include "core/SagresError.h"

#include <algorithm>
#include <cerrno>

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason)
{
    throw SagresError(QStringLiteral("%1 %2: %3").arg(what, path, reason));
}

// The cause of a failed write in words the user can act on. Qt reports a full disk
// as ResourceError but leaves it in English ("No space left on device"); a file that
// reaches the largest size the disk (or the system) allows is the same situation to
// the user: there is no room for it there. Call it right after the failed call,
// while errno still tells why.
[[noreturn]] void failWriting(const QFileDevice& file, const QString& path)
{
    const int cause = errno;
    const bool noRoom = file.error() == QFileDevice::ResourceError || cause == ENOSPC || cause == EFBIG;
    fail(QStringLiteral("Não foi possível gravar o arquivo"), path,
         noRoom ? QStringLiteral("não há espaço livre no disco") : file.errorString());
}

} // namespace

RecordWriter::RecordWriter(const QString& path)
    : path_(path), file_(path)
{
    file_.setDirectWriteFallback(false);
    if (!file_.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Não foi possível criar o arquivo"), path_, file_.errorString());
    open_ = true;
    // Flushed past 64 KB, at the end of a record.
    buffer_.reserve(1 << 17);
}

RecordWriter::~RecordWriter()
{
    discard();
}

RecordWriter& RecordWriter::append(const QString& field)
{
    const qsizetype start = buffer_.size();
    Windows1252::append(buffer_, field);
    std::replace_if(buffer_.begin() + start, buffer_.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    bytes_ += buffer_.size() - start;
    return *this;
}

void RecordWriter::endRecord()
{
    buffer_.append("\r\n", 2);
    bytes_ += 2;
    ++records_;
    if (buffer_.size() >= (1 << 16))
        flushBuffer();
    recordStart_ = buffer_.size();
}

void RecordWriter::flushBuffer()
{
    if (buffer_.isEmpty())
        return;
    errno = 0;
    if (file_.write(buffer_) != buffer_.size())
        failWriting(file_, path_);
    // Emptied, not freed: the next records fill the same room.
    buffer_.resize(0);
}

void RecordWriter::commit()
{
    if (!open_)
        return;
    flushBuffer();
    // On a full disk the kernel can take only some bytes of the last write while Qt reports no
    // error; comparing the file's size with what we wrote catches the missing bytes.
    errno = 0;
    if (!file_.flush() || file_.size() != bytes_)
        failWriting(file_, path_);
    open_ = false;
    errno = 0;
    if (!file_.commit())
        failWriting(file_, path_);
}

void RecordWriter::discard()
{
    if (!open_)
        return;
    open_ = false;
    buffer_.clear();
    recordStart_ = 0;
    file_.cancelWriting();
    file_.commit();   // with writing cancelled this only removes the temporary file
}
