#pragma once

#include <QMainWindow>

// The main window. For now only the frame; its menus and the export window come
// with the application shell.
class TFrmPrincipalPB2016 : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalPB2016(QWidget* parent = nullptr);
};
