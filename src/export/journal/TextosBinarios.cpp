/*
 * Reproduces in program code how the server orders and equates texts. compara() pads the shorter
 * text with blanks and compares unsigned bytes, and the trimming helpers give the views that
 * equality and TRIM compare. colacoesBinarias() asks the system tables whether every text column
 * of the given tables follows these rules. The column-kind tests let a caller decide, column by
 * column of a result, whether the byte-wise rules apply.
 */
#include "TextosBinarios.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"

#include <QVariantList>

#include <algorithm>

namespace {

// The single-byte character sets, one byte a character in the order of their codes:
// NONE, OCTETS, ASCII, ISO8859_1, WIN1252.
constexpr unsigned kUmBytePorLetra[] = {0, 1, 2, 21, 53};

} // namespace

namespace TextosBinarios {

int compara(const Texto& a, const Texto& b)
{
    // A NULL sorts before any text and two NULLs are equal: with `a` NULL and `b` set the result
    // is 0 - 1 = -1.
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    return compara(QByteArrayView(*a), QByteArrayView(*b));
}

int compara(QByteArrayView a, QByteArrayView b)
{
    // The walk covers the longer text, and missing bytes count as blanks. "AB" against "AB  "
    // walks 4 positions and gives 0, while "AB" against "AB!" meets ' ' against '!' and gives -1.
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Bytes compare unsigned, so a byte of 0x80 or above sorts after every ASCII byte.
        const uchar x = i < a.size() ? static_cast<uchar>(a[i]) : uchar(' ');
        const uchar y = i < b.size() ? static_cast<uchar>(b[i]) : uchar(' ');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QByteArrayView semBrancosAoFim(QByteArrayView texto)
{
    // A text made only of blanks ends as an empty view.
    while (!texto.isEmpty() && texto.back() == ' ')
        texto.chop(1);
    return texto;
}

QByteArrayView aparado(QByteArrayView texto)
{
    while (!texto.isEmpty() && texto.front() == ' ')
        texto = texto.sliced(1);
    return semBrancosAoFim(texto);
}

bool colacoesBinarias(db::Transaction& tr, const QStringList& tabelas)
{
    // The tables' names, then the character sets, all bound.
    QVariantList valores;
    for (const QString& tabela : tabelas)
        valores << tabela;
    for (unsigned id : kUmBytePorLetra)
        valores << id;
    const auto marcas = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); };
    // Counts the text columns of the tables whose character set is outside the list above, or
    // whose collation name differs from the character set's own name. IS DISTINCT FROM also counts
    // a column whose collation row the LEFT JOIN did not find.
    db::ResultSet rs = tr.query(
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF "
                       "INNER JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "INNER JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                       "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                       "  AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
                       "WHERE RF.RDB$RELATION_NAME IN (")
            + marcas(tabelas.size())
            + QStringLiteral(") AND F.RDB$FIELD_TYPE IN (14, 37) AND (CS.RDB$CHARACTER_SET_ID NOT IN (")
            + marcas(std::size(kUmBytePorLetra))
            + QStringLiteral(") OR CO.RDB$COLLATION_NAME IS DISTINCT FROM CS.RDB$CHARACTER_SET_NAME)"),
        valores);
    // True only when no offending column was counted; a query that returns no row gives false.
    return rs.next() && rs.value(0).asInt() == 0;
}

bool ehTexto(const db::ResultSet& rs, int coluna)
{
    if (rs.columnKind(coluna) != db::ColumnKind::Text)
        return false;
    // Only the low byte of the column's character set value is looked up in the list.
    return std::ranges::find(kUmBytePorLetra, rs.columnCharset(coluna) & 0xFF) != std::end(kUmBytePorLetra);
}

bool ehExato(const db::ResultSet& rs, int coluna)
{
    return rs.columnKind(coluna) == db::ColumnKind::Integer;
}

bool ehInteiro(const db::ResultSet& rs, int coluna)
{
    // An exact number counts as an integer only with scale 0.
    return ehExato(rs, coluna) && rs.columnScale(coluna) == 0;
}

} // namespace TextosBinarios
