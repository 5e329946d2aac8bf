/*
 * Builds, loads and filters the audit court's reference lists. arquivo maps a list kind to its
 * file name. padrao turns the built-in pairs of itensPadrao into a two-column dataset, and carrega
 * writes that dataset to the folder when the file is missing, or else loads the file. The filter
 * builders translate LIKE patterns into anchored regular expressions and test them against the
 * trimmed CODIGO and DESCRICAO of each row.
 */
#include "ListaReferencia.h"

#include "core/db/DataPacket.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <utility>
#include <vector>

namespace {

using Itens = std::vector<std::pair<const char*, const char*>>;

// Each kind has its own function-local static vector, so the returned reference stays valid after
// the call. Kind "11" and any unknown kind get the empty list, which padrao reads as "no default".
const Itens& itensPadrao(const QString& lista)
{
    static const Itens fontes{
        {"00", "Recursos Ordinários"},
        {"01", "Receita de Impostos e de Transferência de Impostos - Educação"},
        {"02", "Receita de Impostos e de Transferência de Impostos - Saúde"},
        {"03", "Contribuição para o RPPS (patronal, servidores e comp. financeira)"},
        {"04", "Contribuição ao Programa Ensino Fundamental"},
        {"12", "Serviços de Saúde"},
        {"13", "Serviços Educacionais"},
        {"14", "Transferência de Recursos do SUS"},
        {"15", "Transferência de Recursos do FNDE"},
        {"16", "Recursos da CIDE"},
        {"17", "Contribuição para o custeio dos serviços de iluminação pública - COSIP"},
        {"18", "Transferência do FUNDEB (magistério)"},
        {"19", "Transferência do FUNDEB (outras)"},
        {"29", "Transferência de Recursos do FNAS"},
        {"41", "Serviços Hospitalares"},
        {"50", "Transferência de Convênios – Educação – Federal"},
        {"51", "Transferência de Convênios – Saúde – Federal"},
        {"52", "Transferência de Convênios – Outros – Federal"},
        {"53", "Transferência de Convênios – Educação – Estadual/Municipal/Outros"},
        {"54", "Transferência de Convênios – Saúde – Estadual/Municipal/Outros"},
        {"55", "Transferência de Convênios – Outros - Estadual/Municipal/Outros"},
        {"60", "Royalties Educação"},
        {"61", "Royalties Saúde"},
        {"62", "FE – Petrobras"},
        {"90", "Operações de Crédito Interna"},
        {"91", "Operações de Crédito Externa"},
        {"92", "Alienação de Bens"},
        {"93", "Outras Receitas não-primárias"},
        {"94", "Remuneração de depósitos bancários"},
    };
    static const Itens receitaExtra{
        {"10000014", "Consignações"},
        {"10000015", "Débitos de Tesouraria"},
        {"10000016", "Depósitos"},
        {"10000017", "Outras Operações"},
    };
    static const Itens despesaExtra{
        {"20000010", "Restos a Pagar"},        {"20000011", "Serviços da Dívida"},
        {"20000012", "Débitos de Tesouraria"}, {"20000017", "Consignações"},
        {"20000018", "Depósitos"},             {"20000019", "Outras Operações"},
    };
    static const Itens objetivos{
        {"1", "Acabar com a Fome e a Miséria"},
        {"2", "Educação Básica de Qualidade para todos"},
        {"3", "Igualdade entre Sexos e Valorização da Mulher"},
        {"4", "Reduzir a Mortalidade Infantil"},
        {"5", "Melhorar a Saúde das Gestantes"},
        {"6", "Combater a Aids, a Malária e outras doenças"},
        {"7", "Qualidade de Vida e Respeito ao Meio Ambiente"},
        {"8", "Todo Mundo trabalhando pelo Desenvolvimento"},
        {"9", "Outros Objetivos"},
    };
    static const Itens nenhum;
    if (lista == u"01")
        return fontes;
    if (lista == u"09")
        return receitaExtra;
    if (lista == u"10")
        return despesaExtra;
    if (lista == u"37")
        return objetivos;
    return nenhum;
}

// Text made only of blanks counts as no text. This differs from isEmpty(), and filtroLista relies
// on the difference.
bool temTexto(const QString& s)
{
    return !s.trimmed().isEmpty();
}

// Translates a LIKE pattern character by character: "%" becomes ".*", "_" becomes "." and
// everything else is escaped. For example, "1.2%" becomes "1\.2.*".
QRegularExpression expressaoLike(const QString& padrao)
{
    QString expressao;
    for (const QChar c : padrao) {
        if (c == u'%')
            expressao += QStringLiteral(".*");
        else if (c == u'_')
            expressao += QLatin1Char('.');
        else
            expressao += QRegularExpression::escape(QString(c));
    }
    // The pattern is anchored, so it must match the whole text: "9%" accepts "90" but not "190".
    // DotMatchesEverything lets "%" and "_" span line breaks as well.
    return QRegularExpression(QRegularExpression::anchoredPattern(expressao),
                              QRegularExpression::DotMatchesEverythingOption);
}

// Trailing blanks of CHAR columns and fixed-width lists are ignored in the comparison.
bool combina(const QRegularExpression& expressao, const QString& texto)
{
    return expressao.match(texto.trimmed()).hasMatch();
}

// Prefix test on CODIGO. LIKE characters typed in the code still work, so "_1" matches both "01"
// and "91".
db::DataSet::Filter codigoComeca(const QString& codigo)
{
    const QRegularExpression padrao = expressaoLike(codigo + QLatin1Char('%'));
    return [padrao](const db::DataSet::Row& row) { return combina(padrao, row.string(QStringLiteral("CODIGO"))); };
}

// Combines a code prefix test with a case-insensitive "contains" test on DESCRICAO, done by
// upper-casing both sides. A blank description becomes "%%", which accepts every description.
db::DataSet::Filter codigoEDescricao(const QString& codigo, const QString& descricao)
{
    const QRegularExpression padraoCodigo = expressaoLike(codigo + QLatin1Char('%'));
    const QRegularExpression padraoDescricao =
        expressaoLike(QLatin1Char('%') + descricao.trimmed().toUpper() + QLatin1Char('%'));
    // An empty code skips the code test entirely. Any other code, even a single blank, is tested.
    const bool comCodigo = !codigo.isEmpty();
    return [=](const db::DataSet::Row& row) {
        return (!comCodigo || combina(padraoCodigo, row.string(QStringLiteral("CODIGO"))))
            && combina(padraoDescricao, row.string(QStringLiteral("DESCRICAO")).toUpper());
    };
}

} // namespace

