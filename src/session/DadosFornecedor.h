#pragma once

#include "core/config/VoraIni.h"

#include <QChar>
#include <QString>

// Texts that depend on who distributes and supports the installation: the web site
// the structure messages point to, the support contact for a corrupted database, the
// download page of the repair tool, the executable of the module's previous edition and
// the main window's caption.
// They live in section [FORNECEDOR] of TCEPBPARAM.INI; a missing key keeps a neutral
// default so that the messages still read well.
struct DadosFornecedor {
    QString site = QStringLiteral("site do fornecedor");
    QString suporteNome = QStringLiteral("o suporte técnico");
    QString suporteEmail = QStringLiteral("do suporte técnico");
    QString paginaDownload;        // empty: the site
    QString executavelAnterior;    // empty: no previous edition to look for
    QString titulo = QStringLiteral("Exportação SAGRES - TCE-PB");

    QString paginaDownloadOuSite() const { return paginaDownload.isEmpty() ? site : paginaDownload; }

    static DadosFornecedor read(const QString& iniPath);
    // TCEPBPARAM.INI of the year folder; the defaults when VORA.INI or the file cannot be read.
    static DadosFornecedor atual();
    static DadosFornecedor atual(const VoraIni& ini, QChar workstationSeparator);
};
