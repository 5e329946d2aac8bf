/*
 * Reads the supplier-dependent texts from section FORNECEDOR of an INI file, starting from the
 * struct's defaults and trimming each value that is read. The two atual overloads build the path
 * to TCEPBPARAM.INI in the "D" folder, one from the current settings and one from a given VoraIni.
 * Both return a default-constructed value when anything on the way throws.
 */
#include "DadosFornecedor.h"

#include "core/config/Diretorios.h"
#include "core/config/IniFile.h"

#include <exception>

DadosFornecedor DadosFornecedor::read(const QString& iniPath)
{
    const IniFile ini(iniPath);
    const QString section = QStringLiteral("FORNECEDOR");
    DadosFornecedor d;
    // Each keyed read passes the current default as its fallback, so a missing key keeps it.
    // PAGINA_DOWNLOAD and EXECUTAVEL_ANTERIOR pass no fallback, and their defaults are empty
    // anyway.
    d.site = ini.value(section, QStringLiteral("SITE"), d.site).trimmed();
    d.suporteNome = ini.value(section, QStringLiteral("SUPORTE_NOME"), d.suporteNome).trimmed();
    d.suporteEmail = ini.value(section, QStringLiteral("SUPORTE_EMAIL"), d.suporteEmail).trimmed();
    d.paginaDownload = ini.value(section, QStringLiteral("PAGINA_DOWNLOAD")).trimmed();
    d.executavelAnterior = ini.value(section, QStringLiteral("EXECUTAVEL_ANTERIOR")).trimmed();
    d.titulo = ini.value(section, QStringLiteral("TITULO"), d.titulo).trimmed();
    return d;
}

DadosFornecedor DadosFornecedor::atual()
{
    try {
        return read(RetornaDiretorio(QStringLiteral("D")) + QStringLiteral("TCEPBPARAM.INI"));
    } catch (const std::exception&) {
        // These texts only complete messages; they must never be the reason a message
        // cannot be shown.
        return {};
    }
}

DadosFornecedor DadosFornecedor::atual(const VoraIni& ini, QChar workstationSeparator)
{
    try {
        return read(RetornaDiretorio(QStringLiteral("D"), ini, workstationSeparator) + QStringLiteral("TCEPBPARAM.INI"));
    } catch (const std::exception&) {
        return {};
    }
}
