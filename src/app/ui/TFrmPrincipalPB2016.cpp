/*
 * Sets the main window's caption and a starting size of 1024 by 700.
 */
#include "TFrmPrincipalPB2016.h"

TFrmPrincipalPB2016::TFrmPrincipalPB2016(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Duvadira de Vozura zu Vedaza zo Virorav"));
    resize(1024, 700);
}
