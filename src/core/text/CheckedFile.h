#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// A file saved whole or not at all. The bytes go to a temporary file beside the target,
// which replaces the target only when every write, the flush and the rename went
// through; otherwise the previous file stays as it was and errorString() says why.
//
// QSaveFile alone is not enough: its commit() ignores a flush that fails while the file
// is closed, and a small file lives entirely in Qt's buffer until then, so on a full
// disk it would rename a short (often empty) file over the original. Here the buffer is
// flushed and the size on disk compared with what was written before the rename.
//
//     CheckedFile file(path);
//     if (!file.open() || !file.write(bytes) || !file.commit())
//         report(file.errorString());
class CheckedFile {
public:
    explicit CheckedFile(const QString& path);
    ~CheckedFile();   // discards what was not committed

    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    const QString& path() const { return path_; }

    bool open();
    // Open and neither committed nor discarded.
    bool isOpen() const { return open_; }
    // For writers that stream into a device (XML, PDF); their writes are checked at
    // commit().
    QIODevice& device() { return file_; }
    // The temporary file's descriptor, to give it the old file's owner and mode.
    int handle() const { return file_.handle(); }

    bool write(QByteArrayView bytes);
    // Renames the temporary file to the target; false (the target untouched) when any
    // write failed or the bytes did not all reach the disk.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

    // Why the last call failed, in words the user can act on.
    const QString& errorString() const { return error_; }

private:
    bool failed();

    QString path_;
    QSaveFile file_;
    QString error_;
    bool open_ = false;
};
