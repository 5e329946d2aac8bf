/*
 * Builds a record file as Windows-1252 bytes in a memory buffer. At a record's end the buffer goes
 * to a CheckedFile once it holds 64 KB, and commit() renames the checked file into place. Any
 * failure to create, write or commit throws SagresError naming the path and the reason.
 */
#include "RecordWriter.h"

#include "Windows1252.h"

#include "core/SagresError.h"

#include <algorithm>

namespace {

[[noreturn]] void fail(const QString& what, const CheckedFile& file)
{
    throw SagresError(QStringLiteral("%1 %2: %3").arg(what, file.path(), file.errorString()));
}

} // namespace

RecordWriter::RecordWriter(const QString& path)
    : path_(path), file_(path)
{
    if (!file_.open())
        fail(QStringLiteral("Não foi possível criar o arquivo"), file_);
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
    // Offsets are kept relative to the record's start, so the first field of each record is at 0.
    fieldStarts_.append(start - recordStart_);
    Windows1252::append(buffer_, field);
    // Only the bytes just appended are scanned, so earlier fields and the CRLF of earlier records
    // stay as they are.
    std::replace_if(buffer_.begin() + start, buffer_.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    bytes_ += buffer_.size() - start;
    return *this;
}

void RecordWriter::endRecord()
{
    buffer_.append("\r\n", 2);
    bytes_ += 2;
    ++records_;
    // The buffer is flushed only at a record's end, so the record in progress is always whole in
    // buffer_ for currentRecord().
    if (buffer_.size() >= (1 << 16))
        flushBuffer();
    recordStart_ = buffer_.size();
    fieldStarts_.clear();
}

void RecordWriter::flushBuffer()
{
    if (buffer_.isEmpty())
        return;
    if (!file_.write(buffer_))
        fail(QStringLiteral("Não foi possível gravar o arquivo"), file_);
    // Emptied, not freed: the next records fill the same room.
    buffer_.resize(0);
}

void RecordWriter::commit()
{
    // After commit() or discard() the file is closed, so a second commit does nothing.
    if (!file_.isOpen())
        return;
    flushBuffer();
    if (!file_.commit())
        fail(QStringLiteral("Não foi possível gravar o arquivo"), file_);
}

void RecordWriter::discard()
{
    buffer_.clear();
    recordStart_ = 0;
    fieldStarts_.clear();
    file_.discard();
}
