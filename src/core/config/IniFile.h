#pragma once

#include <QString>
#include <memory>

// An INI file read and written as raw Windows-1252 bytes, sections and keys compared
// without regard to case. Backslashes in values are kept as they are (paths such as
// C:\VORA_8\...).
class IniFile {
public:
    explicit IniFile(const QString& path);
    ~IniFile();

    const QString& path() const { return path_; }
    bool exists() const;

    // A missing key or an empty value gives `defaultValue`.
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    void setValue(const QString& section, const QString& key, const QString& value);

    // Writes the file; returns false when it cannot be written.
    bool save();

private:
    QString path_;
    struct Data;
    std::unique_ptr<Data> ini_;
};
