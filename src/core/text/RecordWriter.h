#pragma once

#include "CheckedFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Writes one SAGRES file: fields appended one after another, CRLF after each record,
// Windows-1252 bytes. The data go to a temporary file beside the target and reach
// the SAGRES name only on commit(), so a failed or cancelled run never leaves a
// truncated file under that name.
class RecordWriter {
public:
    explicit RecordWriter(const QString& path);
    ~RecordWriter();   // discards what was not committed

    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    const QString& path() const { return path_; }

    // A carriage return or line feed inside a field becomes a blank: a VORA text
    // typed with a line break must not split its record.
    RecordWriter& append(const QString& field);
    RecordWriter& operator<<(const QString& field) { return append(field); }
    void endRecord();
    // The bytes appended since the last endRecord(): the record being written.
    QByteArrayView currentRecord() const { return QByteArrayView(buffer_).sliced(recordStart_); }
    // Where each append() of the current record began, from 0: a record of the wrong
    // length can then be traced to the value that had the wrong width.
    const QList<qsizetype>& fieldStarts() const { return fieldStarts_; }

    qint64 records() const { return records_; }
    qint64 bytes() const { return bytes_; }

    // Renames the temporary file to the target name. Throws std::runtime_error.
    void commit();
    void discard();

private:
    void flushBuffer();

    QString path_;
    CheckedFile file_;
    QByteArray buffer_;
    qsizetype recordStart_ = 0;
    QList<qsizetype> fieldStarts_;
    qint64 records_ = 0;
    qint64 bytes_ = 0;
};
