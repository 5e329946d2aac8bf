#pragma once

#include <QTableView>

class ErrorLogModel;

// The export window's error log grid: its model, the log's colours, columns fitted to
// the pane with SOLUÇÃO taking the rest, and long texts wrapped inside taller rows.
class ErrorLogGrid : public QTableView {
    Q_OBJECT
public:
    explicit ErrorLogGrid(QWidget* parent = nullptr);

    ErrorLogModel* logModel() const { return model_; }

    // The column layout kept in `path` (widths, order, hidden columns).
    void loadLayout(const QString& path);
    void saveLayout(const QString& path) const;

    // The grid's name, also the name of its layout file.
    static const QString kName;

private:
    ErrorLogModel* model_;
};
