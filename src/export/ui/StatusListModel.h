#pragma once

#include "export/ExportObserver.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

// The rows of the status list (lstStatus): one per file of the last run, with its
// state image and, once the file has lines, its line count, date, size and full path.
class StatusListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Arquivo, Linhas, Data, Tamanho, Caminho, ColumnCount };

    explicit StatusListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Design widths of the columns.
    static int columnWidth(int column);

    void clear();
    // A new row; returns its number.
    int add(const FileStatus& status);
    // The last row of the same file takes the new state, and the details when the
    // status carries them; a file without a row gets one. Returns the row.
    int update(const FileStatus& status);
    const FileStatus& status(int row) const { return rows_.at(row); }
    // The layout check of a file, shown in the tooltip of its name.
    void setLayoutVerdict(const QString& name, const QString& verdict);

private:
    QList<FileStatus> rows_;
    QHash<QString, QString> verdicts_;
};
