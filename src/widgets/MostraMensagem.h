#pragma once

#include "core/UserMessage.h"

class QWidget;

// A system message box with a single OK button for a message of the program. Lines of
// the text are separated by "\r" (or "\r\n"). Without a parent the box belongs to the
// application's active window.
void MostraMensagem(const UserMessage& message, QWidget* parent = nullptr);

// The text as a message box shows it: each "\r\n" or "\r" is a line break.
QString textoParaCaixa(const QString& text);
