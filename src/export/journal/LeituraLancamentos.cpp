#include "LeituraLancamentos.h"

#include "ComposicaoContaCorrente.h"
#include "ConsultaLancamentos.h"
#include "EntidadesDoFiltro.h"
#include "TextosBinarios.h"

#include "core/db/ResultSet.h"
#include "core/db/TextCodec.h"
#include "core/db/Transaction.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

using namespace TextosBinarios;
using Texto = ComposicaoContaCorrente::Texto;
using LinhaJuntada = std::vector<Texto>;

// The tables of the statement whose columns a composition may use, by slot table index.
enum Tabela { Diario, Plano, Unidade, Vinculo, kTabelas };
const char* const kNomesTabelas[kTabelas] = {"CONDIA_TCE", "CONPLA_TCE", "TABUNIDADE", "VINCODIGO"};

// A column as a composition sees it: texts as the server holds them, integers in decimal.
Texto texto(const db::ResultSet& rs, int c)
{
    if (rs.isNull(c))
        return std::nullopt;
    if (ehExato(rs, c))
        return QByteArray::number(rs.rawInteger(c));
    return rs.rawText(c).toByteArray();
}

// The server's equality of texts ignores trailing blanks; so does a join key.
void acrescentaChave(std::string& chave, QByteArrayView texto)
{
    const QByteArrayView parte = semBrancosAoFim(texto);
    chave += std::to_string(parte.size());
    chave += ':';
    chave.append(parte.data(), static_cast<std::size_t>(parte.size()));
}

// The key of the `quantas` columns from `primeira` of the current row into `chave`, whose
// buffer can serve every row; false when one is NULL (it joins nothing).
bool chaveDe(const db::ResultSet& rs, int primeira, int quantas, std::string& chave)
{
    chave.clear();
    for (int c = primeira; c < primeira + quantas; ++c) {
        if (rs.isNull(c))
            return false;
        acrescentaChave(chave, rs.rawText(c));
    }
    return true;
}

// Keys looked up by view: no string is made per lookup.
struct HashDeChave {
    using is_transparent = void;
    std::size_t operator()(std::string_view chave) const { return std::hash<std::string_view>()(chave); }
};

// A small table joined to the journal lines, held in memory: its rows by key.
class Juncao {
public:
    // Reads the key columns and then `colunas` of every row. False when a key column is
    // not a text, one of the first `textos` columns is not a text or another column is
    // neither a text nor an integer.
    bool le(db::Transaction& tr, const QString& tabela, const QStringList& chaves, const QStringList& colunas,
            int textos)
    {
        db::ResultSet rs = tr.query(QStringLiteral("SELECT ") + (chaves + colunas).join(QStringLiteral(", "))
                                    + QStringLiteral(" FROM ") + tabela);
        const int nChaves = static_cast<int>(chaves.size());
        for (int c = 0; c < rs.columnCount(); ++c) {
            const bool deveSerTexto = c < nChaves + textos;
            if (!ehTexto(rs, c) && (deveSerTexto || !ehInteiro(rs, c)))
                return false;
        }
        std::string chave;
        while (rs.next()) {
            if (!chaveDe(rs, 0, nChaves, chave))
                continue;
            LinhaJuntada linha;
            for (int c = nChaves; c < rs.columnCount(); ++c)
                linha.push_back(texto(rs, c));
            porChave_[chave].push_back(std::move(linha));
        }
        return true;
    }

    const std::vector<LinhaJuntada>* linhas(std::string_view chave) const
    {
        const auto it = porChave_.find(chave);
        return it == porChave_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, std::vector<LinhaJuntada>, HashDeChave, std::equal_to<>> porChave_;
};

// The sum of an entry's amounts as the server's SUM makes it: exact at the scale of the
// amounts, or in floating point when one of them is; NULL when no line had an amount.
struct Soma {
    bool nula = true;
    qint64 exata = 0;
    double real = 0;

