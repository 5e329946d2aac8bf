#pragma once

#include <QPushButton>

// A push button of the export window: named for the tests, and never the dialog's default
// button, so Enter in a field does not press it.
inline QPushButton* botaoJanela(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}
