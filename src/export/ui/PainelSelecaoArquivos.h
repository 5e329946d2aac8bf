#pragma once

#include <QFrame>
#include <QSet>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Arquivos a Gerar": the list of the export's items with a check box each and the
// buttons "Marcar Todos", "Desmarcar Todos" and "Fechar Seleção", shown over the middle
// of the window it belongs to. What "Marcar Todos" ticks depends on the month: the
// window answers its button.
class PainelSelecaoArquivos : public QFrame {
    Q_OBJECT
public:
    explicit PainelSelecaoArquivos(QWidget* parent);

    // The line of item `number` (1 to 37); nullptr for another number.
    QListWidgetItem* item(int number) const;
    void marca(const QSet<int>& itens, bool marcado);
    void desmarcaTodos();
    QSet<int> marcados() const;

    // Shown over the middle of the window, the list with the focus.
    void abre();
    // Keeps the panel in the middle of the window (its size changed).
    void posiciona();

    QListWidget* lista() const { return lista_; }
    QPushButton* btnMarcaTodos() const { return btnMarcaTodos_; }
    QPushButton* btnDesmarcaTodos() const { return btnDesmarcaTodos_; }
    QPushButton* btnFecharSelecao() const { return btnFecharSelecao_; }

private:
    QListWidget* lista_;
    QPushButton* btnMarcaTodos_;
    QPushButton* btnDesmarcaTodos_;
    QPushButton* btnFecharSelecao_;
};
