#include "ErrorLogGrid.h"

#include "ErrorLogModel.h"
#include "GridLayoutFile.h"

#include <QHeaderView>
#include <QTimer>

const QString ErrorLogGrid::kName = QStringLiteral("DBGridLog");

ErrorLogGrid::ErrorLogGrid(QWidget* parent) : QTableView(parent), model_(new ErrorLogModel(this))
{
    setObjectName(kName);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(true);
    QPalette grade = palette();
    grade.setColor(QPalette::Base, QColor(239, 239, 230));
    grade.setColor(QPalette::AlternateBase, QColor(247, 247, 239));
    grade.setColor(QPalette::Text, Qt::black);
    grade.setColor(QPalette::Highlight, QColor(247, 222, 156));
    grade.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(grade);
    // The columns fit the pane: SOLUÇÃO takes what the others leave, and long texts
    // wrap inside taller rows instead of running off the right edge.
    const int larguras[ErrorLogModel::ColumnCount] = {30, 40, 120, 110, 300, 300};
    for (int column = 0; column < ErrorLogModel::ColumnCount; ++column)
        setColumnWidth(column, larguras[column]);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(true);
    // Rows are fitted one by one as they arrive (fitting all of them at every new row
    // would slow down a run with many errors), and all again when a column changes width.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            resizeRowToContents(row);
    });
    auto* ajustaLinhas = new QTimer(this);
    ajustaLinhas->setSingleShot(true);
    connect(ajustaLinhas, &QTimer::timeout, this, &QTableView::resizeRowsToContents);
    connect(horizontalHeader(), &QHeaderView::sectionResized, ajustaLinhas, qOverload<>(&QTimer::start));
}

void ErrorLogGrid::loadLayout(const QString& path)
{
    GridLayoutFile::load(path, horizontalHeader(), ErrorLogModel::fieldNames());
}

void ErrorLogGrid::saveLayout(const QString& path) const
{
    GridLayoutFile::save(path, kName, horizontalHeader(), ErrorLogModel::fieldNames());
}