    void soma(const Soma& outra)
    {
        if (outra.nula)
            return;
        nula = false;
        exata += outra.exata;
        real += outra.real;
    }
};

// One line of an entry with its group's columns.
struct Entrada {
    Texto balco, ndocTipo, contaCorrente, tipo, isf;
    Soma valor;
};

int comparaEntradas(const Entrada& a, const Entrada& b)
{
    for (auto campo : {&Entrada::balco, &Entrada::ndocTipo, &Entrada::contaCorrente, &Entrada::tipo, &Entrada::isf}) {
        if (const int c = compara(a.*campo, b.*campo))
            return c;
    }
    return 0;
}

qint64 potencia10(int e)
{
    qint64 p = 1;
    while (e-- > 0)
        p *= 10;
    return p;
}

// The current-account type of an account from its ESPECIFIC: "(1)" to "(10)" in its
// first four characters, without blanks around; 0 when ESPECIFIC is NULL or starts with a
// blank; -1 (the account is left out) otherwise. `coluna` gets the statement's TIPO column.
int tipoDaConta(const Texto& especific, Texto& coluna)
{
    static const QByteArray kMarcas[] = {"", "(1)", "(2)", "(3)", "(4)", "(5)", "(6)", "(7)", "(8)", "(9)", "(10)"};
    coluna.reset();
    if (!especific)
        return 0;
    const QByteArray inicio = especific->left(4);
    const QByteArrayView marca = aparado(inicio);
    coluna = aparado(*especific).isEmpty() ? QByteArray("(0)") : marca.toByteArray();
    for (int t = 1; t < ConsultaLancamentos::kTipos; ++t) {
        if (marca == kMarcas[t])
            return t;
    }
    return especific->isEmpty() || especific->at(0) == ' ' ? 0 : -1;
}

// Whether the program knows the types of the journal's columns (see le()); the scale of
// exact amounts and whether an amount is in floating point.
bool tiposConhecidos(const db::ResultSet& tipos, int fixas, int& escala, bool& real)
{
    enum { UG, SEQ, BALCO, NDOC_TIPO, ISF, CODLO, VINGRUPO, VINCODIGO, CREDI, DEBIT };
    bool conhecidos = ehInteiro(tipos, UG) && ehInteiro(tipos, SEQ);
    for (int c : {BALCO, NDOC_TIPO, ISF, CODLO, VINGRUPO, VINCODIGO})
        conhecidos = conhecidos && ehTexto(tipos, c);
    escala = 0;
    real = false;
    for (int c : {CREDI, DEBIT}) {
        const bool flutuante = tipos.columnKind(c) == db::ColumnKind::Real;
        if (ehExato(tipos, c))
            escala = std::min(escala, tipos.columnScale(c));
        real = real || flutuante;
        conhecidos = conhecidos && (ehExato(tipos, c) || flutuante);
    }
    for (int c = fixas; c < tipos.columnCount(); ++c)
        conhecidos = conhecidos && (ehTexto(tipos, c) || ehInteiro(tipos, c));
    // HAVING compares the sum cast to two decimals: exact amounts of more decimals would
    // be rounded first.
    return conhecidos && escala >= -2;
}

} // namespace

// The compositions read by the program, and the columns they use, each with its slot.
struct LeituraLancamentos::Programa {
    std::vector<ComposicaoContaCorrente> porTipo;
    std::vector<std::pair<int, QString>> colunas;   // table, column; by slot

    static std::optional<Programa> de(const QStringList& composicoes)
    {
        Programa p;
        const auto slot = [&p](const QString& tabela, const QString& coluna) {
            int indice = -1;
            for (int i = 0; i < kTabelas; ++i) {
                if (tabela == QLatin1String(kNomesTabelas[i]))
                    indice = i;
            }
            if (indice < 0)
                return -1;
            const std::pair<int, QString> c{indice, coluna};
            const auto it = std::find(p.colunas.begin(), p.colunas.end(), c);
            if (it != p.colunas.end())
                return static_cast<int>(it - p.colunas.begin());
            p.colunas.push_back(c);
            return static_cast<int>(p.colunas.size()) - 1;
        };
        for (const QString& texto : composicoes) {
            std::optional<ComposicaoContaCorrente> c = ComposicaoContaCorrente::le(texto, slot);
            if (!c)
                return std::nullopt;
            p.porTipo.push_back(std::move(*c));
        }
        if (p.porTipo.size() != ConsultaLancamentos::kTipos)
            return std::nullopt;
        return p;
    }

