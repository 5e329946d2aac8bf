#pragma once

#include <QColor>

// Colours of the relationship grids whose cells carry a meaning: rows alternate by their
// number (the first row is odd), a cell that needs the user's attention is light red,
// the selected or focused cell is orange, or pure red when it also needs attention.
namespace CoresRelacao {

inline QColor vermelhoClaro() { return QColor(255, 128, 128); }
inline QColor vermelho() { return QColor(255, 0, 0); }
inline QColor selecionada() { return QColor(255, 182, 108); }
inline QColor sintetica() { return QColor(0, 128, 128); }
inline QColor verdeClaro() { return QColor(192, 220, 192); }

// RGB(218,218,197) on odd-numbered rows, RGB(249,249,247) on even ones; `row` counts from 0.
QColor linha(int row);

// A cell of the budget-unit grid; `faltando`: an empty secretary's name, CPF or act.
QColor celulaUnidade(int row, bool faltando, bool selecionadaOuFocada);
// A cell of the fichas grid; `codigoInvalido` only for the COD_TCE cell of a row whose
// code is blank or not in the list.
QColor celulaFicha(int row, bool codigoInvalido, bool selecionadaOuFocada);
// A cell of the budget revenue pick-list; synthetic rows are teal.
QColor celulaListaOrc(int row, bool sinteticaLinha, bool selecionadaOuFocada);

// A cell of the economic-category grid: VORA's own columns are light green; the SAGRES
// code cell is light red when `marcado`, and when selected pure red if it is blank.
QColor celulaCategoria(int row, bool colunaVora, bool codigo, bool marcado, bool emBranco, bool selecionadaOuFocada);

} // namespace CoresRelacao
