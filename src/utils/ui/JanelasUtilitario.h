#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;
class RegistroJanelas;
class Tdm;

// The utility windows as the main window opens them, registered for the items of its
// utilities menu.
void registraJanelasUtilitario(RegistroJanelas& registro, Tdm& dm);

// A utility window by its class name, for the screenshot option; nullptr for a name that
// is not one of them.
QDialog* criaJanelaUtilitario(const QString& nome, Tdm& dm, QWidget* parent);
QStringList nomesJanelasUtilitario();
