/*
 * Tests the error translation layer in three parts. classificaErro sorts a thrown exception into
 * an ErrorInfo: a kind, a message, engine codes and a connection-lost flag. AppException turns
 * that record into an ErroTraduzido: an optional box plus a reconnect flag. TraduzErroIB maps a
 * single engine code to its box. Supplier texts from fornecedor() are put into some messages, and
 * omitting them gives neutral wording. The parametrised suites cover the data-access wording, the
 * structure-error texts built by estrutura, and server and conversion errors. The last test raises
 * real server errors against a schema-loaded test database.
 */
#include "core/db/Connection.h"
#include "core/db/DataSetError.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "session/TrataErros.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Icon = UserMessage::Icon;
using Kind = ErrorInfo::Kind;

// The supplier data whose site, support name and email show up inside the expected closing
// sentences and the corruption message.
DadosFornecedor fornecedor()
{
    DadosFornecedor f;
    f.site = QStringLiteral("www.exemplo.test");
    f.suporteNome = QStringLiteral("Equipe de Suporte");
    f.suporteEmail = QStringLiteral("suporte@exemplo.test");
    return f;
}

// The shared pieces of the structure-error texts. Which "como" and "fecha" variant appears depends
// on the error: kFecha1 and kFecha2 for data-access fields, kFecha3 for unknown tables, kFecha4
// for unknown columns. kFecha3 ends with a trailing space, and the expected text keeps it.
const QString kEstrutura = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kComo1 = QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kComo2 = QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!");
const QString kFecha1 = QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"www.exemplo.test\" - \"Downloads\".");
const QString kFecha2 = QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site \"www.exemplo.test\" - \"Downloads\".");
const QString kFecha3 = QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site \"www.exemplo.test\" - \"Downloads\". ");
const QString kFecha4 = QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" ou pelo site \"www.exemplo.test\" - \"Downloads\".");

// Joins the pieces with '\r', with a blank line before the closing sentence. For example, "O Campo
// ... !! " + '\r' + kEstrutura + '\r' + kComo1 + "\r\r" + kFecha1.
QString estrutura(const QString& first, const QString& como, const QString& fecha)
{
    return first + u'\r' + kEstrutura + u'\r' + como + QStringLiteral("\r\r") + fecha;
}

// One translation case. The icon defaults to Information and reconnect to false, so only the
// exceptions set them.
struct TranslationCase {
    const char* name;
    Kind kind;
    QString message;
    QString caption;   // empty: nothing is shown
    QString text;
    Icon icon = Icon::Information;
    bool reconnect = false;
};

void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.name; }

class AppExceptionTest : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(AppExceptionTest, TranslatesInOrder)
{
    const TranslationCase& c = GetParam();
    ErrorInfo error;
    error.kind = c.kind;
    error.message = c.message;
    // Only kind and message are filled in, so these cases never reach the code table used for
    // server errors.
    const ErroTraduzido report = AppException(error, fornecedor());
    EXPECT_EQ(report.reconnect, c.reconnect);
    if (c.caption.isEmpty()) {
        // gtest evaluates the streamed text only when the check fails, that is, only when a
        // message exists, so dereferencing it here is reached only in that case.
        EXPECT_FALSE(report.message.has_value()) << report.message->text.toStdString();
        return;
    }
    ASSERT_TRUE(report.message.has_value());
    EXPECT_EQ(report.message->caption, c.caption);
    EXPECT_EQ(report.message->text, c.text);
    EXPECT_EQ(report.message->icon, c.icon);
}

const QString kAtencao = QStringLiteral("Atenção");
const QString kErroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

