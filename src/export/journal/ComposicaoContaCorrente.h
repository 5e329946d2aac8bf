#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A current-account composition of the chart — an SQL expression over the journal line
// and the tables joined to it — evaluated by the program on the texts as the server holds
// them. Only string literals, `TABLE.COLUMN`, "||", COALESCE, RIGHT(text, n) and
// REPLACE are understood, with the server's rules: NULL spreads through "||", RIGHT and
// REPLACE; CHAR values keep their padding; one byte is one character (single-byte
// character sets only, which the caller checks).
class ComposicaoContaCorrente {
public:
    // A text or NULL.
    using Texto = std::optional<QByteArray>;
    // A column's value as the caller holds it: read in place, valid while avalia() runs.
    using Valor = std::optional<QByteArrayView>;
    // Gives the slot of a column (table and column in upper case) in the values passed
    // to avalia(); -1 refuses the column.
    using Colunas = std::function<int(const QString& tabela, const QString& coluna)>;

    // nullopt when the text is anything else.
    static std::optional<ComposicaoContaCorrente> le(const QString& sql, const Colunas& colunas);

    Texto avalia(const std::vector<Valor>& valores) const;

private:
    struct No {
        enum class Tipo { Literal, Coluna, Concatena, Coalesce, Direita, Substitui } tipo;
        QByteArray literal;
        int slot = -1;
        int quantos = 0;
        std::vector<No> filhos;
    };
    class Leitor;

    static Texto avalia(const No& no, const std::vector<Valor>& valores);
    // Appends the value of `no` to `destino`; false when it is NULL.
    static bool acrescenta(const No& no, const std::vector<Valor>& valores, QByteArray& destino);

    No raiz_;
};
