#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace db {
class ResultSet;
class Transaction;
} // namespace db

// The server's rules for texts that the program reproduces when it compares or groups
// rows itself: single-byte character sets under their binary collation, where texts
// compare byte by byte with the shorter one padded with blanks.
namespace TextosBinarios {

using Texto = std::optional<QByteArray>;

// As the server orders them: NULL before any text. 0 for texts that differ only by
// trailing blanks.
int compara(const Texto& a, const Texto& b);
int compara(QByteArrayView a, QByteArrayView b);

// The text without its trailing blanks: what the server's equality compares (as a key);
// aparado() also without its leading ones (TRIM).
QByteArrayView semBrancosAoFim(QByteArrayView texto);
QByteArrayView aparado(QByteArrayView texto);

// Whether every text column of `tabelas` is of a single-byte character set under its
// binary collation.
bool colacoesBinarias(db::Transaction& tr, const QStringList& tabelas);

// Column kinds of a result set: a text of a single-byte character set; an exact number
// (any scale); an integer.
bool ehTexto(const db::ResultSet& rs, int coluna);
bool ehExato(const db::ResultSet& rs, int coluna);
bool ehInteiro(const db::ResultSet& rs, int coluna);

} // namespace TextosBinarios
