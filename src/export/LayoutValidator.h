#pragma once

#include "RecordLayout.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// One problem of a SAGRES file: the file, the record (from 1; 0 for the file as a
// whole) and the field when one is at fault.
struct LayoutProblem {
    QString file;
    qint64 record = 0;
    QString field;
    int position = 0;
    int width = 0;
    QString text;

    static LayoutProblem ofRecord(const QString& file, qint64 record, const RecordProblem& problem);

    // "201001032016Empenhos.txt: registro 3, campo NEMPG (posições 39-45): esperado
    // dígitos, encontrado "12A4567"".
    QString line() const;
};

// Checks SAGRES files as the collector reads them: the name (unit, month and year
// before the file name), CRLF after every record, Windows-1252 bytes, the length of
// each record and every field against its kind.
class LayoutValidator {
public:
    // At most this many problems are listed per file; a last line counts the rest.
    static constexpr int kProblemsPerFile = 10;

    // The problems of the file at `path` (its name and its contents).
    static QList<LayoutProblem> checkFile(const QString& path);
    // The contents alone, for a file whose name the caller built itself.
    static QList<LayoutProblem> checkContents(const QString& path, const RecordLayout& layout);
    // Every SAGRES file of `folder` (files whose name ends with a SAGRES file name);
    // `checked` receives how many there were. A folder without any is a problem.
    static QList<LayoutProblem> checkFolder(const QString& folder, int* checked = nullptr);
};
