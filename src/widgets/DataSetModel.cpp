/*
 * Adapts a db::DataSet to QAbstractTableModel: each Coluna maps a view column to a field by name,
 * reads go straight to the data set, and edits go through setData() and altera(), which writes
 * with DataSet::setValue. Because setValue returns the row's position after the write, the model
 * announces either a layout change (the row moved) or a data change of that one row, then emits
 * linhaAlterada with the new position. setDataSet and recarrega reset the whole model, so views
 * drop their indexes and selection.
 */
#include "DataSetModel.h"

#include "TfrmAppException.h"
#include "core/db/DataSet.h"

#include <QFont>

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(db::DataSet* dataSet, QList<Coluna> colunas)
{
    beginResetModel();
    dataSet_ = dataSet;
    colunas_ = std::move(colunas);
    endResetModel();
}

int DataSetModel::coluna(const QString& campo) const
{
    // The field name is matched case-insensitively; -1 when no column shows that field.
    for (int c = 0; c < colunas_.size(); ++c) {
        if (colunas_[c].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void DataSetModel::recarrega()
{
    beginResetModel();
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->rowCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(colunas_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!dataSet_ || !index.isValid() || index.row() >= dataSet_->rowCount())
        return {};
    const Coluna& c = colunas_.at(index.column());
    // A column whose field the data set lacks shows blank instead of reading a field that is not
    // there.
    if (dataSet_->fieldIndex(c.campo) < 0)
        return {};
    const QVariant v = dataSet_->value(index.row(), c.campo);
    if (c.marcador) {
        if (role == Qt::CheckStateRole)
            return v.toString().trimmed() == u"S" ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // String values are shown trimmed; a null value shows as an empty string rather than as no
        // value.
        return v.isValid() ? QVariant(v.typeId() == QMetaType::QString ? v.toString().trimmed() : v.toString())
                           : QVariant(QString());
    case Qt::TextAlignmentRole: {
        const db::FieldType t = dataSet_->field(c.campo).type;
        // Every field type other than String and Memo counts as a number and is right-aligned.
        const bool numero = t != db::FieldType::String && t != db::FieldType::Memo;
        return QVariant::fromValue(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= colunas_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return colunas_.at(section).titulo;
    if (role == Qt::FontRole && colunas_.at(section).destaque) {
        QFont f;
        f.setBold(true);
        f.setUnderline(true);
        return f;
    }
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    const Coluna& c = colunas_.at(index.column());
    // A check-box column is toggled by its check box, never opened in an editor; other editable
    // columns get an editor.
    if (c.editavel)
        f |= c.marcador ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!dataSet_ || !index.isValid())
        return false;
    const Coluna& c = colunas_.at(index.column());
    if (!c.editavel)
        return false;
    QVariant novo = value;
    if (c.marcador) {
        if (role != Qt::CheckStateRole)
            return false;
        novo = value.toInt() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N");
    } else if (role != Qt::EditRole) {
        return false;
    }
    bool convertido = false;
    const QVariant canonico = db::DataSet::convert(dataSet_->field(c.campo), novo, &convertido);
    const QVariant atual = dataSet_->value(index.row(), c.campo);
    // When the new value converts to the field's type and equals the stored value, nullness
    // included, nothing is written and no signal is emitted.
    if (convertido && canonico == atual && canonico.isValid() == atual.isValid())
        return true;   // leaving a cell unchanged posts nothing
    try {
        altera(index.row(), c.campo, novo);
    } catch (...) {
        // A failing write is reported to the user and refused, so the view keeps the old value.
        reportaExcecao(std::current_exception());
        return false;
    }
    return true;
}

int DataSetModel::altera(int row, const QString& campo, const QVariant& value)
{
    const int nova = dataSet_->setValue(row, campo, value);
    // A row that moved shifts the rows between its old and new places, hence a layout change;
    // otherwise only that row's cells are repainted.
    if (nova != row) {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    } else {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    emit linhaAlterada(nova);
    return nova;
}
