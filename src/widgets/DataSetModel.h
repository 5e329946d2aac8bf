#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>

namespace db {
class DataSet;
}

// A grid's view of a DataSet: one column per field given, edits written to the data set
// (pending until the window saves). A check-box column shows and sets "S"/"N".
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString titulo;
        QString campo;
        bool editavel = false;
        bool marcador = false;   // "S"/"N" as a check box
        bool destaque = false;   // title in bold underlined type: the column to type into
    };

    explicit DataSetModel(QObject* parent = nullptr);

    // The data set stays owned by the caller; call recarrega() after replacing its rows.
    void setDataSet(db::DataSet* dataSet, QList<Coluna> colunas);
    db::DataSet* dataSet() const { return dataSet_; }
    const QList<Coluna>& colunas() const { return colunas_; }
    int coluna(const QString& campo) const;
    void recarrega();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Sets a field of a row as an edit of the user does; returns the row's new position.
    int altera(int row, const QString& campo, const QVariant& value);

signals:
    // A row was changed (the post of an edit); `row` is its position after the change.
    void linhaAlterada(int row);

private:
    db::DataSet* dataSet_ = nullptr;
    QList<Coluna> colunas_;
};
