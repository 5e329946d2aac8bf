/*
 * A QTableView for data-set grids: CorDelegate lets windows colour cells through the grid's cor
 * and texto functions, and the grid adds keyboard conventions. Insert, and Down on the last row,
 * emit novaLinha; F2 and Enter emit teclaF2 and teclaEnter only when a window listens, otherwise
 * they fall back to the table's own handling, and with enterDesce_ Enter moves to the next row,
 * also after an editor closes. currentChanged reports row changes through linhaMudou, and posta()
 * commits an open editor by moving the current index away and back.
 */
#include "GradeDados.h"

#include "DataSetModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints each cell with the grid's colour function, so that colours carrying a meaning
// (missing data, invalid codes) also show on the selected cell.
class CorDelegate : public QStyledItemDelegate {
public:
    explicit CorDelegate(GradeDados* grade) : QStyledItemDelegate(grade), grade_(grade) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // With no colour function the style paints as usual, selection highlight included.
        if (!grade_->cor()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The current cell counts as selected even when the selection is elsewhere, so it keeps
        // its highlight colour.
        const bool selecionada = (option.state & QStyle::State_Selected) || index == grade_->currentIndex();
        painter->fillRect(option.rect, grade_->cor()(index, selecionada));
        QStyleOptionViewItem opt = option;
        // Clearing the selected and focus states stops the style from painting its own highlight
        // over the colour just filled.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QColor texto = Qt::black;
        bool negrito = false;
        if (grade_->texto())
            grade_->texto()(index, selecionada, texto, negrito);
        opt.palette.setColor(QPalette::Text, texto);
        opt.font.setBold(negrito);
        QStyledItemDelegate::paint(painter, opt, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Lets the window adjust each new editor for the cell it edits.
        if (editor && grade_->preparaEditor())
            grade_->preparaEditor()(editor, index);
        return editor;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        const QFont font = option->font;
        QStyledItemDelegate::initStyleOption(option, index);
        option->font = font;   // keep the boldness chosen in paint()
    }

private:
    GradeDados* grade_;
};

} // namespace

GradeDados::GradeDados(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new CorDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Rows are a fixed six pixels taller than the font's line height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(28);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::EditKeyPressed);
}

DataSetModel* GradeDados::modelo() const
{
    return qobject_cast<DataSetModel*>(model());
}

void GradeDados::setCor(Cor cor, Texto texto)
{
    cor_ = std::move(cor);
    texto_ = std::move(texto);
    viewport()->update();
}

void GradeDados::vaiPara(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    // Keeps the column of the current cell, or the first column when there is none.
    const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(row, coluna));
    scrollTo(currentIndex());
}

void GradeDados::posta()
{
    if (!editando())
        return;
    // Moving the current index commits the open editor and closes it.
    const QModelIndex atual = currentIndex();
    setCurrentIndex(QModelIndex());
    setCurrentIndex(atual);
}

void GradeDados::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        // Only when a window listens; otherwise F2 falls through to QTableView, where
        // EditKeyPressed opens the editor.
        if (isSignalConnected(QMetaMethod::fromSignal(&GradeDados::teclaF2))) {
            emit teclaF2();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!editando() && isSignalConnected(QMetaMethod::fromSignal(&GradeDados::teclaEnter))) {
            emit teclaEnter();
            return;
        }
        if (!editando() && enterDesce_) {
            desce();
            return;
        }
        break;
    case Qt::Key_Insert:
        emit novaLinha();
        return;
    case Qt::Key_Down:
        // Down on the last row asks for a new row instead of doing nothing.
        if (model() && currentIndex().row() == model()->rowCount() - 1) {
            emit novaLinha();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void GradeDados::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update();
    // Also fires when the previous index was invalid, so the first row set is reported; -1 when
    // the current index is cleared, so posta() emits -1 and then the same row again.
    if (current.row() != previous.row() || !previous.isValid())
        emit linhaMudou(current.isValid() ? current.row() : -1);
}

void GradeDados::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // Enter in an editor ends it with this hint: the value is posted, go on to the next row.
    if (enterDesce_ && hint == QAbstractItemDelegate::SubmitModelCache)
        desce();
}

void GradeDados::desce()
{
    const QModelIndex atual = currentIndex();
    // On the last row Enter stays put; it does not append a row.
    if (atual.isValid() && atual.row() + 1 < model()->rowCount())
        setCurrentIndex(model()->index(atual.row() + 1, atual.column()));
}
