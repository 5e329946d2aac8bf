#pragma once

#include <QDialog>
#include <functional>

class GradeDados;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class Tdm;

// What the relationship windows share: FormShow() runs once, when the window is first
// shown, and an error it raises reaches the user through the application's handler; the
// dark title band across the top.
class JanelaRelacao : public QDialog {
    Q_OBJECT
public:
    virtual void FormShow() = 0;

    // The title band, also of the pick-lists.
    static QLabel* faixaTitulo(const QString& texto, QWidget* parent);
    // A button that Enter in the window does not press.
    static QPushButton* botao(const QString& texto, const QString& nome, QWidget* parent);
    // The help button ("spHelp", hint "Abrir Arquivo de Ajuda").
    static QToolButton* botaoAjuda(QWidget* parent);
    // The bottom bar: the F2 hint and "Setas de Direção = Navegação", then the help
    // button and `botoes` at the right.
    static QHBoxLayout* rodape(const QString& dicaF2, QToolButton* ajuda, const QList<QPushButton*>& botoes,
                               QWidget* parent);
    // The reference folder (directory code "TD"); empty, after telling the user, when it
    // cannot be resolved.
    static QString pastaReferencia(Tdm& dm);
    // Runs `acao`; an error it raises reaches the user through the application's
    // handler. False when it failed.
    static bool tenta(const std::function<void()>& acao);
    // "Salvar" of a grid's list: posts the cell being typed into, runs `salva` (which
    // rolls back and throws when the database refuses) and repaints the grid.
    static bool salvaNaGrade(GradeDados* grade, const std::function<void()>& salva);

protected:
    using QDialog::QDialog;
    void showEvent(QShowEvent* event) override;

private:
    bool mostrada_ = false;
};
