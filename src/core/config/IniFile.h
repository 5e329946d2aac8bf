#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// An INI file read and written as raw Windows-1252 bytes (UTF-8 when the file already
// is valid UTF-8), sections and keys compared without regard to case. Backslashes in values are kept as they are (paths such as
// C:\VORA_8\...).
//
// Other programs and people edit these files too, so a save changes only the lines of
// the keys that were set: line endings, comments, blank lines, order, duplicated keys
// and lines that are not INI at all stay as they were, and so do the file's
// permissions (and its owner, where the process may keep it).
class IniFile {
public:
    explicit IniFile(const QString& path);
    ~IniFile();

    const QString& path() const { return path_; }
    bool exists() const;

    // A missing key or an empty value gives `defaultValue`.
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Every line of the key in the section takes the value (a reader may take the
    // first or the last of a duplicated key); a missing key is added at the end of its
    // section, a missing section at the end of the file. Line breaks in the value
    // become blanks: a value is one line.
    void setValue(const QString& section, const QString& key, const QString& value);

    // Writes the file through a temporary file renamed over it; returns false, with
    // errorString() saying why, when it cannot be written. A file that is not
    // writable is not replaced.
    bool save();
    QString errorString() const { return error_; }

private:
    QByteArray encode(const QString& text) const;
    QString decode(QByteArrayView bytes) const;

    QString path_;
    QByteArray bytes_;   // the file as it will be saved
    QString error_;
    bool utf8_ = false;
    struct Data;
    std::unique_ptr<Data> ini_;
};
