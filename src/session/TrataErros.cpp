/*
 * Turns a caught exception into the message box shown to the user. classificaErro rethrows the
 * exception and sorts it into a kind: server error with status codes, data-access error (including
 * a lost connection), conversion error or other. AppException routes each kind to its translator.
 * TraduzErroIB maps a status code to a fixed text, dataAccess matches phrases of the data layer's
 * English messages, and other recognises unknown tables and columns. mensagemDoErro runs the whole
 * chain, lets a FatalError speak for itself and falls back to the raw text under "Erro".
 * DadosFornecedor supplies the support contact and the site quoted in the messages.
 */
#include "TrataErros.h"

#include "core/db/DataPacketError.h"
#include "core/db/DataSetError.h"
#include "core/db/DbError.h"
#include "core/text/RecordRoutines.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kErroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
const QChar CR = QLatin1Char('\r');

// Status codes of a connection that is gone: network errors, lost connection, shutdown.
constexpr std::array<long, 7> kConnectionLostCodes = {
    335544648,   // conn_lost
    335544721,   // network_error ("Unable to complete network request to host")
    335544726,   // net_read_err
    335544727,   // net_write_err
    335544741,   // lost_db_connection
    335544528,   // shutdown
    335544856,   // att_shutdown
};

// Positions as the messages are described: 1-based, 0 when absent.
qsizetype pos(const QString& what, const QString& text)
{
    // indexOf gives -1 when the text is absent, so adding 1 gives 0 then and a 1-based position
    // otherwise. For example, "Field" at index 10 gives 11.
    return text.indexOf(what) + 1;
}

