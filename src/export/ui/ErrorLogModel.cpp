/*
 * Holds the run's error log rows and serves them as six read-only columns. append() adds one row
 * at the end inside an insert notification, so a view can fit just that row. clear() resets the
 * whole model.
 */
#include "ErrorLogModel.h"

ErrorLogModel::ErrorLogModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int ErrorLogModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ErrorLogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ErrorLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const ErrorLogRow& r = rows_.at(index.row());
    if (role == Qt::ToolTipRole) {
        // The whole text, also where the cell cuts it (SOLUÇÃO keeps only its start).
        const QString text = index.column() == Corrigir ? r.solucao : data(index, Qt::DisplayRole).toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Status:
        return r.status;
    case Seq:
        return r.seq;
    case Tipo:
        return r.tipo;
    case Id:
        return r.id;
    case Erro:
        return r.erro;
    case Corrigir:
        return CORRIGIR(r.solucao);
    default:
        return {};
    }
}

QVariant ErrorLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Status:
        return QStringLiteral("...");
    case Seq:
        return QStringLiteral("SEQ");
    case Tipo:
        return QStringLiteral("TIPO");
    case Id:
        return QStringLiteral("CHAVE");
    case Erro:
        return QStringLiteral("ERRO");
    case Corrigir:
        return QStringLiteral("SOLUÇÃO");
    default:
        return {};
    }
}

QStringList ErrorLogModel::fieldNames()
{
    // Keeps the order of Column, because the layout file maps a field to the logical column at
    // that field's index in this list.
    return {QStringLiteral("STATUS"), QStringLiteral("SEQ"),  QStringLiteral("TIPO"),
            QStringLiteral("ID"),     QStringLiteral("ERRO"), QStringLiteral("CORRIGIR")};
}

void ErrorLogModel::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void ErrorLogModel::append(const ErrorLogRow& row)
{
    const int n = static_cast<int>(rows_.size());
    // The new row's index is the current count, and it is announced before the append so that
    // views see the insertion.
    beginInsertRows({}, n, n);
    rows_.append(row);
    endInsertRows();
}
