/*
 * Keeps one row per generated file and shows it in five columns. The file name carries the state
 * icon and, when one is set, a layout verdict in its tooltip. add() appends a row. update() finds
 * the last row with the same name and changes its state and, when given, its details; with no such
 * row it appends. Verdicts are kept by name in a separate map, so they survive updates and apply
 * to every row of that name. clear() empties both.
 */
#include "StatusListModel.h"

#include "StatusIcons.h"

namespace {

// Initial widths of the five columns in Column order; columnWidth() gives 100 for any other
// column.
const int kWidths[StatusListModel::ColumnCount] = {370, 75, 90, 95, 200};

} // namespace

StatusListModel::StatusListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int StatusListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StatusListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StatusListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const FileStatus& s = rows_.at(index.row());
    if (role == Qt::DecorationRole && index.column() == Arquivo)
        return StatusIcons::icon(s.state);
    // Line counts and sizes are right-aligned.
    if (role == Qt::TextAlignmentRole && (index.column() == Linhas || index.column() == Tamanho))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The name's tooltip adds the verdict on a second line, such as "X.TXT" followed by its
    // verdict.
    if (role == Qt::ToolTipRole && index.column() == Arquivo && verdicts_.contains(s.name))
        return s.name + QLatin1Char('\n') + verdicts_.value(s.name);
    // Other tooltips fall through and show the same text as the cell.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Arquivo:
        return s.name;
    case Linhas:
        // A row without details shows only its name; the other cells stay empty.
        return s.hasDetails ? QVariant(QString::number(s.lines)) : QVariant();
    case Data:
        return s.hasDetails ? QVariant(s.date.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
    case Tamanho:
        return s.hasDetails ? QVariant(s.size) : QVariant();
    case Caminho:
        return s.hasDetails ? QVariant(s.fullPath) : QVariant();
    default:
        return {};
    }
}

QVariant StatusListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Arquivo:
        return QStringLiteral("Arquivo Gerado");
    case Linhas:
        return QStringLiteral("Linhas");
    case Data:
        return QStringLiteral("Data");
    case Tamanho:
        return QStringLiteral("Tamanho");
    case Caminho:
        return QStringLiteral("Arquivo Gerado em...");
    default:
        return {};
    }
}

int StatusListModel::columnWidth(int column)
{
    return column >= 0 && column < ColumnCount ? kWidths[column] : 100;
}

void StatusListModel::clear()
{
    beginResetModel();
    rows_.clear();
    verdicts_.clear();
    endResetModel();
}

int StatusListModel::add(const FileStatus& status)
{
    const int row = static_cast<int>(rows_.size());
    beginInsertRows({}, row, row);
    rows_.append(status);
    endInsertRows();
    return row;
}

int StatusListModel::update(const FileStatus& status)
{
    // Searches from the end, so with duplicate names the most recent row is the one updated.
    int row = static_cast<int>(rows_.size()) - 1;
    while (row >= 0 && rows_.at(row).name != status.name)
        --row;
    if (row < 0)
        return add(status);
    FileStatus& current = rows_[row];
    current.state = status.state;
    // A status without details keeps the details already shown, so a change of state alone does
    // not blank the row's counts.
    if (status.hasDetails) {
        current.hasDetails = true;
        current.lines = status.lines;
        current.date = status.date;
        current.size = status.size;
        current.fullPath = status.fullPath;
    }
    // The whole row is announced as changed, since the icon and any detail cell may differ.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return row;
}

void StatusListModel::setLayoutVerdict(const QString& name, const QString& verdict)
{
    verdicts_.insert(name, verdict);
    // Each row of that name is signalled for the tooltip role only. A verdict stored before its
    // row exists is shown once the row is added, because data() reads the map.
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_.at(row).name == name)
            emit dataChanged(index(row, Arquivo), index(row, Arquivo), {Qt::ToolTipRole});
}