// Characters from the 1-based `index`, at most `count` of them; a start before the
// text starts at its first character.
QString copy(const QString& text, qsizetype index, qsizetype count)
{
    // copy("abcdef", 0, 3) gives "abc" because the start is clamped to 1, and copy("abc", 5, 2)
    // gives an empty string. A count running past the end is cut off by mid.
    if (index < 1)
        index = 1;
    if (count <= 0 || index > text.size())
        return {};
    return text.mid(index - 1, count);
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

const QString& linhaEstrutura()
{
    static const QString line = QStringLiteral("Atualize a estrutura dos arquivos!!!");
    return line;
}

QString linhaComo1()
{
    return QStringLiteral("Como: ") + quoted(QStringLiteral("Módulo Principal")) + QStringLiteral("- Menu ")
        + quoted(QStringLiteral("Utilitarios")) + QStringLiteral("-")
        + quoted(QStringLiteral("Atualização da Base de Dados")) + QStringLiteral(" !!!");
}

QString linhaComo2()
{
    return QStringLiteral("Entre no ") + quoted(QStringLiteral("Módulo Principal")) + QStringLiteral("- Menu ")
        + quoted(QStringLiteral("Utilitarios")) + QStringLiteral("-")
        + quoted(QStringLiteral("Correção da Base de Dados")) + QStringLiteral(" - ")
        + quoted(QStringLiteral("Correção da Estrutura")) + QStringLiteral("!!!");
}

// There are four wordings of the closing line. Wordings 1 to 3 are chosen by number, and any other
// number takes the default wording; other() passes 4 for unknown columns. Every wording ends with
// the supplier's site and "Downloads"; only wording 3 gets a trailing space.
QString linhaFechamento(int which, const DadosFornecedor& fornecedor)
{
    const QString inicio = QStringLiteral("Caso a atualização não resolver o problema, atualize a ")
        + quoted(QStringLiteral("Definição das tabelas"));
    const QString tabdef = QStringLiteral("-") + quoted(QStringLiteral("TABDEF"));
    QString line;
    switch (which) {
    case 1:
        line = inicio + tabdef + QStringLiteral(" pelo ") + quoted(QStringLiteral("ATUALIZADOR AUTOMÁTICO"))
            + QStringLiteral(" ou pela internet no site ");
        break;
    case 2:
        line = inicio + QStringLiteral(" pela internet no site ");
        break;
    case 3:
        line = inicio + tabdef + QStringLiteral(" pelo atualizador automático ou pela internet no site ");
        break;
    default:
        line = inicio + tabdef + QStringLiteral(" através do módulo ")
            + quoted(QStringLiteral("atualizador automático via internet")) + QStringLiteral(" ou pelo site ");
        break;
    }
    line += quoted(fornecedor.site) + QStringLiteral(" - ") + quoted(QStringLiteral("Downloads")) + QStringLiteral(".");
    if (which == 3)
        line += QLatin1Char(' ');
    return line;
}

UserMessage estrutura(const QString& primeira, const QString& comoFazer, int fechamento,
                      const DadosFornecedor& fornecedor)
{
    // The lines are the specific problem, the request to update the structure, how to do it, a
    // blank line and the closing line, joined with CR.
    const QStringList lines{primeira, linhaEstrutura(), comoFazer, QString(), linhaFechamento(fechamento, fornecedor)};
    return {kErroEstrutura, lines.join(CR), UserMessage::Icon::Information};
}

// Every translated message uses the caption "Atenção"; the icon is Information unless the caller
// asks for another.
UserMessage atencao(const QString& text, UserMessage::Icon icon = UserMessage::Icon::Information)
{
    return {kAtencao, text, icon};
}

// The name behind a marker and one separator, up to the line feed that ends it (or the
// end of the text). The server's status text starts each continuation line with "-".
QString nameBehind(const QString& message, qsizetype markerEnd, qsizetype maxLength = -1)
{
    // Skips one separator after the marker, and also a "-" that follows a line feed. Example:
    // "Table unknown\n-CADX\n..." with markerEnd 13 (the line feed) gives start 14, which is the
    // dash, so start becomes 15 and the name is "CADX".
    qsizetype start = markerEnd + 1;
    if (start < message.size() && message.at(start - 1) == QLatin1Char('\n') && message.at(start) == QLatin1Char('-'))
        ++start;
    QString name = message.mid(start);
    const qsizetype lf = name.indexOf(QLatin1Char('\n'));
    if (lf >= 0)
        name.truncate(lf);
    // A CR left before the line feed, as with CRLF line ends, is dropped as well.
    if (name.endsWith(CR))
        name.chop(1);
    // A negative maxLength means no limit.
    if (maxLength >= 0)
        name.truncate(maxLength);
    return name;
}

std::optional<UserMessage> dataAccess(const ErrorInfo& error, const DadosFornecedor& fornecedor, bool& reconnect)
{
    const QString& m = error.message;
    // Most phrases are matched case-sensitively on m. Only "NOT FOUND", "IS NOT OF THE EXPECTED
    // TYPE" and "UNABLE TO COMPLETE" are tested on the upper-case copy. The first match wins, so
    // the exact "Key violation" is met before the looser contains("Key violation") further down.
    const QString caps = MaiusculasAscii(m);
    const auto contains = [&m](const char* phrase) { return m.contains(QLatin1String(phrase)); };

    if (contains("Field") && caps.contains(QLatin1String("NOT FOUND"))) {
        // "<dataset>: Field '<name>' not found"
        const qsizetype p = pos(QStringLiteral("Field"), m);
        // Example: "CADX: Field 'NOME' not found" has "Field" at p=7. The table is the first p-3=4
        // characters, "CADX", leaving out ": ". Position p+7=14 is just past "Field '", so
        // afterQuote starts at NOME.
        const QString table = copy(m, 1, p - 3);
        const QString afterQuote = copy(m, p + 7, m.size());
        // Without a closing apostrophe, indexOf gives -1 and left(-1) returns the whole rest of
        // the text.
        const QString field = afterQuote.left(afterQuote.indexOf(QLatin1Char('\'')));
        return estrutura(QStringLiteral("O Campo ") + quoted(field) + QStringLiteral(" não foi encontrado na tabela ")
                             + table + QStringLiteral("!! "),
                         linhaComo1(), 1, fornecedor);
    }
    if (contains("Field") && caps.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        const qsizetype p = pos(QStringLiteral("Field"), m);
        const QString afterQuote = copy(m, p + 7, m.size());
        const QString field = afterQuote.left(afterQuote.indexOf(QLatin1Char('\'')));
        return estrutura(QStringLiteral("O Tipo do Campo ") + quoted(field) + QStringLiteral(" foi modificado !!  "),
                         linhaComo2(), 2, fornecedor);
    }
    if (m == QLatin1String("Key violation"))
        return atencao(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                       UserMessage::Icon::Warning);
    if (m == QLatin1String("Master has detail records. Cannot delete or modify."))
        return atencao(QStringLiteral("Não é possivel deletar este registro.") + CR
                       + QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + CR + CR
                       + QStringLiteral("Verifique e tente novamente..."));
    if (contains("a valid date"))
        return atencao(QStringLiteral("Data inválida, favor redigitá-la."));
    if (contains("must have a value")) {
        // "Field '<name>' must have a value": the name with its apostrophes.
        const qsizetype p = pos(QStringLiteral("must have a value"), m);
        // Example: in "Field 'NOME' must have a value", p is 14, so copy(m, 7, 6) gives "'NOME'"
        // with its apostrophes.
        return atencao(QStringLiteral("O Campo ") + copy(m, 7, p - 8) + QStringLiteral(" deve ser preenchido!!"));
    }
    if (contains("Record locked by another user"))
        return atencao(QStringLiteral("Acesso ao registro foi negado.") + CR + CR
                       + QStringLiteral("O mesmo esta em uso por outro usuário.") + CR + CR
                       + QStringLiteral("Verifique, ou tente mais tarde."));
    if (m == QLatin1String("Record/Key deleted"))
        return atencao(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (contains("Field value required")) {
        const qsizetype p = pos(QStringLiteral("Field:"), m);
        return atencao(QStringLiteral("O Campo ") + copy(m, p + 7, p + 27) + QStringLiteral(" deve ser preenchido!!"));
    }
    if (m == QLatin1String("Cannot perform this operation on a closed dataset"))
        return atencao(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (contains("There is no default printer currently selected"))
        return atencao(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (contains("Table does not exist")) {
        const qsizetype p = pos(QStringLiteral("File:"), m);
        // Starts 6 characters past the 1-based position of "File:", which skips "File: ".
        return atencao(QStringLiteral("O Arquivo não existe. -> ") + copy(m, p + 6, m.size()));
    }
    if (contains("Dataset not in edit or insert mode"))
        return atencao(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (contains("Cannot focus a disable"))
        return atencao(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (contains("empty dataset"))
        return atencao(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (contains("Circular datalinks are not"))
        return atencao(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (contains("is not a valid floating point"))
        return atencao(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (contains("Key violation"))
        return atencao(QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + CR + m);
    if (contains("Invalid input value."))
        return atencao(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"));
    if (contains("is not a valid value for field")) {
        // "<value> is not a valid value for field '<name>'. The allowed range is <min> to <max>"
        const qsizetype c = pos(QStringLiteral("is not a valid value for field"), m);
        const qsizetype d = pos(QStringLiteral("The allowed range is"), m);
        // The search for "to" starts just past the 20-character "The allowed range is", and e is
        // turned into a 1-based position.
        const qsizetype e = m.indexOf(QLatin1String("to"), d + 20 - 1) + 1;
        // Example: in "150 is not a valid value for field 'PERC'. The allowed range is 0 to 100",
        // c=5, d=44 and e=67. This gives value "150", field "PERC", minimum "0" and maximum "100"
        // after trimming.
        const QString value = copy(m, 1, c - 1).trimmed();
        const QString field = copy(m, c + 32, d - c - 35).trimmed();
        const QString minimum = copy(m, d + 20, e - d - 20).trimmed();
        const QString maximum = copy(m, e + 2, m.size()).trimmed();
        return atencao(QStringLiteral("O Valor Informado de: <") + value + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
                       + field + QStringLiteral(">  deve estar entre  <") + minimum + QStringLiteral(">  e  <") + maximum
                       + QStringLiteral("%>"));
    }
    // A lost connection sets the out flag so the caller reconnects, but only after every phrase
    // above has had its chance.
    if (error.connectionLost || caps.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        reconnect = true;
        return atencao(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!! ") + m);
    }
    // Any other non-empty text is shown as it is. Only an empty text gives no message, which
    // leaves mensagemDoErro to its fallback.
    if (!m.isEmpty())
        return atencao(m);
    return std::nullopt;
}

std::optional<UserMessage> other(const ErrorInfo& error, const DadosFornecedor& fornecedor)
{
    const QString& m = error.message;
    const QString caps = MaiusculasAscii(m);
    // t+13 is just past the 13 characters of "TABLE UNKNOWN". The position comes from caps but is
    // used on m, so the two must have the same length.
    if (const qsizetype t = caps.indexOf(QLatin1String("TABLE UNKNOWN")); t >= 0) {
        // The server gives the name on the line behind those words.
        const QString table = nameBehind(m, t + 13);
        return estrutura(QStringLiteral("A Tabela ") + quoted(table)
                             + QStringLiteral(" não foi encontrada no banco de dados !! "),
                         linhaComo1(), 3, fornecedor);
    }
    if (const qsizetype c = caps.indexOf(QLatin1String("COLUMN UNKNOWN")); c >= 0) {
        // c+14 is just past "COLUMN UNKNOWN"; the name is cut to at most 19999 characters.
        const QString column = nameBehind(m, c + 14, 19999);
        return estrutura(QStringLiteral("O Campo ") + quoted(column) + QStringLiteral(" não foi encontrado na tabela !! "),
                         linhaComo1(), 4, fornecedor);
    }
    // Any other error shows the raw text after a fixed heading, so this path always yields a
    // non-empty message.
    return atencao(QStringLiteral("O seguinte erro ocorreu.") + CR + QStringLiteral("Erro: ") + m);
}

bool isKnownCode(long code)
{
    // A code counts as known exactly when TraduzErroIB has a case for it, so that switch alone
    // decides which errors become Kind::Server. The empty message only affects text that is thrown
    // away.
    return TraduzErroIB(code, {}).has_value();
}

} // namespace

std::optional<UserMessage> TraduzErroIB(long code, const QString& message, const DadosFornecedor& fornecedor)
{
    // A code without a case gives nullopt, which lets AppException move on to the next code. Some
    // cases append the server's message directly, with no separator.
    switch (code) {
    case 335544321:
        return atencao(QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte"));
    case 335544324:
        return atencao(QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + message);
    case 335544346:
        return atencao(QStringLiteral("Tabelas de Sistema Corrompidas"));
    case 335544363:
        return atencao(QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador "));
    case 335544375:
        return atencao(QStringLiteral("O Serviço do Interbase está desligado.") + CR + QStringLiteral("Causas prováveis:") + CR
                       + QStringLiteral("(*) O Interbase Server não foi instalado") + CR
                       + QStringLiteral("(*) O Interbase Server foi desinstalado do Servidor") + CR
                       + QStringLiteral("(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows") + CR
                       + QStringLiteral("digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo"));
    case 335544402:
    case 335544415:
        return atencao(QStringLiteral("Internal ERROR. ") + message);
    case 335544404:
        return atencao(QStringLiteral("Foi detecado corrupção no Banco de Dados.") + CR
                       + QStringLiteral(" Anote o módulo que está operando e contate ") + fornecedor.suporteNome + CR
                       + QStringLiteral("ou email ") + fornecedor.suporteEmail);
    case 335544451:
        return atencao(QStringLiteral("A atualização atual conflita com outro processo na rede") + CR
                       + QStringLiteral("O Registro pode estar sendo atualizado por outro Usuário"));
    case 335544466:
        return atencao(QStringLiteral("Este registro não pode ser excluído porque") + CR
                       + QStringLiteral("Existem outros que dependem dele e que não foram excluídos"));
    case 335544472:
        return atencao(QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") + message);
    case 335544517:
        return atencao(QStringLiteral("Exceção encontrata no banco de dados. ") + message);
    case 335544531:
        return atencao(QStringLiteral("Voce não pode entrar com um Registro NULO."));
    case 335544665:
        return atencao(QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
    case 335544676:
        return atencao(QStringLiteral("Falta de Memória no Servidor Interbase"));
    case 335544706:
        return atencao(QStringLiteral("O Nome do Servidor não foi Encontrado ") + message);
    case 335544721:
        return atencao(QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + message);
    case 335544722:
        return atencao(QStringLiteral("Erro na Conexão de Rede Local ") + message);
    case 335544726:
        return atencao(QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"));
    case 335544741:
        return atencao(QStringLiteral("Base de Dados está fora do ar. Favor entrar") + CR
                       + QStringLiteral("em contato com o responsável pela rede na ") + CR
                       + QStringLiteral("localidade selecionada ou tente mais tarde."));
    case 335544751:
        return atencao(QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"));
    case 335544753:
        return atencao(QStringLiteral("Usuário Já Existente no Interbase"));
    case 335544754:
        return atencao(QStringLiteral("Erro Adicionando Usuário"));
    case 335544755:
        return atencao(QStringLiteral("Erro Modificando dados do Usuário"));
    case 335544756:
        return atencao(QStringLiteral("Erro deletando Usuário do Servidor Interbase"));
    default:
        return std::nullopt;
    }
}

ErroTraduzido AppException(const ErrorInfo& error, const DadosFornecedor& fornecedor)
{
    // When nothing produces a message, report.message stays empty and reconnect stays false.
    ErroTraduzido report;
    switch (error.kind) {
    case ErrorInfo::Kind::Server:
        // The first code of the status vector that the table knows speaks for the error
        // (a deadlock reports its update conflict second).
        for (long code : error.iscCodes) {
            // From classificaErro a Server error always carries at least one known code, so this
            // loop finds a message for it.
            if (auto message = TraduzErroIB(code, error.message, fornecedor)) {
                report.message = std::move(message);
                break;
            }
        }
        break;
    case ErrorInfo::Kind::DataAccess:
        // dataAccess is the only path that can set reconnect.
        report.message = dataAccess(error, fornecedor, report.reconnect);
        break;
    case ErrorInfo::Kind::Conversion:
        report.message = atencao(QStringLiteral("Data ou Número Inválido.") + CR
                                 + QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:")
                                 + error.message);
        break;
    case ErrorInfo::Kind::Other:
        report.message = other(error, fornecedor);
        break;
    }
    return report;
}

ErrorInfo classificaErro(std::exception_ptr error)
{
    ErrorInfo info;
    try {
        // The catch clauses are tried in order, so the specific error types must stay ahead of
        // std::exception and the catch-all.
        std::rethrow_exception(error);
    } catch (const db::DbError& e) {
        info.message = e.message();
        info.iscCodes = e.iscCodes();
        const auto lost = [&e](long code) { return e.hasCode(code); };
        // Connection loss is tested first. Some of these codes also have cases in TraduzErroIB,
        // but a DbError carrying one goes to dataAccess. There it ends with the reconnect message,
        // unless an earlier phrase matches.
        if (std::any_of(kConnectionLostCodes.begin(), kConnectionLostCodes.end(), lost)) {
            info.kind = ErrorInfo::Kind::DataAccess;
            info.connectionLost = true;
        } else if (e.iscCodes().empty()) {
            // Raised by the data layer itself (field not found, record changed by another user).
            info.kind = ErrorInfo::Kind::DataAccess;
        } else if (std::any_of(e.iscCodes().begin(), e.iscCodes().end(), isKnownCode)) {
            info.kind = ErrorInfo::Kind::Server;
        } else {
            // Table or column unknown, constraint and permission errors: the server's own
            // text is the best message there is, so these are not dropped.
            info.kind = ErrorInfo::Kind::Other;
        }
    } catch (const db::DataSetError& e) {
        info.message = e.message();
        // A value the field's type does not accept, with no range behind it, is a
        // conversion error, not the range error that shares its opening words.
        const bool conversion = e.message().contains(QLatin1String("is not a valid value for field"))
            && !e.message().contains(QLatin1String("The allowed range is"));
        info.kind = conversion ? ErrorInfo::Kind::Conversion : ErrorInfo::Kind::DataAccess;
    } catch (const db::DataPacketError& e) {
        info.kind = ErrorInfo::Kind::DataAccess;
        info.message = QString::fromStdString(e.what());
    } catch (const std::invalid_argument& e) {
        info.kind = ErrorInfo::Kind::Conversion;
        info.message = QString::fromStdString(e.what());
    } catch (const std::exception& e) {
        // Any other exception keeps ErrorInfo's default kind, with only its what() text.
        info.message = QString::fromStdString(e.what());
    } catch (...) {
    }
    return info;
}

UserMessage falhaReconexao(const QString& detalhe)
{
    QString text = QStringLiteral("Não foi possível restabelecer a conexão com o banco de dados.") + CR
        + QStringLiteral("Tente novamente mais tarde.");
    // The detail follows after a blank line only when one is given.
    if (!detalhe.isEmpty())
        text += QStringLiteral("\r\r") + detalhe;
    return {kAtencao, text, UserMessage::Icon::Warning};
}

UserMessage mensagemDoErro(std::exception_ptr error, const DadosFornecedor& fornecedor)
{
    try {
        std::rethrow_exception(error);
    } catch (const FatalError& e) {
        return e.userMessage();
    } catch (...) {
    }
    // The same exception_ptr is rethrown again inside classificaErro; the attempt above consumed
    // nothing.
    const ErrorInfo info = classificaErro(error);
    const ErroTraduzido traduzido = AppException(info, fornecedor);
    // When the translation gives no message or an empty text, the raw text is shown under "Erro"
    // as an error box.
    if (traduzido.message && !traduzido.message->text.isEmpty())
        return *traduzido.message;
    return {QStringLiteral("Erro"), info.message, UserMessage::Icon::Error};
}
