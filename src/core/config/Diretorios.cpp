/*
 * Finds VORA.INI and turns its settings into folders and connection parameters. programFolder and
 * IniLocation say where to look. LocalizaIni picks the program folder, or a per-user copy under
 * APPDATA when TERMINAL_SERVICES is "S". currentVoraIni reads the chosen file. RetornaDiretorio
 * and the connection-parameter builders turn its directory codes into paths. Each overload without
 * a location, ini or separator uses IniLocation::current(), currentVoraIni() and
 * workstationSeparator().
 */
#include "Diretorios.h"

#include "DiagnosticoBaseDados.h"
#include "IniFile.h"

#include "core/SagresError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

QString withSeparator(QString path)
{
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QDir::separator();
    return path;
}

} // namespace

QChar workstationSeparator()
{
    return QDir::separator();
}

QString programFolder()
{
    // VORA_INI_DIR takes precedence over the executable's folder and is made absolute.
    const QString override = qEnvironmentVariable("VORA_INI_DIR");
    if (!override.isEmpty())
        return withSeparator(QDir::toNativeSeparators(QDir(override).absolutePath()));
    // Without an application object the executable's folder is not asked for, and the current
    // directory is used instead.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return withSeparator(QDir::toNativeSeparators(dir));
}

IniLocation IniLocation::current()
{
    return {programFolder(), qEnvironmentVariable("APPDATA")};
}

IniLocation IniLocation::forFolder(const QString& dir)
{
    if (dir.isEmpty())
        return current();
    // The --ini folder replaces only the program folder. APPDATA is still consulted.
    return {withSeparator(QDir::toNativeSeparators(QDir(dir).absolutePath())), qEnvironmentVariable("APPDATA")};
}

QString LocalizaIni(const QString& fileName, const IniLocation& where)
{
    const QString program = where.programDir;
    // With APPDATA empty or blank, the program folder is always used.
    if (where.appData.trimmed().isEmpty())
        return program;
    // Uses the separator APPDATA itself uses, giving e.g. APPDATA\Varenti\VORA_8\.
    const QChar sep = where.appData.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    const QString perUser = where.appData + sep + QStringLiteral("Varenti") + sep + QStringLiteral("VORA_8") + sep;

    const IniFile programIni(program + QStringLiteral("VORA.INI"));
    // Only "S", exactly and after trimming, turns on the per-user copy. A missing key counts as
    // "N".
    if (programIni.value(QStringLiteral("VORA"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed()
        != QLatin1String("S"))
        return program;

    if (!QFile::exists(perUser + fileName)) {
        // The per-user copy is made once; later edits of the program folder's copy no
        // longer reach this user.
        if (!QDir().mkpath(perUser) || !QFile::copy(program + fileName, perUser + fileName))
            return program;
    }
    return QFile::exists(perUser + fileName) ? perUser : program;
}

QString LocalizaIni(const QString& fileName)
{
    return LocalizaIni(fileName, IniLocation::current());
}

VoraIni currentVoraIni(const IniLocation& where)
{
    return VoraIni::read(LocalizaIni(QStringLiteral("VORA.INI"), where) + QStringLiteral("VORA.INI"));
}

VoraIni currentVoraIni()
{
    return currentVoraIni(IniLocation::current());
}

QString RetornaDiretorio(const QString& code, const VoraIni& ini, QChar sep)
{
    const QString path = ini.directory(code, sep);
    // Only the TD code in server mode is created when missing. A failure throws SagresError.
    if (code.toUpper() == QLatin1String("TD") && ini.serverMode() && !QFileInfo::exists(path)) {
        if (!QDir().mkpath(path))
            throw SagresError(QStringLiteral("Não é possível criar o diretório: ") + path);
    }
    return path;
}

QString RetornaDiretorio(const QString& code)
{
    return RetornaDiretorio(code, currentVoraIni(), workstationSeparator());
}

db::ConnectionParams voraConnectionParams(const VoraIni& ini, QChar sep)
{
    db::ConnectionParams params;
    // The year database is the B folder plus "VORA", the ini's ano, and ".FDB".
    params.database = ini.directory(QStringLiteral("B"), sep) + QStringLiteral("VORA") + ini.ano + QStringLiteral(".FDB");
    params.user = ini.usuarioBanco;
    params.password = ini.senhaBanco;
    params.role = QStringLiteral("RoleName");
    params.charset = QStringLiteral("NONE");
    return params;
}

db::ConnectionParams pcaspConnectionParams(const VoraIni& ini, QChar sep)
{
    // Keeps the year database's login and role. It changes only the file, now in the TB folder,
    // and the charset.
    db::ConnectionParams params = voraConnectionParams(ini, sep);
    params.database = ini.directory(QStringLiteral("TB"), sep) + QStringLiteral("TCE_PCASP.FDB");
    params.charset = QStringLiteral("WIN1252");
    return params;
}

bool TestaBaseDados(const QString& fileName, const QString& code, const VoraIni& ini, QChar sep)
{
    return diagnosticaBaseDados(fileName, code, ini, sep).ok();
}

bool TestaBaseDados(const QString& fileName, const QString& code)
{
    return TestaBaseDados(fileName, code, currentVoraIni(), workstationSeparator());
}

bool ExecutaPrograma(const QString& commandLine)
{
    // Quoted parts stay together. The first part is the program. An empty command returns false
    // without starting anything.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts);
}
