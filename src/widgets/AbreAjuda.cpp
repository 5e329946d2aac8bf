#include "AbreAjuda.h"

#include "MostraMensagem.h"
#include "core/config/Diretorios.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool AbreAjuda(const QString& topico)
{
    const QString arquivo = programFolder() + QStringLiteral("VORA9.chm");
    if (!QFileInfo::exists(arquivo)) {
        MostraMensagem({QStringLiteral("Arquivo de Ajuda"),
                        QStringLiteral("O Arquivo de Ajuda do VORA 8.0 (VORA9.chm), \r\n"
                                       "Não foi Encontrado, Faça uma Atualização do Item "
                                       "\"Arquivo de Ajuda do VORA 8.0\"."),
                        UserMessage::Icon::Warning});
        return false;
    }
#ifdef Q_OS_WIN
    // The HTML help viewer takes the topic behind the file name.
    return ExecutaPrograma(QStringLiteral("hh.exe \"") + arquivo + topico + QLatin1Char('"'));
#else
    // Viewers of other systems open the file at its start page.
    Q_UNUSED(topico);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
#endif
}
