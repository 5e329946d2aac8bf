/*
 * Shows a program message in a modal QMessageBox with a single OK button, after turning the
 * message's carriage returns into the line feeds the box breaks lines on.
 */
#include "MostraMensagem.h"

#include <QApplication>
#include <QMessageBox>

QString textoParaCaixa(const QString& text)
{
    QString result = text;
    // "\r\n" has to go before the lone "\r"; in the other order "a\r\nb" would become "a\n\nb",
    // with an empty line.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

void MostraMensagem(const UserMessage& message, QWidget* parent)
{
    // This default stays if the message carries an icon value the switch does not list.
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (message.icon) {
    case UserMessage::Icon::Information:
        icon = QMessageBox::Information;
        break;
    case UserMessage::Icon::Warning:
        icon = QMessageBox::Warning;
        break;
    case UserMessage::Icon::Error:
        icon = QMessageBox::Critical;
        break;
    }
    QMessageBox box(icon, message.caption, textoParaCaixa(message.text), QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.exec();
}
