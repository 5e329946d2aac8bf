/*
 * Base for the relationship dialogs. showEvent calls the subclass's FormShow only on the first
 * show and sends any exception to reportaExcecao. The static helpers build the shared title band,
 * buttons and footer bar. tenta is the common error guard, and pastaReferencia and salvaNaGrade
 * both run their work through it.
 */
#include "JanelaRelacao.h"

#include "core/config/Diretorios.h"
#include "session/Tdm.h"
#include "widgets/GradeDados.h"
#include "widgets/TfrmAppException.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

void JanelaRelacao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // mostrada_ keeps a second show, for example after hide(), from loading the window again.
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

QPushButton* JanelaRelacao::botao(const QString& texto, const QString& nome, QWidget* parent)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QToolButton* JanelaRelacao::botaoAjuda(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("spHelp"));
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    return b;
}

QHBoxLayout* JanelaRelacao::rodape(const QString& dicaF2, QToolButton* ajuda, const QList<QPushButton*>& botoes,
                                   QWidget* parent)
{
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(dicaF2, parent));
    barra->addSpacing(24);
    barra->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), parent));
    barra->addStretch();
    barra->addWidget(ajuda);
    for (QPushButton* b : botoes)
        barra->addWidget(b);
    return barra;
}

QString JanelaRelacao::pastaReferencia(Tdm& dm)
{
    // Stays empty when RetornaDiretorio throws, because tenta reports the error and returns false.
    QString pasta;
    tenta([&] { pasta = RetornaDiretorio(QStringLiteral("TD"), dm.voraIni(), dm.separator()); });
    return pasta;
}

bool JanelaRelacao::tenta(const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (...) {
        reportaExcecao(std::current_exception());
        return false;
    }
}

bool JanelaRelacao::salvaNaGrade(GradeDados* grade, const std::function<void()>& salva)
{
    // Posts the cell being typed into first, so its value is in the data set before the save. The
    // repaint happens whether the save succeeded or failed.
    grade->posta();
    const bool ok = tenta(salva);
    grade->viewport()->update();
    return ok;
}
