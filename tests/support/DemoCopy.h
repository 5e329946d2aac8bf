#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh copy of the demo workspace (`sagres-export demo`) in a temporary folder of
// its own. The demo is built once per program binary and kept in the system's
// temporary folder (sagres-test-demo/<size-mtime>), as the test databases are: building
// it takes far longer than copying it.
class DemoCopy {
public:
    // VORA.INI of the copy is in local mode, on the copy's own files. Throws
    // std::runtime_error when the demo cannot be built or copied.
    explicit DemoCopy(const QString& exportBinary);

    QString root() const;   // ends with "/"; holds VORA.INI
    QString databasePath() const;   // ARQ2016/VORA2016.FDB
    QString outputFolder(const QString& name) const;   // <root>/<name>/, not created

private:
    static QString templateFor(const QString& exportBinary);

    QTemporaryDir dir_;
};

// Copies every file of folder `from` into `to` (created), subfolders included.
void copyTree(const QString& from, const QString& to);
