/*
 * Builds the title panel and the help button with fixed object names and styling, so that every
 * utility window shares them.
 */
#include "PartesJanela.h"

#include "widgets/AbreAjuda.h"

#include <QLabel>
#include <QToolButton>

QLabel* criaPainelTitulo(const QString& texto, QWidget* parent)
{
    auto* painel = new QLabel(texto, parent);
    painel->setObjectName(QStringLiteral("pnlTitulo"));
    painel->setStyleSheet(QStringLiteral("background: #535353; color: white; font-weight: bold; padding: 6px;"));
    return painel;
}

QToolButton* criaBotaoAjuda(const QString& topico, QWidget* parent)
{
    auto* botao = new QToolButton(parent);
    botao->setObjectName(QStringLiteral("spHelp"));
    botao->setText(QStringLiteral("?"));
    botao->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    // The button is the connection's context, so the connection ends with the button; topico is
    // copied into the lambda.
    QObject::connect(botao, &QToolButton::clicked, botao, [topico] { AbreAjuda(topico); });
    return botao;
}