    // The columns of one table, qualified, in slot order; their slots go to `posicoes`.
    QStringList colunasDe(int tabela, std::vector<int>& posicoes) const
    {
        QStringList nomes;
        for (std::size_t s = 0; s < colunas.size(); ++s) {
            if (colunas[s].first == tabela) {
                nomes << QLatin1String(kNomesTabelas[tabela]) + QLatin1Char('.') + colunas[s].second;
                posicoes.push_back(static_cast<int>(s));
            }
        }
        return nomes;
    }
};

LeituraLancamentos::LeituraLancamentos(QStringList composicoes, QString condicoes, QString filtro)
    : composicoes_(std::move(composicoes)),
      condicoes_(std::move(condicoes)),
      filtro_(std::move(filtro)),
      sql_(ConsultaLancamentos::sql(composicoes_, condicoes_ + filtro_ + QLatin1Char(' ')))
{
}

LeituraLancamentos::Caminho LeituraLancamentos::consulta(db::Transaction& tr, const Destino& destino) const
{
    db::ResultSet rs = tr.query(sql_);
    while (rs.next()) {
        Linha linha(static_cast<std::size_t>(rs.columnCount()));
        for (std::size_t i = 0; i < linha.size(); ++i)
            linha[i] = rs.value(static_cast<int>(i));
        if (!destino(linha))
            break;
    }
    return Caminho::Consulta;
}

