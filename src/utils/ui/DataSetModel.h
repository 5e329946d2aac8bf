#pragma once

#include "core/db/DataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <functional>

// A grid's view of a DataSet: the columns given, with their titles, or every field of
// the data set until columns are given; editable columns write into the data set as
// pending changes.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        bool editavel = false;
    };
    // Background of a cell, when it carries a meaning; an invalid colour otherwise.
    using CorCelula = std::function<QColor(int row, const QString& campo)>;

    explicit DataSetModel(db::DataSet& dados, QObject* parent = nullptr);

    void setColunas(QList<Coluna> colunas);
    // Shows the data set again from scratch (after a reload or a cancel).
    void recarrega();
    void setCorCelula(CorCelula cor) { cor_ = std::move(cor); }
    const QString& campo(int column) const { return colunas_.at(column).campo; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    db::DataSet& dados_;
    QList<Coluna> colunas_;
    bool todasColunas_ = true;
    CorCelula cor_;
};
