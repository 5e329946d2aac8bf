#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;
class RegistroJanelas;
class Tdm;

// The relationship windows of this folder as the main window opens them: entities, budget
// units, the four modes of TFM9, linkages, programmes, economic categories, the payroll
// codes and the expense authorisers,
// registered for its menu items.
void registraJanelasRelacao(RegistroJanelas& registro, Tdm& dm);

// A window of this folder by its class name (the TFM9 modes as "TFM9", "TFM9-ReceitaExtra",
// "TFM9-DespesaExtra", "TFM9-Deducao"; the pick-lists "TFLista", "TFListaOrc" and "TFListaCATEC"), for
// the screenshot option; nullptr for a name that is not one of them.
QDialog* criaJanelaRelacao(const QString& nome, Tdm& dm, QWidget* parent);
QStringList nomesJanelasRelacao();
