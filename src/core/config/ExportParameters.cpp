#include "ExportParameters.h"

#include "VoraIni.h"

#include <QFileInfo>

namespace {

const QString kPCEPB = QStringLiteral("PCEPB");
const QString kTCEPB = QStringLiteral("TCEPB");
const QString kPNLERRO = QStringLiteral("PNLERRO");
constexpr int kDefaultPnlErro = 70;

} // namespace

ExportParameters::ExportParameters(const QString& iniPath)
    : ini_(iniPath)
{
}

QString ExportParameters::iniPath(const VoraIni& ini, QChar workstationSeparator)
{
    return ini.directory(QStringLiteral("D"), workstationSeparator) + QStringLiteral("TCEPBPARAM.INI");
}

QString ExportParameters::CAMINHO() const
{
    // A relative folder (a workspace that was copied or moved) is taken from the year
    // folder that holds this file.
    return resolveFolder(ini_.value(kPCEPB, QStringLiteral("CAMINHO")), QFileInfo(ini_.path()).absolutePath());
}

QString ExportParameters::UNIDADE() const
{
    return ini_.value(kPCEPB, QStringLiteral("UNIDADE"));
}

QString ExportParameters::BLOCO_NOTAS() const
{
    return ini_.value(kPCEPB, QStringLiteral("BLOCO_NOTAS"));
}

int ExportParameters::PNLERRO() const
{
    bool ok = false;
    const int percent = ini_.value(kTCEPB, kPNLERRO).trimmed().toInt(&ok);
    // "99" was how an older version marked "not set"; 0 or 100 would hide one pane.
    if (!ok || percent < 1 || percent > 98)
        return kDefaultPnlErro;
    return percent;
}

bool ExportParameters::saveCaminhoUnidade(const QString& caminho, const QString& unidade)
{
    ini_.setValue(kPCEPB, QStringLiteral("CAMINHO"), caminho);
    ini_.setValue(kPCEPB, QStringLiteral("UNIDADE"), unidade);
    return ini_.save();
}

bool ExportParameters::savePNLERRO(int percent)
{
    ini_.setValue(kTCEPB, kPNLERRO, QString::number(percent));
    return ini_.save();
}

bool ExportParameters::saveBLOCO_NOTAS(const QString& caminho)
{
    ini_.setValue(kPCEPB, QStringLiteral("BLOCO_NOTAS"), caminho);
    return ini_.save();
}
