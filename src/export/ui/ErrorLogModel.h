#pragma once

#include "export/ExportObserver.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The error log of the run as the grid DBGridLog shows it: STATUS ("..."), SEQ, TIPO,
// ID ("CHAVE"), ERRO and CORRIGIR ("SOLUÇÃO", the first 250 characters of SOLUCAO).
class ErrorLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Status, Seq, Tipo, Id, Erro, Corrigir, ColumnCount };

    explicit ErrorLogModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The field behind each column, as the grid layout file names it.
    static QStringList fieldNames();
    static QString CORRIGIR(const QString& solucao) { return solucao.left(250); }

    void clear();
    void append(const ErrorLogRow& row);
    const QList<ErrorLogRow>& rows() const { return rows_; }

private:
    QList<ErrorLogRow> rows_;
};
