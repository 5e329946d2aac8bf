#include "DiagnosticoBaseDados.h"

#include "Diretorios.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"

#include <QFileInfo>
#include <stdexcept>

namespace {

constexpr long kBadDbFormat = 335544323;   // "file ... is not a valid database"
constexpr long kIoReadErr = 335544736;     // a short or damaged file
constexpr long kNoPriv = 335544352;        // "no permission for read-write access to database"
constexpr long kLogin = 335544472;         // "Your user name and password are not defined"
constexpr long kAlreadyOpened = 335545107; // "Database already opened with engine instance, incompatible with current"
constexpr long kIoOpenErr = 335544734;     // "Error while trying to open file"
constexpr long kIoError = 335544344;       // "I/O error during ... operation for file ..."

bool textHas(const db::DbError& error, const char* text)
{
    return error.message().contains(QLatin1String(text), Qt::CaseInsensitive);
}

} // namespace

FalhaBanco classificaFalhaBanco(const db::DbError& error)
{
    if (error.hasCode(kAlreadyOpened))
        return FalhaBanco::EmUso;
    if (error.hasCode(kLogin))
        return FalhaBanco::LoginRecusado;
    // A file shorter than its header says: empty or cut short.
    if (error.hasCode(kBadDbFormat) || error.hasCode(kIoReadErr)
        || (error.hasCode(kIoError) && textHas(error, "\"read\" operation")))
        return FalhaBanco::NaoEBanco;
    if (error.hasCode(kNoPriv) || textHas(error, "Permission denied") || textHas(error, "Access is denied"))
        return FalhaBanco::SemPermissao;
    // A server names the missing file in its own system's words.
    if (error.hasCode(kIoOpenErr)
        && (textHas(error, "No such file") || textHas(error, "cannot find the file")
            || textHas(error, "cannot find the path")))
        return FalhaBanco::NaoEncontrada;
    return FalhaBanco::Outra;
}

DiagnosticoBanco diagnosticaBaseDados(const QString& fileName, const QString& code, const VoraIni& ini, QChar sep)
{
    QString serverCode = code;
    const qsizetype d = serverCode.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
    if (d >= 0)
        serverCode[d] = QLatin1Char('B');
    db::ConnectionParams params = voraConnectionParams(ini, sep);
    DiagnosticoBanco diagnostico;
    try {
        params.database = RetornaDiretorio(serverCode, ini, sep) + fileName;
        diagnostico.caminho = params.database;
        if (!ini.serverMode() && !QFileInfo::exists(params.database)) {
            diagnostico.falha = FalhaBanco::NaoEncontrada;
            return diagnostico;
        }
        db::Connection connection;
        connection.open(params);
        connection.close();
    } catch (const db::DbError& e) {
        diagnostico.falha = classificaFalhaBanco(e);
        diagnostico.textoServidor = e.message();
    } catch (const std::exception& e) {
        diagnostico.falha = FalhaBanco::Outra;
        diagnostico.textoServidor = QString::fromUtf8(e.what());
    }
    return diagnostico;
}

UserMessage mensagemFalhaBanco(const DiagnosticoBanco& diagnostico, const QString& fileName)
{
    const QString caption = QStringLiteral("Erro na Base de Dados");
    const QString fim = QStringLiteral("O Sistema será finalizado.");
    const QString& caminho = diagnostico.caminho;
    QString titulo;
    switch (diagnostico.falha) {
    case FalhaBanco::Nenhuma:
        return {};
    case FalhaBanco::NaoEncontrada: {
        // The year database keeps the bare historical text; the others name their file.
        const QString nome = fileName.startsWith(QLatin1String("VORA"), Qt::CaseInsensitive) ? QString() : fileName;
        // The path on a line of its own: a wrong folder in VORA.INI is found at a glance.
        return {caption,
                QStringLiteral("Base de Dados do sistema não encontrada ") + nome + QStringLiteral("!!! ") + fim
                    + QStringLiteral("\rArquivo procurado: ") + caminho,
                UserMessage::Icon::Error};
    }
    case FalhaBanco::NaoEBanco:
        titulo = QStringLiteral("O arquivo ") + caminho
            + QStringLiteral(" não é uma Base de Dados do Firebird (está vazio ou danificado)!!!");
        break;
    case FalhaBanco::SemPermissao:
        titulo = QStringLiteral("Sem permissão para gravar na Base de Dados ") + caminho
            + QStringLiteral("!!!\rVerifique as permissões do arquivo e da sua pasta.");
        break;
    case FalhaBanco::LoginRecusado:
        titulo = QStringLiteral("O usuário e a senha da Base de Dados ") + caminho
            + QStringLiteral(" foram recusados!!!\rVerifique Usuario_Banco e Senha_Banco no VORA.INI.");
        break;
    case FalhaBanco::EmUso:
        titulo = QStringLiteral("A Base de Dados ") + caminho
            + QStringLiteral(" está em uso por outro programa!!!\rFeche o outro programa e tente novamente.");
        break;
    case FalhaBanco::Outra:
        titulo = QStringLiteral("Não foi possível abrir a Base de Dados ") + caminho + QStringLiteral("!!!");
        break;
    }
    return {caption, titulo + QStringLiteral("\r\rMensagem do servidor:\r") + diagnostico.textoServidor + QStringLiteral("\r\r") + fim,
            UserMessage::Icon::Error};
}
