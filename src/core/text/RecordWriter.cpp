#include "RecordWriter.h"

#include "Windows1252.h"

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}

} // namespace

RecordWriter::RecordWriter(const QString& path)
    : path_(path), file_(path)
{
    file_.setDirectWriteFallback(false);
    if (!file_.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Não foi possível criar o arquivo"), path_, file_.errorString());
    open_ = true;
    buffer_.reserve(1 << 16);
}

RecordWriter::~RecordWriter()
{
    discard();
}

RecordWriter& RecordWriter::append(const QString& field)
{
    const qsizetype start = buffer_.size();
    buffer_.append(Windows1252::encode(field));
    for (qsizetype i = start; i < buffer_.size(); ++i)
        if (buffer_[i] == '\r' || buffer_[i] == '\n')
            buffer_[i] = ' ';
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
}

void RecordWriter::flushBuffer()
{
    if (buffer_.isEmpty())
        return;
    if (file_.write(buffer_) != buffer_.size())
        fail(QStringLiteral("Não foi possível gravar o arquivo"), path_, file_.errorString());
    buffer_.clear();
}

void RecordWriter::commit()
{
    if (!open_)
        return;
    flushBuffer();
    open_ = false;
    if (!file_.commit())
        fail(QStringLiteral("Não foi possível gravar o arquivo"), path_, file_.errorString());
}

void RecordWriter::discard()
{
    if (!open_)
        return;
    open_ = false;
    buffer_.clear();
    file_.cancelWriting();
    file_.commit();   // with writing cancelled this only removes the temporary file
}
