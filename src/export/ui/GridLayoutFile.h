#pragma once

#include <QString>
#include <QStringList>

class QHeaderView;

// The column layout of a grid kept in a small XML file beside the program: for each
// field its width, its position and whether it shows. Columns are matched by field
// name, so a file written by an older column set still applies to the columns it knows.
class GridLayoutFile {
public:
    // The program folder + the executable's name in capitals (no extension) + "_" +
    // the grid's name + ".GRD", for example SAGRES_DBGridLog.GRD.
    static QString pathFor(const QString& gridName);

    // Applies the file when it exists and reads; returns whether it did.
    static bool load(const QString& path, QHeaderView* header, const QStringList& fields);
    // Returns false when the file cannot be written.
    static bool save(const QString& path, const QString& gridName, const QHeaderView* header,
                     const QStringList& fields);
};
