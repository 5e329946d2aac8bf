#pragma once

#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// Pieces the utility windows share: the dark title panel across the top and the help
// button ("Abrir Arquivo de Ajuda") that opens the window's topic of the help file.
QLabel* criaPainelTitulo(const QString& texto, QWidget* parent);
QToolButton* criaBotaoAjuda(const QString& topico, QWidget* parent);
