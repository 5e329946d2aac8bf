/*
 * Reads section VORA of VORA.INI into a VoraIni with its defaults, resolving workstation folders
 * relative to the INI's own folder, and turns directory codes into paths. read() fills the fields
 * in an order where later defaults depend on earlier ones. directory() then chooses between
 * workstation and server paths through serverMode().
 */
#include "VoraIni.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kSection = QStringLiteral("VORA");

QString environment(const char* name)
{
    return qEnvironmentVariable(name);
}

} // namespace

QString resolveFolder(const QString& value, const QString& baseFolder)
{
    // Matches a leading slash or backslash, or a drive letter followed by ':'.
    static const QRegularExpression absolute(QStringLiteral("^([/\\\\]|[A-Za-z]:)"));
    // A blank value comes back untouched, whitespace included.
    if (value.trimmed().isEmpty() || absolute.match(value).hasMatch())
        return value;
    QString relative = value;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For value "..\dados" and base "/w/ano", "/w/ano/../dados" is cleaned to "/w/dados" and
    // returned as "/w/dados/" on Unix.
    const QString folder = QDir::cleanPath(QDir(baseFolder).absolutePath() + QLatin1Char('/') + relative);
    return QDir::toNativeSeparators(folder + QLatin1Char('/'));
}

QString vora8Root(const QString& path)
{
    // For "C:\vora_8\x", at is 3 and the result is "C:\VORA_8".
    const qsizetype at = path.indexOf(QLatin1String("VORA_8"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return path;
    return path.left(at) + QStringLiteral("VORA_8");
}

VoraIni VoraIni::read(const QString& iniPath)
{
    const IniFile ini(iniPath);
    VoraIni v;
    v.arquivo = iniPath;
    v.ano = ini.value(kSection, QStringLiteral("Ano"));
    v.dll = ini.value(kSection, QStringLiteral("DLL"));
    v.servidor = ini.value(kSection, QStringLiteral("Servidor"));
    // This default uses servidor, so it must be read after it.
    v.servidorTabdef = ini.value(kSection, QStringLiteral("ServidorTABDEF"), v.servidor);
    v.soServidor = ini.value(kSection, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    // Folders of this workstation may be written relative to VORA.INI's own folder;
    // the database path of a server is the server's business.
    const QString iniFolder = QFileInfo(iniPath).absolutePath();
    v.caminhoBaseDados = ini.value(kSection, QStringLiteral("Caminho_Base_Dados"));
    if (!v.serverMode())
        v.caminhoBaseDados = resolveFolder(v.caminhoBaseDados, iniFolder);
    v.diretorioServidor = resolveFolder(ini.value(kSection, QStringLiteral("Diretorio_Servidor")), iniFolder);
    v.caminhoBaseDadosTabdef = ini.value(kSection, QStringLiteral("Caminho_Base_Dados_TABDEF"),
                                         vora8Root(v.caminhoBaseDados));
    v.diretorioServidorTabdef =
        resolveFolder(ini.value(kSection, QStringLiteral("Diretorio_Servidor_TABDEF")), iniFolder);
    // A blank value after resolving falls back to the server folder.
    if (v.diretorioServidorTabdef.trimmed().isEmpty())
        v.diretorioServidorTabdef = v.diretorioServidor;
    v.terminalServices = ini.value(kSection, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));

    v.usuarioBanco = environment("ISC_USER");
    if (v.usuarioBanco.isEmpty())
        v.usuarioBanco = ini.value(kSection, QStringLiteral("Usuario_Banco"), QStringLiteral("UHRWFQS7"));
    v.senhaBanco = environment("ISC_PASSWORD");
    if (v.senhaBanco.isEmpty())
        v.senhaBanco = ini.value(kSection, QStringLiteral("Senha_Banco"), QStringLiteral("qlwz"));
    return v;
}

QChar VoraIni::serverSeparator() const
{
    // This is an exact comparison, so "linux" or any other value gives a backslash.
    return soServidor == QLatin1String("LINUX") ? QLatin1Char('/') : QLatin1Char('\\');
}

QString VoraIni::directory(const QString& code, QChar sep) const
{
    const QString upper = code.toUpper();
    const QString arq = QStringLiteral("ARQ") + ano;
    if (upper == QLatin1String("D"))
        return (serverMode() ? diretorioServidor : caminhoBaseDados) + arq + sep;
    if (upper == QLatin1String("B")) {
        if (serverMode())
            return servidor + QLatin1Char(':') + caminhoBaseDados + arq + serverSeparator();
        return caminhoBaseDados + arq + sep;
    }
    const auto tabdefIn = [sep](const QString& root) {
        // A separator is added only when root does not already end with one.
        return root + (root.endsWith(sep) ? QString() : QString(sep)) + QStringLiteral("TABDEF") + sep;
    };
    const QString localTabdef = tabdefIn(vora8Root(caminhoBaseDados));
    if (upper == QLatin1String("TD"))
        return serverMode() ? tabdefIn(vora8Root(diretorioServidorTabdef)) : localTabdef;
    if (upper == QLatin1String("TB")) {
        if (!serverMode())
            return localTabdef;
        const QChar s = serverSeparator();
        return servidorTabdef + QLatin1Char(':') + caminhoBaseDadosTabdef
            + (caminhoBaseDadosTabdef.endsWith(s) ? QString() : QString(s)) + QStringLiteral("TABDEF") + s;
    }
    return {};
}
