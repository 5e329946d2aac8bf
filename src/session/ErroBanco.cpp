/*
 * Turns the text of a database error into the message boxes the user sees, and reads the
 * maintenance lock from CADCLI. traduzErroBanco upper-cases the text and tests it for known
 * phrases. A deadlock returns a single warning at once, with finalizar set. Otherwise every
 * matching phrase adds its own error box, in the order of the checks, so one text can give several
 * boxes. The lock is read through a callback, so the translation opens no connection of its own;
 * consultaBloqueioBanco is one such callback.
 */
#include "ErroBanco.h"

#include "core/config/Diretorios.h"
#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"

#include <QStringList>
#include <exception>

namespace {

const QString kErro = QStringLiteral("Erro");
const QString kAtencao = QStringLiteral("Atenção!!! ");
const QString kCancelada = QStringLiteral("A Operação será cancelada.");

// Joins the lines with carriage returns, the line break used by every box here, under the caption
// "Erro".
UserMessage erro(const QStringList& lines)
{
    return {kErro, lines.join(QLatin1Char('\r')), UserMessage::Icon::Error};
}

// A line break and the received text from `word` up to and including the next double
// quote, or to the end.
QString detalhe(const QString& texto, const QString& caps, const QString& word)
{
    // The position is found in `caps` but used on `texto`, so the two must have the same length.
    // Callers only call this after has(word) is true, so start is never -1. Example: for texto
    // `... FOREIGN KEY "FK_X" on ...`, start is at F of FK_ and quote is the closing quote, so
    // part is `FK_X"`.
    const qsizetype start = caps.indexOf(word);
    const qsizetype quote = texto.indexOf(QLatin1Char('"'), start + word.size());
    const QString part = quote < 0 ? texto.mid(start) : texto.mid(start, quote - start + 1);
    return QLatin1Char('\r') + part;
}

} // namespace

ErroBancoReport traduzErroBanco(const QString& texto, const std::function<BloqueioBanco()>& consultaBloqueio)
{
    ErroBancoReport report;
    const QString caps = MaiusculasAscii(texto);
    const auto has = [&caps](const QString& word) { return caps.contains(word); };

    // A deadlock ends the program, so its box is the only one and no later check runs.
    if (has(QStringLiteral("DEADLOCK"))) {
        const QStringList lines{
            QStringLiteral("Ocorreram Problemas e o sistema será finalizado!"),
            QString(),
            QStringLiteral("Tente novamente! Se persistir o problema entre em contato com seu representante ou suporte técnico, informando o problema abaixo."),
            QString(),
            QStringLiteral("Descrição do problema: "),
            texto,
        };
        report.messages.push_back({QStringLiteral("Atenção"), lines.join(QLatin1Char('\r')), UserMessage::Icon::Warning});
        report.finalizar = true;
        return report;
    }

    // The checks below are not exclusive: a text holding both FK_ and PK_ produces two boxes, in
    // this order.
    if (has(QStringLiteral("VALOR_MENOR_ANULADO"))) {
        report.messages.push_back(erro({
            kAtencao,
            QString(),
            QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma anulação! "),
            kCancelada,
            QString(),
            QStringLiteral(" Checagem:") + detalhe(texto, caps, QStringLiteral("VALOR_MENOR_ANULADO")),
        }));
    }
    if (has(QStringLiteral("FK_"))) {
        report.messages.push_back(erro({
            kAtencao,
            QString(),
            QStringLiteral("Existem Registros que dependem do Registro que você está tentando alterar ou excluir..."),
            kCancelada,
            QString(),
            QStringLiteral(" Erro de chave estrangeira:") + detalhe(texto, caps, QStringLiteral("FK_")),
        }));
    }
    // This box and the COLUMN UNKNOWN box append caps rather than texto, so the received text
    // shows upper-cased.
    if (has(QStringLiteral("UNIQUE INDEX")) || has(QStringLiteral("PK_"))) {
        report.messages.push_back(erro({
            kAtencao,
            QString(),
            QStringLiteral("Violação de Chave Primária! Registro já Existe..."),
            QString(),
            kCancelada,
            caps,
        }));
    }
    if (has(QStringLiteral("MUST HAVE A VALUE"))) {
        report.messages.push_back(erro({
            kAtencao,
            QString(),
            QStringLiteral("Campo de Preencimento Obrigatório!!!"),
            QString(),
            QStringLiteral("Favor Informar um Valor"),
        }));
    }
    if (has(QStringLiteral("COLUMN UNKNOWN"))) {
        report.messages.push_back(erro({
            kAtencao,
            QString(),
            QStringLiteral("Campo não encontrado na Tabela do Banco de Dados..."),
            QStringLiteral("Efetuar Atualização do TABDEF..."),
            QString(),
            QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior"),
            QString(),
            QStringLiteral("Erro Campo Não Encontrado:") + caps,
        }));
    }
    // The accented letters in these patterns are written lower-case, so they match only if the
    // upper-casing leaves non-ASCII letters as received.
    bool bloqueioFalhou = false;
    if (has(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || has(QStringLiteral("FALHA CATASTRóFICA"))) {
        // Any exception from the callback is swallowed and only sets bloqueioFalhou, so the
        // generic box still follows.
        try {
            const BloqueioBanco bloqueio = consultaBloqueio();
            // Only an exact "S" after trimming counts as locked. Any other value, including an
            // empty one, shows the raw text as a box of its own.
            if (bloqueio.bloqBanco.trimmed() == QLatin1String("S")) {
                report.messages.push_back(erro({
                    kAtencao,
                    QString(),
                    QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!"),
                    QString(),
                    kCancelada,
                    QString(),
                    QStringLiteral("Usuário responsável pelo bloqueio: ") + bloqueio.bloqNome,
                    QStringLiteral("Mensagem do usuário: ") + bloqueio.bloqMsg,
                    QString(),
                    QStringLiteral("Erro: ") + texto,
                }));
            } else {
                report.messages.push_back(erro({texto}));
            }
        } catch (const std::exception&) {
            bloqueioFalhou = true;
        }
    }
    // When no phrase matched, or the lock lookup threw, the text is still shown under "Ocorreram
    // Problemas...". After a failed lookup this box follows any boxes added earlier.
    if (report.messages.empty() || bloqueioFalhou)
        report.messages.push_back(erro({QStringLiteral("Ocorreram Problemas..."), texto}));
    return report;
}

BloqueioBanco consultaBloqueioBanco(const VoraIni& ini, QChar workstationSeparator)
{
    // A separate connection built from the VORA.INI parameters, so the lookup does not go through
    // the connection whose error is being translated.
    db::Connection connection;
    connection.open(voraConnectionParams(ini, workstationSeparator));
    db::Transaction tr(connection, db::Transaction::Mode::ReadOnly);
    BloqueioBanco bloqueio;
    {
        // Only the first CADCLI row is read. With no row the three fields stay empty, which
        // traduzErroBanco treats as not locked.
        db::ResultSet rs = tr.query(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        if (rs.next()) {
            bloqueio.bloqBanco = rs.value(QStringLiteral("BLOQBANCO")).asTrimmed();
            bloqueio.bloqNome = rs.value(QStringLiteral("BLOQNOME")).asTrimmed();
            bloqueio.bloqMsg = rs.value(QStringLiteral("BLOQMSG")).asTrimmed();
        }
    }
    // The result set's block has closed before this commit, so the set is destroyed first.
    tr.commit();
    return bloqueio;
}
