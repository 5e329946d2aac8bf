/*
 * Picks background colours for the cells of relation grids. Rows alternate two colours by parity.
 * Each cell rule checks selection or focus first, then its error or highlight state, then falls
 * back to the row stripe.
 */
#include "CoresRelacao.h"

namespace CoresRelacao {

QColor linha(int row)
{
    // Even rows (0, 2, …) get the darker colour and odd rows the lighter one.
    return row % 2 == 0 ? QColor(218, 218, 197) : QColor(249, 249, 247);
}

QColor celulaUnidade(int row, bool faltando, bool selecionadaOuFocada)
{
    if (selecionadaOuFocada)
        return selecionada();
    return faltando ? vermelhoClaro() : linha(row);
}

QColor celulaFicha(int row, bool codigoInvalido, bool selecionadaOuFocada)
{
    // Unlike the unit cell, the ficha cell keeps showing an invalid code while selected, in the
    // strong red.
    if (selecionadaOuFocada)
        return codigoInvalido ? vermelho() : selecionada();
    return codigoInvalido ? vermelhoClaro() : linha(row);
}

QColor celulaListaOrc(int row, bool sinteticaLinha, bool selecionadaOuFocada)
{
    if (selecionadaOuFocada)
        return selecionada();
    return sinteticaLinha ? sintetica() : linha(row);
}

QColor celulaCategoria(int row, bool colunaVora, bool codigo, bool marcado, bool emBranco, bool selecionadaOuFocada)
{
    // emBranco counts only while the cell is selected and marcado only while it is not; a blank
    // code column stays strong red even when selected.
    if (selecionadaOuFocada)
        return codigo && emBranco ? vermelho() : selecionada();
    // While not selected, the colunaVora column is green regardless of its marks.
    if (colunaVora)
        return verdeClaro();
    return codigo && marcado ? vermelhoClaro() : linha(row);
}

} // namespace CoresRelacao
