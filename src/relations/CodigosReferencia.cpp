/*
 * Loads a code-to-description map from a data packet file and answers lookups by the digits of a
 * code, plus whether the list exists. carrega must run first; until a load succeeds, existe_ stays
 * false.
 */
#include "CodigosReferencia.h"

#include "core/db/DataPacket.h"
#include "core/text/RecordRoutines.h"

#include <QFileInfo>

void CodigosReferencia::carrega(const QString& caminho)
{
    // State is reset first, so a missing file or a load that throws leaves an absent, empty list
    // rather than the previous one.
    existe_ = false;
    descricoes_.clear();
    if (!QFileInfo::exists(caminho))
        return;
    const db::DataSet lista = db::DataPacket::load(caminho);
    lista.forEachRecord([this](const db::DataSet::Row& row) {
        // Stored codes are only trimmed, while lookups use digits alone, so only entries stored as
        // bare digits can be found. A repeated code keeps its last description.
        descricoes_.insert(row.string(QStringLiteral("CODIGO")).trimmed(), row.string(QStringLiteral("DESCRICAO")).trimmed());
    });
    existe_ = true;
}

std::optional<QString> CodigosReferencia::descricao(const QString& codigo) const
{
    const QString digitos = SoNumeros(codigo);
    const auto it = descricoes_.constFind(digitos);
    // A code without digits never matches.
    if (digitos.isEmpty() || it == descricoes_.constEnd())
        return std::nullopt;
    return it.value();
}

bool CodigosReferencia::marcado(const QString& codigo) const
{
    // A blank code is marked even when no list is loaded; any other code is marked only against a
    // loaded list that lacks it.
    if (codigo.trimmed().isEmpty())
        return true;
    return existe_ && !descricao(codigo);
}

std::optional<QString> CodigosReferencia::faixa(const QString& codigo) const
{
    if (!existe_)
        return std::nullopt;
    const std::optional<QString> d = descricao(codigo);
    // Found: 17 blanks then the description. Not found: an empty string, which differs from the
    // nullopt returned when the file is missing.
    return d ? QString(17, QLatin1Char(' ')) + *d : QString();
}
