#pragma once

#include <QTableView>
#include <functional>

class DataSetModel;

// The data grid of the relationship windows: whole rows of a DataSetModel, cells painted
// by a colour function (when set), F2 reported instead of starting an edit (when
// someone listens), and no way to add rows: the Insert key does nothing.
class GradeDados : public QTableView {
    Q_OBJECT
public:
    // Colour of a cell; `selecionada`: the cell is selected or has the focus.
    using Cor = std::function<QColor(const QModelIndex& index, bool selecionada)>;
    // Text colour and boldness of a cell, when they differ from black and regular.
    using Texto = std::function<void(const QModelIndex& index, bool selecionada, QColor& cor, bool& negrito)>;

    explicit GradeDados(QWidget* parent = nullptr);

    DataSetModel* modelo() const;
    void setCor(Cor cor, Texto texto = {});
    const Cor& cor() const { return cor_; }
    const Texto& texto() const { return texto_; }
    int linhaAtual() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    void vaiPara(int row);
    // Ends the edit of the current cell, writing its value (the row's post).
    void posta();
    bool editando() const { return state() == QAbstractItemView::EditingState; }

signals:
    void teclaF2();
    void teclaEnter();
    // Arrow down on the last row or Insert: a new row wanted.
    void novaLinha();
    void linhaMudou(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    Cor cor_;
    Texto texto_;
};