// QHash::value returns an empty string for an unknown kind. carrega treats that as "no such list".
QString ListaReferencia::arquivo(const QString& lista)
{
    static const QHash<QString, QString> arquivos{
        {QStringLiteral("01"), QStringLiteral("TCEPB_FONTE_RECURSO_2014.XML")},
        {QStringLiteral("09"), QStringLiteral("TCEPB_RECEITAEXT_2014.XML")},
        {QStringLiteral("10"), QStringLiteral("TCEPB_DESPESAEXT_2014.XML")},
        {QStringLiteral("11"), QStringLiteral("TCEPB_RECEITAORC_2016.XML")},
        {QStringLiteral("37"), QStringLiteral("TCEPB_OBJMILENIO_2014.XML")},
    };
    return arquivos.value(lista);
}

// Rows are appended in the order of itensPadrao. mergeChangeLog then folds them into the dataset's
// base data before it is returned or saved.
std::optional<db::DataSet> ListaReferencia::padrao(const QString& lista)
{
    const Itens& itens = itensPadrao(lista);
    if (itens.empty())
        return std::nullopt;
    db::DataSet ds({db::FieldDef(QStringLiteral("CODIGO"), db::FieldType::String, 256),
                    db::FieldDef(QStringLiteral("DESCRICAO"), db::FieldType::String, 256)});
    // The literals contain accented text, so they are decoded as UTF-8.
    for (const auto& [codigo, descricao] : itens)
        ds.appendRow({QString::fromUtf8(codigo), QString::fromUtf8(descricao)});
    ds.mergeChangeLog();
    return ds;
}

