#include "JanelaRelacao.h"

#include "app/ui/TfrmAppException.h"

#include <QLabel>

void JanelaRelacao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (mostrada_)
        return;
    mostrada_ = true;
    try {
        FormShow();
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
}

QLabel* JanelaRelacao::faixaTitulo(const QString& texto, QWidget* parent)
{
    auto* faixa = new QLabel(texto, parent);
    faixa->setObjectName(QStringLiteral("pnlTitulo"));
    faixa->setStyleSheet(QStringLiteral("background:#404040;color:white;font-weight:bold;padding:8px;"));
    return faixa;
}
