/*
 * Keeps one factory per window kind in a map. Every registration or withdrawal emits alterado,
 * even the withdrawal of a window that was never registered.
 */
#include "RegistroJanelas.h"

void RegistroJanelas::registra(Janela janela, Fabrica fabrica)
{
    if (fabrica)
        fabricas_.insert(janela, std::move(fabrica));
    else
        fabricas_.remove(janela);
    emit alterado();
}

QWidget* RegistroJanelas::cria(Janela janela, QWidget* parent) const
{
    const auto it = fabricas_.constFind(janela);
    // An unknown window gives nullptr without calling anything.
    return it == fabricas_.constEnd() ? nullptr : (*it)(parent);
}
