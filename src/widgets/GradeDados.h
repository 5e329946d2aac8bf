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
    // Prepares the editor of a cell when it opens (input mask, length).
    using PreparaEditor = std::function<void(QWidget* editor, const QModelIndex& index)>;

    explicit GradeDados(QWidget* parent = nullptr);

    DataSetModel* modelo() const;
    void setCor(Cor cor, Texto texto = {});
    const Cor& cor() const { return cor_; }
    const Texto& texto() const { return texto_; }
    void setPreparaEditor(PreparaEditor prepara) { preparaEditor_ = std::move(prepara); }
    const PreparaEditor& preparaEditor() const { return preparaEditor_; }
    // Enter posts the cell being typed into and goes to the same cell of the next row
    // (when nobody listens to teclaEnter).
    void setEnterDesce(bool desce) { enterDesce_ = desce; }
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
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void desce();

    Cor cor_;
    Texto texto_;
    PreparaEditor preparaEditor_;
    bool enterDesce_ = false;
};