// The checks run in a fixed order: an unknown kind returns nothing, a missing file is replaced by
// the default, and an existing file is loaded. `pasta` is joined to the name as is, so it must
// already end with a separator.
std::optional<db::DataSet> ListaReferencia::carrega(const QString& pasta, const QString& lista)
{
    const QString nome = arquivo(lista);
    if (nome.isEmpty())
        return std::nullopt;
    const QString caminho = pasta + nome;
    if (!QFileInfo::exists(caminho)) {
        std::optional<db::DataSet> criada = padrao(lista);
        // Only kinds with a default write a file. For "11" the file stays missing and nothing is
        // returned.
        if (criada)
            db::DataPacket::save(*criada, caminho);
        return criada;
    }
    return db::DataPacket::load(caminho);
}

// Each limit is one more than the number of built-in rows: 29 sources give 30, 4 extra-budget
// revenues give 5, and 6 extra-budget expenses give 7. Kinds "11" and "37" get 0.
int ListaReferencia::maximoLinhas(const QString& lista)
{
    if (lista == u"01")
        return 30;
    if (lista == u"09")
        return 5;
    if (lista == u"10")
        return 7;
    return 0;
}

// There are three cases. A code of exactly "9" with a blank description, outside list "37", shows
// the codes beginning with 9 (90 to 94 in list "01"). Any non-empty description filters by code
// and description. Everything else returns an empty filter, which shows the whole list; for
// example, list "37", code "9" and no description shows all objectives.
db::DataSet::Filter ListaReferencia::filtroLista(const QString& lista, const QString& codigo, const QString& descricao)
{
    if (codigo == u"9" && !temTexto(descricao) && lista != u"37")
        return codigoComeca(codigo);
    // A description of blanks is not empty, so it lands here. It is trimmed to "%%", which leaves
    // only the code prefix test.
    if (!descricao.isEmpty())
        return codigoEDescricao(codigo, descricao);
    return {};
}

// For the budget revenue list, any typed code with a blank description filters by prefix. The "9"
// path gives the same rows, because its blank description becomes "%%".
db::DataSet::Filter ListaReferencia::filtroListaOrc(const QString& codigo, const QString& descricao)
{
    if (!codigo.isEmpty() && !temTexto(descricao))
        return codigo == u"9" ? codigoEDescricao(codigo, descricao) : codigoComeca(codigo);
    return filtroLista(QStringLiteral("11"), codigo, descricao);
}

// ELEMENTO must equal `elemento` exactly after trimming. After that, a given code tests whether
// SUB begins with it, and otherwise the upper-cased description is tested against "%DESCRICAO%";
// here the description is not trimmed. For example, elemento "30", no code and descricao "mat"
// keeps the rows of element 30 whose DESCRICAO contains "MAT".
db::DataSet::Filter ListaReferencia::filtroSubElementos(const QString& elemento, const QString& codigo,
                                                        const QString& descricao)
{
    const QString campo = codigo.isEmpty() ? QStringLiteral("DESCRICAO") : QStringLiteral("SUB");
    const QString padrao = codigo.isEmpty() ? QLatin1Char('%') + descricao.toUpper() + QLatin1Char('%')
                                            : codigo + QLatin1Char('%');
    const QRegularExpression expressao = expressaoLike(padrao);
    // When both code and description are empty, every sub-element of the element passes without a
    // pattern test.
    const bool todos = codigo.isEmpty() && descricao.isEmpty();
    return [=](const db::DataSet::Row& row) {
        return row.string(QStringLiteral("ELEMENTO")).trimmed() == elemento
            && (todos || combina(expressao, row.string(campo).toUpper()));
    };
}

QString ListaReferencia::mensagemArquivoAusente()
{
    return QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
                          "Instale a Atualização ");
}

QString ListaReferencia::mensagemAjuda()
{
    return QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
                          "Instale o Aplicativo ");
}