// Field names are taken from between the quotes. The dataset name before the colon becomes the
// table name; with no dataset, "tabela !! " is left with nothing before "!!". An exact "Key
// violation" gets its own warning text, while a longer text containing it gets the primary-key
// text with the original appended. In the range case, '%' is appended to the entered value and to
// the upper bound only: 150 becomes <150%> and 100 becomes <100%>, while 0 stays <0>. A network
// failure sets reconnect, an unknown text passes through unchanged, and an empty text shows
// nothing.
INSTANTIATE_TEST_SUITE_P(
    DataAccess, AppExceptionTest,
    ::testing::Values(
        TranslationCase{"FieldNotFoundOfCdsAux", Kind::DataAccess, QStringLiteral("cdsAux: Field 'VALOR' not found"),
                        kErroEstrutura,
                        estrutura(QStringLiteral("O Campo \"VALOR\" não foi encontrado na tabela cdsAux!! "), kComo1, kFecha1)},
        TranslationCase{"FieldNotFoundWithoutDataset", Kind::DataAccess, QStringLiteral("Field 'VALOR' not found"),
                        kErroEstrutura,
                        estrutura(QStringLiteral("O Campo \"VALOR\" não foi encontrado na tabela !! "), kComo1, kFecha1)},
        TranslationCase{"FieldOfUnexpectedType", Kind::DataAccess,
                        QStringLiteral("cdsAux: Field 'VALOR' is not of the expected type"), kErroEstrutura,
                        estrutura(QStringLiteral("O Tipo do Campo \"VALOR\" foi modificado !!  "), kComo2, kFecha2)},
        TranslationCase{"KeyViolationWhole", Kind::DataAccess, QStringLiteral("Key violation"), kAtencao,
                        QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), Icon::Warning},
        TranslationCase{"KeyViolationInsideLongerText", Kind::DataAccess,
                        QStringLiteral("Key violation on index PK_TABEMPRESA"), kAtencao,
                        QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation on index PK_TABEMPRESA")},
        TranslationCase{"MasterHasDetails", Kind::DataAccess,
                        QStringLiteral("Master has detail records. Cannot delete or modify."), kAtencao,
                        QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente novamente...")},
        TranslationCase{"InvalidDate", Kind::DataAccess, QStringLiteral("'31/02/2016' is not a valid date"), kAtencao,
                        QStringLiteral("Data inválida, favor redigitá-la.")},
        TranslationCase{"RequiredField", Kind::DataAccess, QStringLiteral("Field 'X' must have a value"), kAtencao,
                        QStringLiteral("O Campo 'X' deve ser preenchido!!")},
        TranslationCase{"RecordLocked", Kind::DataAccess, QStringLiteral("Record locked by another user"), kAtencao,
                        QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde.")},
        TranslationCase{"RecordDeleted", Kind::DataAccess, QStringLiteral("Record/Key deleted"), kAtencao,
                        QStringLiteral("Este registro foi excluído por outro usuário!!")},
        TranslationCase{"FieldValueRequired", Kind::DataAccess, QStringLiteral("Field value required. Field: NOME"),
                        kAtencao, QStringLiteral("O Campo NOME deve ser preenchido!!")},
        TranslationCase{"ClosedDataset", Kind::DataAccess,
                        QStringLiteral("Cannot perform this operation on a closed dataset"), kAtencao,
                        QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")},
        TranslationCase{"NoPrinter", Kind::DataAccess,
                        QStringLiteral("There is no default printer currently selected"), kAtencao,
                        QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
        TranslationCase{"TableDoesNotExist", Kind::DataAccess,
                        QStringLiteral("Table does not exist. File: C:\\DADOS\\TAB.DB"), kAtencao,
                        QStringLiteral("O Arquivo não existe. -> C:\\DADOS\\TAB.DB")},
        TranslationCase{"NotInEditMode", Kind::DataAccess, QStringLiteral("Dataset not in edit or insert mode"), kAtencao,
                        QStringLiteral("O Arquivo não está em modo edição ou inserção!!")},
        TranslationCase{"CannotFocus", Kind::DataAccess,
                        QStringLiteral("Cannot focus a disabled or invisible window"), kAtencao,
                        QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")},
        TranslationCase{"EmptyDataset", Kind::DataAccess,
                        QStringLiteral("Cannot perform this operation on an empty dataset"), kAtencao,
                        QStringLiteral("Operação inválida em uma tabela vazia!!")},
        TranslationCase{"CircularDatalinks", Kind::DataAccess, QStringLiteral("Circular datalinks are not allowed"),
                        kAtencao, QStringLiteral("Ocorreu um Circular Datalink!!")},
        TranslationCase{"InvalidFloat", Kind::DataAccess, QStringLiteral("'1,2,3' is not a valid floating point value"),
                        kAtencao, QStringLiteral("Número inválido favor redigitá-lo!")},
        TranslationCase{"InvalidInput", Kind::DataAccess,
                        QStringLiteral("Invalid input value.  Use escape key to abandon changes"), kAtencao,
                        QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior")},
        TranslationCase{"RangeError", Kind::DataAccess,
                        QStringLiteral("150 is not a valid value for field 'VALOR'. The allowed range is 0 to 100"),
                        kAtencao,
                        QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <VALOR>  deve estar entre  <0>  e  <100%>")},
        TranslationCase{"ConnectionLost", Kind::DataAccess,
                        QStringLiteral("Unable to complete network request to host \"srv\"."), kAtencao,
                        QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!! Unable to complete network request to host \"srv\"."),
                        Icon::Information, true},
        TranslationCase{"AnyOtherText", Kind::DataAccess, QStringLiteral("Record not found or changed by another user"),
                        kAtencao, QStringLiteral("Record not found or changed by another user")},
        TranslationCase{"EmptyText", Kind::DataAccess, QString(), QString(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// The unknown table or column name is found whether it follows a line feed, a "-" prefixed line
// inside a longer server text, or a space. "-TABFOO" yields TABFOO, and "D.VALOR" keeps its alias.
// Other errors get a general prefix, and conversions get their own wording with the original text
// after it.
INSTANTIATE_TEST_SUITE_P(
    ServerAndOther, AppExceptionTest,
    ::testing::Values(
        TranslationCase{"TableUnknownAtStart", Kind::Other, QStringLiteral("Table unknown\nTABFOO\nAt line 1, column 15"),
                        kErroEstrutura,
                        estrutura(QStringLiteral("A Tabela \"TABFOO\" não foi encontrada no banco de dados !! "), kComo1, kFecha3)},
        TranslationCase{"TableUnknownInsideServerText", Kind::Other,
                        QStringLiteral("Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-TABFOO\n-At line 1, column 15"),
                        kErroEstrutura,
                        estrutura(QStringLiteral("A Tabela \"TABFOO\" não foi encontrada no banco de dados !! "), kComo1, kFecha3)},
        TranslationCase{"TableUnknownWithoutLineFeed", Kind::Other, QStringLiteral("Table unknown TABFOO"),
                        kErroEstrutura,
                        estrutura(QStringLiteral("A Tabela \"TABFOO\" não foi encontrada no banco de dados !! "), kComo1, kFecha3)},
        TranslationCase{"ColumnUnknown", Kind::Other, QStringLiteral("Column unknown\nD.VALOR\nAt line 1, column 8"),
                        kErroEstrutura,
                        estrutura(QStringLiteral("O Campo \"D.VALOR\" não foi encontrado na tabela !! "), kComo1, kFecha4)},
        TranslationCase{"ColumnUnknownWithoutLineFeed", Kind::Other, QStringLiteral("Column unknown D.VALOR"),
                        kErroEstrutura,
                        estrutura(QStringLiteral("O Campo \"D.VALOR\" não foi encontrado na tabela !! "), kComo1, kFecha4)},
        TranslationCase{"OtherError", Kind::Other, QStringLiteral("Não é possível criar o diretório: X"), kAtencao,
                        QStringLiteral("O seguinte erro ocorreu.\rErro: Não é possível criar o diretório: X")},
        TranslationCase{"Conversion", Kind::Conversion, QStringLiteral("'abc' is not a valid integer value"), kAtencao,
                        QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:'abc' is not a valid integer value")}),
    [](const auto& info) { return std::string(info.param.name); });

// One code-table entry: the engine code and the full box text it should produce.
struct CodeCase {
    long code;
    QString text;
};

TEST(TraduzErroIBTest, EveryCodeOfTheTable)
{
    // A placeholder that marks where an entry puts the passed message. Entries whose expected text
    // lacks "<texto>" drop the message altogether.
    const QString msg = QStringLiteral("<texto>");
    // Two different codes share the "Internal ERROR." text, and the corruption entry takes the
    // support name and email from fornecedor().
    const std::vector<CodeCase> cases = {
        {335544321, QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte")},
        {335544324, QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa<texto>")},
        {335544346, QStringLiteral("Tabelas de Sistema Corrompidas")},
        {335544363, QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ")},
        {335544375, QStringLiteral("O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
                                   "(*) O Interbase Server foi desinstalado do Servidor\r"
                                   "(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows\r"
                                   "digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo")},
        {335544402, QStringLiteral("Internal ERROR. <texto>")},
        {335544415, QStringLiteral("Internal ERROR. <texto>")},
        {335544404, QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate Equipe de Suporte\rou email suporte@exemplo.test")},
        {335544451, QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro Usuário")},
        {335544466, QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos")},
        {335544472, QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador<texto>")},
        {335544517, QStringLiteral("Exceção encontrata no banco de dados. <texto>")},
        {335544531, QStringLiteral("Voce não pode entrar com um Registro NULO.")},
        {335544665, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado")},
        {335544676, QStringLiteral("Falta de Memória no Servidor Interbase")},
        {335544706, QStringLiteral("O Nome do Servidor não foi Encontrado <texto>")},
        {335544721, QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado <texto>")},
        {335544722, QStringLiteral("Erro na Conexão de Rede Local <texto>")},
        {335544726, QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")},
        {335544741, QStringLiteral("Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade selecionada ou tente mais tarde.")},
        {335544751, QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido")},
        {335544753, QStringLiteral("Usuário Já Existente no Interbase")},
        {335544754, QStringLiteral("Erro Adicionando Usuário")},
        {335544755, QStringLiteral("Erro Modificando dados do Usuário")},
        {335544756, QStringLiteral("Erro deletando Usuário do Servidor Interbase")},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Every listed code must give a box with the "Atenção" caption and an information icon;
        // only the text differs.
        const auto message = TraduzErroIB(c.code, msg, fornecedor());
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->caption, QStringLiteral("Atenção"));
        EXPECT_EQ(message->icon, Icon::Information);
        EXPECT_EQ(message->text, c.text);
    }
}

// For server errors AppException walks the code list and uses the first code that has a table
// entry. In the deadlock list the first code has none and the second does, so the update-conflict
// text is shown. A list with no known code shows nothing, and TraduzErroIB returns an empty
// optional for that code.
TEST(TraduzErroIBTest, ServerErrorsTakeTheFirstCodeOfTheTableAndShowNothingForOthers)
{
    // A deadlock reports the update conflict second in its status vector.
    ErrorInfo deadlock{Kind::Server, QStringLiteral("deadlock"), {335544336, 335544451, 335545096}};
    ASSERT_TRUE(AppException(deadlock).message.has_value());
    EXPECT_TRUE(AppException(deadlock).message->text.startsWith(QStringLiteral("A atualização atual conflita")));

    ErrorInfo unknown{Kind::Server, QStringLiteral("something"), {335544999}};
    EXPECT_FALSE(AppException(unknown).message.has_value());
    EXPECT_FALSE(TraduzErroIB(335544999, QStringLiteral("x")).has_value());
}

TEST(TraduzErroIBTest, NeutralDefaultsCompleteTheSupportTexts)
{
    // The {} is the empty message. No supplier data is passed, so the neutral defaults fill the
    // support name and email slots.
    const auto message = TraduzErroIB(335544404, {});
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate o suporte técnico\rou email do suporte técnico"));
}

// Errors as the program raises them, the server's among them, sorted into kinds.
TEST(ClassificaErroTest, SortsTheProgramsErrors)
{
    // A real database loaded from the schema fixture, so the server raises its own errors and
    // codes.
    TestDatabase database({TestDatabase::fixturePath(QStringLiteral("vora_schema.sql"))});
    db::Connection connection;
    connection.open(database.params());

    // Runs one statement in its own transaction. It returns the exception that was thrown, or an
    // empty exception_ptr on success. On failure the transaction is left uncommitted.
    const auto serverError = [&connection](const QString& sql) {
        db::Transaction tr(connection);
        try {
            tr.execute(sql);
            tr.commit();
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    };

    // An unknown table is sorted as Other, not Server, and the translation still pulls the table
    // name out of the server text.
    ErrorInfo table = classificaErro(serverError(QStringLiteral("SELECT * FROM NAO_EXISTE")));
    EXPECT_EQ(table.kind, Kind::Other);
    ASSERT_TRUE(AppException(table).message.has_value());
    EXPECT_TRUE(AppException(table).message->text.startsWith(
        QStringLiteral("A Tabela \"NAO_EXISTE\" não foi encontrada no banco de dados !! \r")))
        << AppException(table).message->text.toStdString();

    ErrorInfo column = classificaErro(serverError(QStringLiteral("SELECT C.NAO_EXISTE FROM CADCLI C")));
    ASSERT_TRUE(AppException(column).message.has_value());
    EXPECT_TRUE(AppException(column).message->text.startsWith(
        QStringLiteral("O Campo \"C.NAO_EXISTE\" não foi encontrado na tabela !! \r")))
        << AppException(column).message->text.toStdString();

    // The first insert must succeed so that the second, with the same key, fails on the primary
    // key. That failure is sorted as Server and translated through the code table.
    ASSERT_FALSE(serverError(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'A')")));
    ErrorInfo duplicate = classificaErro(serverError(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'B')")));
    EXPECT_EQ(duplicate.kind, Kind::Server);
    ASSERT_TRUE(AppException(duplicate).message.has_value());
    EXPECT_EQ(AppException(duplicate).message->text, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));

    // The exception types are sorted as follows. A DbError carrying the connection-read code is
    // DataAccess with connectionLost set. A DataSetError "not a valid value" is Conversion. A
    // std::invalid_argument is Conversion. Any other std::runtime_error is Other.
    const struct {
        std::exception_ptr error;
        Kind kind;
        bool connectionLost;
    } cases[] = {
        {std::make_exception_ptr(db::DbError(QStringLiteral("Error reading data from the connection."), {335544726})),
         Kind::DataAccess, true},
        {std::make_exception_ptr(db::DbError(QStringLiteral("Field 'VALOR' not found"))), Kind::DataAccess, false},
        {std::make_exception_ptr(db::DataSetError(QStringLiteral("cdsAux: Field 'VALOR' not found"))), Kind::DataAccess, false},
        {std::make_exception_ptr(db::DataSetError(QStringLiteral("'abc' is not a valid value for field 'VALOR'"))),
         Kind::Conversion, false},
        {std::make_exception_ptr(std::invalid_argument("stoi")), Kind::Conversion, false},
        {std::make_exception_ptr(std::runtime_error("Não é possível criar o diretório: X")), Kind::Other, false},
    };
    for (const auto& c : cases) {
        const ErrorInfo info = classificaErro(c.error);
        EXPECT_EQ(info.kind, c.kind) << info.message.toStdString();
        EXPECT_EQ(info.connectionLost, c.connectionLost) << info.message.toStdString();
    }
    // The connection-lost flag set by classificaErro becomes reconnect in the translation.
    EXPECT_TRUE(AppException(classificaErro(cases[0].error)).reconnect);
    // For a std::runtime_error, the stored message is its what() text, accents intact.
    EXPECT_EQ(classificaErro(cases[5].error).message, QStringLiteral("Não é possível criar o diretório: X"));
}

} // namespace
