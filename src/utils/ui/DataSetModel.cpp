/*
 * Shows a db::DataSet as a table model. The columns come from setColunas, or from every field
 * while none have been given, and each cell reads and writes the data set by its column's field
 * name. The model holds only a reference to the data set and is not told when it changes, so
 * recarrega must follow a reload or cancel.
 */
#include "DataSetModel.h"

#include <QColor>
#include <QDate>

DataSetModel::DataSetModel(db::DataSet& dados, QObject* parent)
    : QAbstractTableModel(parent), dados_(dados)
{
}

void DataSetModel::setColunas(QList<Coluna> colunas)
{
    beginResetModel();
    // From here on the columns are fixed, and recarrega() no longer rebuilds them from the fields.
    todasColunas_ = false;
    colunas_ = std::move(colunas);
    endResetModel();
}

void DataSetModel::recarrega()
{
    beginResetModel();
    if (todasColunas_) {
        colunas_.clear();
        for (const db::FieldDef& field : dados_.fields())
            colunas_.append({field.name, field.name, false});
    }
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : dados_.rowCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(colunas_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    // A column whose field the current data set lacks shows as empty instead of failing the
    // lookup.
    if (!index.isValid() || dados_.fieldIndex(campo(index.column())) < 0)
        return {};
    const QVariant valor = dados_.value(index.row(), campo(index.column()));
    switch (role) {
    case Qt::DisplayRole:
        if (valor.typeId() == QMetaType::QDate)
            return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Strings are shown without surrounding blanks, while EditRole still gives the stored
        // value.
        return valor.typeId() == QMetaType::QString ? QVariant(valor.toString().trimmed()) : valor;
    case Qt::EditRole:
        return valor;
    case Qt::BackgroundRole:
        if (cor_) {
            const QColor cor = cor_(index.row(), campo(index.column()));
            if (cor.isValid())
                return cor;
        }
        return {};
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < colunas_.size())
        return colunas_.at(section).titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && colunas_.at(index.column()).editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    bool ok = false;
    // A value that the field's type cannot take is refused, and the cell keeps its old value.
    db::DataSet::convert(dados_.field(campo(index.column())), value, &ok);
    if (!ok)
        return false;
    dados_.setValue(index.row(), campo(index.column()), value);
    // The list has no index or filter: the row stays where it is.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    return true;
}
