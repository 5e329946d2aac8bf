/*
 * Implements the report command. runReport checks the annex number, month, period, entity and
 * output path, and sends every argument problem through the caller's usageError. writeReport then
 * opens the session and looks up the entity's name. It lets AnexoParametros::define vet the
 * parameters, then builds the annex and saves it as a PDF. The annex's own refusals exit with 2.
 * File and database failures exit with 3, including FatalError and db::DbError caught around
 * writeReport. Messages go to stderr.
 */
#include "ReportCommand.h"

#include "core/config/Diretorios.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "reports/AnexosTCE.h"
#include "session/Tdm.h"
#include "session/TrataErros.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

constexpr int kExitStopped = 2;
constexpr int kExitFailed = 3;

// UserMessage text separates its lines with "\r", so they are turned into newlines for the
// terminal. The code is returned so callers can write `return stop(...)`.
int stop(int code, const QString& message)
{
    QTextStream err(stderr);
    err << QString(message).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
    return code;
}

QDate parseDate(const QString& text)
{
    // Text that does not match, including an empty option, gives an invalid QDate.
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

int writeReport(const AnexoInfo& info, int mes, const QDate& inicio, const QDate& fim,
                const std::optional<qint64>& empresa, const QString& pdf, const QString& iniDir)
{
    Tdm dm(currentVoraIni(IniLocation::forFolder(iniDir)), workstationSeparator());
    AnexoParametros parametros;
    if (empresa) {
        // This transaction lives only inside this block, for the entity lookup.
        db::Transaction tr(dm.Conexao(), db::Transaction::Mode::ReadOnly);
        db::ResultSet rs = tr.query(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {*empresa});
        // An unknown entity number stops with status 2 before any report is built.
        if (!rs.next())
            return stop(kExitStopped,
                        QStringLiteral("Atenção: Entidade Contábil %1 não encontrada.").arg(*empresa));
        parametros.empresa = empresa;
        parametros.nomeEmpresa = rs.value(0).asTrimmed();
    }
    // A returned message means define rejected the month, period or parameters for this annex.
    // That exits with status 2.
    if (const auto message = parametros.define(dm.MEXER().toInt(), mes, inicio, fim, info.precisaMes))
        return stop(kExitStopped, message->caption + QStringLiteral(": ") + message->text);

    const AnexoImpressao impressao = info.cria(dm, parametros)->Imprime();
    // Imprime yields either a report or a warning. With neither, an empty caption and text are
    // printed.
    if (!impressao.relatorio) {
        const UserMessage aviso = impressao.aviso.value_or(UserMessage{});
        return stop(kExitStopped, aviso.caption + QStringLiteral(": ") + aviso.text);
    }
    // A failed save is a file error, status 3.
    if (!impressao.relatorio->savePdf(pdf))
        return stop(kExitFailed, QStringLiteral("Erro: não foi possível gravar o arquivo ") + pdf);
    QTextStream(stdout) << info.anexo << " - " << info.demonstrativo << ": " << pdf << "\n";
    return 0;
}

} // namespace

int runReport(const QStringList& args, const std::function<int(const QString&)>& usageError, const QString& iniDir)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("ANNEX"), QStringLiteral("annex number"));
    parser.addOption({QStringLiteral("month"), QStringLiteral("reference month"), QStringLiteral("MM")});
    parser.addOption({QStringLiteral("entity"), QStringLiteral("accounting entity"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("from"), QStringLiteral("first day"), QStringLiteral("DD/MM/YYYY")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("last day"), QStringLiteral("DD/MM/YYYY")});
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("output file"), QStringLiteral("FILE")});
    if (!parser.parse(args))
        return usageError(parser.errorText());
    // Exactly one positional argument is allowed. Zero or two are usage errors.
    if (parser.positionalArguments().size() != 1)
        return usageError(QStringLiteral("report needs exactly one annex number"));

    bool ok = false;
    const int numero = parser.positionalArguments().first().toInt(&ok);
    // A non-numeric or unknown annex lists the valid numbers, e.g. "ANNEX must be one of 1, 2,
    // ...".
    const AnexoInfo* info = ok ? anexoTCE(numero) : nullptr;
    if (!info) {
        QStringList numeros;
        for (const AnexoInfo& a : anexosTCE())
            numeros << QString::number(a.numero);
        return usageError(QStringLiteral("ANNEX must be one of ") + numeros.join(QStringLiteral(", ")));
    }
    // 0 stands for no --month. define, told whether the annex needs a month, decides whether that
    // is acceptable.
    int mes = 0;
    if (parser.isSet(QStringLiteral("month"))) {
        mes = parser.value(QStringLiteral("month")).toInt(&ok);
        if (!ok || mes < 1 || mes > 12)
            return usageError(QStringLiteral("--month must be a month from 01 to 12"));
    }
    // Both dates or neither.
    if (parser.isSet(QStringLiteral("from")) != parser.isSet(QStringLiteral("to")))
        return usageError(QStringLiteral("--from and --to go together"));
    const QDate inicio = parseDate(parser.value(QStringLiteral("from")));
    const QDate fim = parseDate(parser.value(QStringLiteral("to")));
    // Checked only when given. Without them, two invalid dates go on to define.
    if (parser.isSet(QStringLiteral("from")) && (!inicio.isValid() || !fim.isValid()))
        return usageError(QStringLiteral("--from and --to must be dates DD/MM/YYYY"));
    std::optional<qint64> empresa;
    if (parser.isSet(QStringLiteral("entity"))) {
        empresa = parser.value(QStringLiteral("entity")).trimmed().toLongLong(&ok);
        // A non-number or a negative value is rejected.
        if (!ok || *empresa < 0)
            return usageError(QStringLiteral("--entity must be an entity number (TABEMPRESA.EMPRESA)"));
    }
    const QString pdf = parser.value(QStringLiteral("pdf")).trimmed();
    if (pdf.isEmpty())
        return usageError(QStringLiteral("--pdf is required"));
    // A relative path is resolved against the current directory. Its folder is created before the
    // database is opened, so a bad folder fails fast with status 3.
    const QString absolute = QFileInfo(pdf).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(absolute).absolutePath()))
        return stop(kExitFailed, QStringLiteral("Erro: não foi possível criar a pasta ") + QFileInfo(absolute).absolutePath());

    // Only FatalError and db::DbError are turned into status 3 here. Any other exception leaves
    // runReport.
    try {
        return writeReport(*info, mes, inicio, fim, empresa, absolute, iniDir);
    } catch (const FatalError& e) {
        return stop(kExitFailed, e.userMessage().caption + QStringLiteral(": ") + e.userMessage().text);
    } catch (const db::DbError& e) {
        // Prefers the translated text. It falls back to the driver's own message when the
        // translation gives none or an empty one.
        const ErroTraduzido report = AppException(classificaErro(std::current_exception()));
        return stop(kExitFailed, QStringLiteral("Erro: ")
                                     + (report.message && !report.message->text.isEmpty() ? report.message->text
                                                                                          : e.message()));
    }
}
