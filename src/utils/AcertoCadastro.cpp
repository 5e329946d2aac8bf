/*
 * Checks a month and a typed code, then stamps the matching programme, action or budget unit with
 * that month's first day as DT_INSERIR. The texts of each kind and its search statements live in
 * function-local statics that are built on first use. executa picks one set through textos(),
 * checks the month before the code, and runs the lookup and update in one db::Transaction. It
 * commits only when the row exists. Validation outcomes come back as a Resultado, not as
 * exceptions.
 */
#include "AcertoCadastro.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");

struct Textos {
    QString codigoVazio;
    QString pesquisa;
    QString naoEncontrado;
    QString atualizacao;
};

// Built once, on the first call. Each statement's code placeholder is wrapped by
// parametroTextoDigitado(), so the code is compared as a VARCHAR. Unidade, and any value outside
// the enum, gets the unidade set.
const Textos& textos(AcertoCadastro::Cadastro cadastro)
{
    static const Textos programa{
        QStringLiteral("Digite um Programa Antes de Executar ..."),
        QStringLiteral("SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = ") + parametroTextoDigitado(),
        QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"),
        QStringLiteral("UPDATE TABPROGRAMA SET DT_INSERIR = ? WHERE PROGRAMA = ") + parametroTextoDigitado()};
    static const Textos acao{
        QStringLiteral("Digite uma Ação Antes de Executar ..."),
        QStringLiteral("SELECT * FROM TABPROJATIV WHERE PROJATIV = ") + parametroTextoDigitado(),
        QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"),
        QStringLiteral("UPDATE TABPROJATIV SET DT_INSERIR = ? WHERE PROJATIV = ") + parametroTextoDigitado()};
    static const Textos unidade{
        QStringLiteral("Digite uma Unidade Antes de Executar ..."),
        QStringLiteral("SELECT * FROM TABUNIDADE WHERE CODLO = ") + parametroTextoDigitado(),
        QStringLiteral("Unidade Orçamentária Não Encontrada, Verifique a Existencia dessa Unidade"),
        QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = ? WHERE CODLO = ") + parametroTextoDigitado()};
    switch (cadastro) {
    case AcertoCadastro::Cadastro::Programa: return programa;
    case AcertoCadastro::Cadastro::Acao: return acao;
    case AcertoCadastro::Cadastro::Unidade: break;
    }
    return unidade;
}

UserMessage aviso(const QString& texto)
{
    return {kAtencao, texto, UserMessage::Icon::Information};
}

} // namespace

AcertoCadastro::AcertoCadastro(db::Connection& conexao, QString exercicio)
    : conexao_(conexao), exercicio_(std::move(exercicio))
{
}

// Twelve texts with the month padded to two digits: month 3 gives "03." followed by the fiscal
// year text.
QStringList AcertoCadastro::meses() const
{
    QStringList lista;
    for (int mes = 1; mes <= 12; ++mes)
        lista << QStringLiteral("%1.%2").arg(mes, 2, 10, QLatin1Char('0')).arg(exercicio_);
    return lista;
}

std::optional<QDate> AcertoCadastro::dataDoMes(const QString& mes) const
{
    // A month is valid only as an exact item of meses(). Its position gives the month number: the
    // item "03." plus the year sits at index 2 and becomes day 1 of month 3.
    const qsizetype indice = meses().indexOf(mes);
    if (indice < 0)
        return std::nullopt;
    return QDate(exercicio_.toInt(), int(indice) + 1, 1);
}

AcertoCadastro::Resultado AcertoCadastro::executa(Cadastro cadastro, const QString& codigo, const QString& mes)
{
    const Textos& t = textos(cadastro);
    // The month checks come before the code check, so an empty or invalid month gets the focus
    // even when the code is also empty.
    if (mes.isEmpty())
        return {{QString(), QStringLiteral("Selecione um Referência Antes de Executar ..."), UserMessage::Icon::Information},
                Foco::Mes};
    // A typed month outside the fiscal year would reach the database as an invalid date.
    const std::optional<QDate> data = dataDoMes(mes);
    if (!data)
        return {aviso(QStringLiteral("Referência Inválida!\rInforme um mês do exercício no formato MM.AAAA (de %1 a %2).")
                          .arg(meses().constFirst(), meses().constLast())),
                Foco::Mes};
    if (codigo.isEmpty())
        return {{QString(), t.codigoVazio, UserMessage::Icon::Information}, Foco::Codigo};

    // The lookup and update share this transaction, and commit runs only after the update, so a
    // code that is not found returns with nothing committed.
    db::Transaction tr(conexao_);
    bool existe = false;
    {
        // The result set lives only inside this block, so it is gone before the update runs; only
        // whether a first row exists is kept.
        db::ResultSet rs = tr.query(t.pesquisa, {codigo});
        existe = rs.next();
    }
    if (!existe)
        return {aviso(t.naoEncontrado)};
    // The parameters bind in statement order: the date fills DT_INSERIR's placeholder and the code
    // fills the one inside the CAST.
    tr.execute(t.atualizacao, {*data, codigo});
    tr.commit();
    return {aviso(QStringLiteral("Operação Efetuada Com Sucesso!")), Foco::Nenhum, true};
}

// Search statements for each kind, built once. sql opens the list, filtro is the query without a
// condition, and campo starts the condition up to LIKE. chave names the key column read from the
// chosen row. Values outside the enum also get unidade.
const ConsultaCadastro& AcertoCadastro::consulta(Cadastro cadastro)
{
    static const ConsultaCadastro programa{
        QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR   FROM TABPROGRAMA A  LEFT JOIN "
                       "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
        QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  LEFT JOIN "
                       "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
        QStringLiteral(" where UPPER(A.PROGRAMA) LIKE "), QStringLiteral("PROGRAMA")};
    static const ConsultaCadastro acao{
        QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV"),
        QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV "),
        QStringLiteral(" where UPPER(PROJATIV) LIKE "), QStringLiteral("PROJATIV")};
    static const ConsultaCadastro unidade{
        QStringLiteral("SELECT DISTINCT TABUNIDADE.CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM TABUNIDADE LEFT "
                       "JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO"),
        QStringLiteral("SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM "
                       "TABUNIDADE LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO"),
        QStringLiteral(" where UPPER(TABUNIDADE.CODLO) LIKE "), QStringLiteral("CODLO")};
    switch (cadastro) {
    case Cadastro::Programa: return programa;
    case Cadastro::Acao: return acao;
    case Cadastro::Unidade: break;
    }
    return unidade;
}
