/*
 * Parses a composition's SQL text into a tree of No nodes with the nested Leitor, resolving each
 * TABLE.COLUMN to a slot through the caller's Colunas callback, then evaluates that tree over one
 * row's column values as byte texts. Parsing must consume the whole text or it fails. During
 * evaluation acrescenta() appends the parts of a concatenation straight into one buffer, and
 * avalia() handles the functions and the NULL rules. The slots given by the callback must index
 * the vector later passed to avalia().
 */
#include "ComposicaoContaCorrente.h"

#include "core/db/TextCodec.h"

// Recursive descent over the composition's text; any construct it does not know ends
// the reading with nullopt, so the caller keeps the server's evaluation.
class ComposicaoContaCorrente::Leitor {
public:
    Leitor(const QString& sql, const Colunas& colunas) : sql_(sql), colunas_(colunas) {}

    // Succeeds only when the whole text is consumed; e.g. "A.X B" parses A.X, stops before B, and
    // pos_ short of the end gives nullopt.
    std::optional<No> le()
    {
        std::optional<No> no = expressao();
        espacos();
        if (!no || pos_ != sql_.size())
            return std::nullopt;
        return no;
    }

private:
    void espacos()
    {
        while (pos_ < sql_.size() && sql_[pos_].isSpace())
            ++pos_;
    }

    // The match is case-sensitive, which suits the punctuation it is used for.
    bool aceita(QLatin1StringView simbolo)
    {
        espacos();
        if (!QStringView(sql_).mid(pos_).startsWith(simbolo))
            return false;
        pos_ += simbolo.size();
        return true;
    }

    // Empty when the next character is not a letter, digit, '_' or '$'; upper-casing makes names
    // match in any case.
    QString nome()
    {
        espacos();
        const qsizetype inicio = pos_;
        while (pos_ < sql_.size() && (sql_[pos_].isLetterOrNumber() || sql_[pos_] == u'_' || sql_[pos_] == u'$'))
            ++pos_;
        return sql_.mid(inicio, pos_ - inicio).toUpper();
    }

    // expressao := primario ("||" primario)*
    std::optional<No> expressao()
    {
        std::optional<No> primeiro = primario();
        // A single primary is returned as it is, with no Concatena node around it.
        if (!primeiro || !aceita(QLatin1StringView("||")))
            return primeiro;
        No concatena{No::Tipo::Concatena, {}, -1, 0, {std::move(*primeiro)}};
        do {
            std::optional<No> outro = primario();
            if (!outro)
                return std::nullopt;
            concatena.filhos.push_back(std::move(*outro));
        } while (aceita(QLatin1StringView("||")));
        return concatena;
    }

    std::optional<No> primario()
    {
        espacos();
        if (pos_ >= sql_.size())
            return std::nullopt;
        if (sql_[pos_] == u'\'')
            return literal();
        if (aceita(QLatin1StringView("("))) {
            std::optional<No> dentro = expressao();
            // The parentheses leave no node of their own: the inner expression is the result.
            return dentro && aceita(QLatin1StringView(")")) ? dentro : std::nullopt;
        }
        const QString palavra = nome();
        // A word starting with a digit is a number, which is accepted only as RIGHT's count.
        if (palavra.isEmpty() || palavra[0].isDigit())
            return std::nullopt;
        if (aceita(QLatin1StringView(".")))
            return coluna(palavra);
        // A bare name with neither '.' nor '(' after it is not understood.
        if (!aceita(QLatin1StringView("(")))
            return std::nullopt;
        if (palavra == QLatin1String("COALESCE"))
            return funcao(No::Tipo::Coalesce, 2, 0);
        if (palavra == QLatin1String("REPLACE"))
            return funcao(No::Tipo::Substitui, 3, 3);
        if (palavra == QLatin1String("RIGHT")) {
            std::optional<No> texto = expressao();
            espacos();
            if (!texto || !aceita(QLatin1StringView(",")))
                return std::nullopt;
            bool ok = false;
            // The count is read with nome(), so it must be a plain run of digits; e.g. "RIGHT(A.X,
            // 4)" gives 4, while "-1" fails at the sign and "4.0" fails at the '.'.
            const int quantos = nome().toInt(&ok);
            if (!ok || quantos < 0 || !aceita(QLatin1StringView(")")))
                return std::nullopt;
            return No{No::Tipo::Direita, {}, -1, quantos, {std::move(*texto)}};
        }
        return std::nullopt;
    }