LeituraLancamentos::Caminho LeituraLancamentos::le(db::Transaction& tr, const Destino& destino) const
{
    const std::optional<Programa> programa = Programa::de(composicoes_);
    QStringList tabelas;
    for (const char* nome : kNomesTabelas)
        tabelas << QLatin1String(nome);
    if (!programa || !colacoesBinarias(tr, tabelas))
        return consulta(tr, destino);

    // The small tables; their composition columns follow the columns the statement
    // itself reads from them.
    std::vector<int> posicoes[kTabelas];
    const QStringList colunasDiario = programa->colunasDe(Diario, posicoes[Diario]);
    Juncao plano, unidades, vinculos;
    if (!plano.le(tr, QStringLiteral("CONPLA_TCE"), {QStringLiteral("BALCO")},
                  QStringList{QStringLiteral("ESPECIFIC"), QStringLiteral("IDENTIFICADOR_SUP_FINAN")}
                      + programa->colunasDe(Plano, posicoes[Plano]),
                  2)
        || !unidades.le(tr, QStringLiteral("TABUNIDADE"), {QStringLiteral("CODLO")},
                        programa->colunasDe(Unidade, posicoes[Unidade]), 0)
        || !vinculos.le(tr, QStringLiteral("VINCODIGO"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")},
                        programa->colunasDe(Vinculo, posicoes[Vinculo]), 0))
        return consulta(tr, destino);

    // The month's lines in entry order: the lines of one entry (entity and number, the
    // first keys of the GROUP BY) come together.
    enum { UG, SEQ, BALCO, NDOC_TIPO, ISF, CODLO, VINGRUPO, VINCODIGO, CREDI, DEBIT, kFixas };
    const QString colunas = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.SEQ_SAGRES, CONDIA_TCE.BALCO, "
                                           "CONDIA_TCE.NDOC_TIPO, CONDIA_TCE.ISF, CONDIA_TCE.CODLO, "
                                           "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.CREDI, "
                                           "CONDIA_TCE.DEBIT")
        + (colunasDiario.isEmpty() ? QString() : QStringLiteral(", ") + colunasDiario.join(QStringLiteral(", ")));
    int escala = 0;
    bool real = false;
    if (!tiposConhecidos(tr.query(QStringLiteral("SELECT FIRST 0 ") + colunas + QStringLiteral(" FROM CONDIA_TCE")),
                         kFixas, escala, real))
        return consulta(tr, destino);
    // The entities the filter admits by kind, bound, instead of TABEMPRESA joined to
    // every line (which keeps out the lines of entities it lacks).
    const std::optional<EntidadesDoFiltro> entidades = EntidadesDoFiltro::le(tr, filtro_, QStringLiteral("CONDIA_TCE"));
    if (!entidades)
        return consulta(tr, destino);
    QVariantList ligadas;
    const auto daLista = [&ligadas](const QSet<qint64>& lista) {
        if (lista.isEmpty())
            return QStringLiteral("1 = 0");
        for (qint64 entidade : lista)
            ligadas << entidade;
        return QStringLiteral("CONDIA_TCE.UG IN (") + QStringList(lista.size(), QStringLiteral("?")).join(u',')
            + QLatin1Char(')');
    };
    // One after the other: the values are bound in the order of the markers.
    const QString doTipo2 = daLista(entidades->doTipo2);
    const QString dosOutros = daLista(entidades->dosOutros);
    const QString condicaoEntidades = QStringLiteral(" AND ((CONDIA_TCE.IE = 2 AND ") + doTipo2
        + QStringLiteral(") OR (CONDIA_TCE.IE IS DISTINCT FROM 2 AND ") + dosOutros + QStringLiteral("))");
    db::ResultSet rs = tr.query(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM CONDIA_TCE WHERE ")
                                    + condicoes_ + condicaoEntidades
                                    + QStringLiteral(" ORDER BY CONDIA_TCE.UG, CONDIA_TCE.SEQ_SAGRES"),
                                ligadas);

    const db::TextCodec codec;
    const auto valorTexto = [&codec](const Texto& t) {
        return t ? db::Value(QVariant(codec.decode(*t))) : db::Value();
    };
    const auto valorSoma = [real, escala](const Soma& s) {
        return real ? db::Value(QVariant(s.real)) : db::Value(db::scaledNumber(s.exata, escala));
    };
    // HAVING CAST(SUM(...) AS NUMERIC(14,2)) <> 0; a floating-point sum is rounded to
    // two decimals by the cast.
    const auto naoNula = [real](const Soma& s) {
        return !s.nula && (real ? std::abs(s.real * 100.0) >= 0.5 : s.exata != 0);
    };

    std::vector<Entrada> entradas;
    qint64 ug = 0, seq = 0;
    // Sums and hands over the groups of one entry, in the GROUP BY's order.
    const auto fechaEntrada = [&]() {
        std::stable_sort(entradas.begin(), entradas.end(),
                         [](const Entrada& a, const Entrada& b) { return comparaEntradas(a, b) < 0; });
        bool continua = true;
        for (std::size_t i = 0; i < entradas.size() && continua;) {
            Soma total;
            std::size_t j = i;
            for (; j < entradas.size() && comparaEntradas(entradas[i], entradas[j]) == 0; ++j)
                total.soma(entradas[j].valor);
            if (naoNula(total)) {
                const Entrada& e = entradas[i];
                Linha linha(ConsultaLancamentos::VALOR + 1);
                linha[ConsultaLancamentos::UG] = db::Value(QVariant(ug));
                linha[ConsultaLancamentos::SEQ_SAGRES] = db::Value(QVariant(seq));
                linha[ConsultaLancamentos::BALCO] = valorTexto(e.balco);
                linha[ConsultaLancamentos::NDOC_TIPO] = valorTexto(e.ndocTipo);
                linha[ConsultaLancamentos::CONTACORRENTE] = valorTexto(e.contaCorrente);
                linha[ConsultaLancamentos::TIPO] = valorTexto(e.tipo);
                linha[ConsultaLancamentos::ISF] = valorTexto(e.isf);
                linha[ConsultaLancamentos::VALOR] = valorSoma(total);
                continua = destino(linha);
            }
            i = j;
        }
        entradas.clear();
        return continua;
    };

    const qint64 fatorCredito = potencia10(rs.columnScale(CREDI) - escala);
    const qint64 fatorDebito = potencia10(rs.columnScale(DEBIT) - escala);
    const LinhaJuntada nenhuma;   // the NULL row of a LEFT JOIN without a match
    const std::vector<LinhaJuntada> semPar{nenhuma};
    // The compositions' columns of the current line and of the rows joined to it, read in
    // place: the line's texts in the fetch buffer, its integers in `digitos`.
    std::vector<ComposicaoContaCorrente::Valor> valores(programa->colunas.size());
    std::vector<std::array<char, 24>> digitos(posicoes[Diario].size());
    const auto preenche = [&valores](const std::vector<int>& posicoesTabela, const LinhaJuntada& linhaTabela,
                                     std::size_t primeira) {
        for (std::size_t i = 0; i < posicoesTabela.size(); ++i) {
            auto& valor = valores[static_cast<std::size_t>(posicoesTabela[i])];
            if (linhaTabela.empty() || !linhaTabela[primeira + i])
                valor.reset();
            else
                valor = QByteArrayView(*linhaTabela[primeira + i]);
        }
    };
    std::string chave;
    bool primeira = true;
    while (rs.next()) {
        const qint64 ugLinha = rs.rawInteger(UG);
        const qint64 seqLinha = rs.rawInteger(SEQ);
        if (primeira || ugLinha != ug || seqLinha != seq) {
            if (!primeira && !fechaEntrada())
                return Caminho::Programa;
            primeira = false;
            ug = ugLinha;
            seq = seqLinha;
        }
        const std::vector<LinhaJuntada>* contas = chaveDe(rs, BALCO, 1, chave) ? plano.linhas(chave) : nullptr;
        if (!contas)
            continue;
        const std::vector<LinhaJuntada>* doCodlo = chaveDe(rs, CODLO, 1, chave) ? unidades.linhas(chave) : nullptr;
        const std::vector<LinhaJuntada>* doVinculo =
            chaveDe(rs, VINGRUPO, 2, chave) ? vinculos.linhas(chave) : nullptr;

        for (std::size_t i = 0; i < posicoes[Diario].size(); ++i) {
            const int c = kFixas + static_cast<int>(i);
            auto& valor = valores[static_cast<std::size_t>(posicoes[Diario][i])];
            if (rs.isNull(c)) {
                valor.reset();
            } else if (ehExato(rs, c)) {
                auto& d = digitos[i];
                valor = QByteArrayView(d.data(), std::to_chars(d.data(), d.data() + d.size(), rs.rawInteger(c)).ptr);
            } else {
                valor = rs.rawText(c);
            }
        }
        Soma valor;
        if (!rs.isNull(CREDI) && !rs.isNull(DEBIT)) {
            valor.nula = false;
            if (real)
                valor.real = rs.value(CREDI).asDouble() - rs.value(DEBIT).asDouble();
            else
                valor.exata = rs.rawInteger(CREDI) * fatorCredito - rs.rawInteger(DEBIT) * fatorDebito;
        }
        const Texto balco = texto(rs, BALCO);
        const Texto ndocTipo = texto(rs, NDOC_TIPO);
        const Texto isfLinha = texto(rs, ISF);

        for (const LinhaJuntada& conta : *contas) {
            Texto tipoColuna;
            const int tipo = tipoDaConta(conta[0], tipoColuna);
            if (tipo < 0)
                continue;
            Entrada entrada{balco, ndocTipo, {}, std::move(tipoColuna), isfLinha ? isfLinha : conta[1], valor};
            preenche(posicoes[Plano], conta, 2);
            for (const LinhaJuntada& unidade : doCodlo ? *doCodlo : semPar) {
                preenche(posicoes[Unidade], unidade, 0);
                for (const LinhaJuntada& vinculo : doVinculo ? *doVinculo : semPar) {
                    preenche(posicoes[Vinculo], vinculo, 0);
                    entrada.contaCorrente = programa->porTipo[static_cast<std::size_t>(tipo)].avalia(valores);
                    entradas.push_back(entrada);
                }
            }
        }
    }
    if (!primeira)
        fechaEntrada();
    return Caminho::Programa;
}