    // Arguments up to ")": at least `minimo`, at most `maximo` (0: any number).
    std::optional<No> funcao(No::Tipo tipo, int minimo, int maximo)
    {
        No no{tipo, {}, -1, 0, {}};
        do {
            std::optional<No> argumento = expressao();
            if (!argumento)
                return std::nullopt;
            no.filhos.push_back(std::move(*argumento));
        } while (aceita(QLatin1StringView(",")));
        const int n = static_cast<int>(no.filhos.size());
        if (!aceita(QLatin1StringView(")")) || n < minimo || (maximo > 0 && n > maximo))
            return std::nullopt;
        return no;
    }

    std::optional<No> literal()
    {
        QString texto;
        // Skips the opening quote; a doubled quote stands for one, e.g. 'it''s' gives it's, and a
        // text without its closing quote fails.
        ++pos_;
        for (;;) {
            if (pos_ >= sql_.size())
                return std::nullopt;
            const QChar c = sql_[pos_++];
            if (c != u'\'') {
                texto += c;
            } else if (pos_ < sql_.size() && sql_[pos_] == u'\'') {
                texto += c;
                ++pos_;
            } else {
                break;
            }
        }
        // Encoded once at parse time so the literal joins the column bytes as the server holds
        // them.
        return No{No::Tipo::Literal, db::TextCodec().encode(texto), -1, 0, {}};
    }

    std::optional<No> coluna(const QString& tabela)
    {
        const QString nomeColuna = nome();
        if (nomeColuna.isEmpty())
            return std::nullopt;
        // The callback decides which columns are known; a refused one makes the whole composition
        // unreadable.
        const int slot = colunas_(tabela, nomeColuna);
        if (slot < 0)
            return std::nullopt;
        return No{No::Tipo::Coluna, {}, slot, 0, {}};
    }

    const QString& sql_;
    const Colunas& colunas_;
    qsizetype pos_ = 0;
};

std::optional<ComposicaoContaCorrente> ComposicaoContaCorrente::le(const QString& sql, const Colunas& colunas)
{
    std::optional<No> raiz = Leitor(sql, colunas).le();
    if (!raiz)
        return std::nullopt;
    ComposicaoContaCorrente c;
    c.raiz_ = std::move(*raiz);
    return c;
}

ComposicaoContaCorrente::Texto ComposicaoContaCorrente::avalia(const std::vector<Valor>& valores) const
{
    return avalia(raiz_, valores);
}

bool ComposicaoContaCorrente::acrescenta(const No& no, const std::vector<Valor>& valores, QByteArray& destino)
{
    switch (no.tipo) {
    case No::Tipo::Literal:
        destino += no.literal;
        return true;
    case No::Tipo::Coluna: {
        // The slot was checked non-negative when parsed; the caller's vector must reach it.
        const Valor& valor = valores[static_cast<std::size_t>(no.slot)];
        if (valor)
            destino += *valor;
        // A NULL column stops the concatenation; bytes already appended stay in destino, but
        // avalia() then discards that buffer.
        return valor.has_value();
    }
    case No::Tipo::Concatena:
        for (const No& filho : no.filhos) {
            if (!acrescenta(filho, valores, destino))
                return false;
        }
        return true;
    default: {
        const Texto valor = avalia(no, valores);
        if (valor)
            destino += *valor;
        return valor.has_value();
    }
    }
}

ComposicaoContaCorrente::Texto ComposicaoContaCorrente::avalia(const No& no, const std::vector<Valor>& valores)
{
    switch (no.tipo) {
    case No::Tipo::Literal:
    case No::Tipo::Coluna:
    case No::Tipo::Concatena: {
        QByteArray junto;
        if (!acrescenta(no, valores, junto))
            return std::nullopt;
        return junto;
    }
    case No::Tipo::Coalesce:
        // The first non-NULL argument wins and the later ones are not evaluated.
        for (const No& filho : no.filhos) {
            Texto valor = avalia(filho, valores);
            if (valor)
                return valor;
        }
        return std::nullopt;
    case No::Tipo::Direita: {
        const Texto texto = avalia(no.filhos[0], valores);
        if (!texto)
            return std::nullopt;
        // right() counts bytes, matching the one-byte-per-character rule, and gives the whole text
        // when quantos exceeds its length.
        return texto->right(no.quantos);
    }
    case No::Tipo::Substitui: {
        Texto texto = avalia(no.filhos[0], valores);
        const Texto procura = avalia(no.filhos[1], valores);
        const Texto troca = avalia(no.filhos[2], valores);
        // All three arguments are evaluated before the check, and any NULL among them makes the
        // result NULL.
        if (!texto || !procura || !troca)
            return std::nullopt;
        // An empty search text leaves the text unchanged rather than inserting the replacement
        // between bytes.
        if (!procura->isEmpty())
            texto->replace(*procura, *troca);
        return texto;
    }
    }
    // Reached only for a tipo outside the enum's values.
    return std::nullopt;
}
