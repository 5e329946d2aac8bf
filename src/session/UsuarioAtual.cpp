/*
 * Keeps the current user's name in one function-local static, starting as "MASTER".
 */
#include "UsuarioAtual.h"

namespace {

QString& usuario()
{
    static QString nome = QStringLiteral("MASTER");
    return nome;
}

} // namespace

QString usuarioAtual()
{
    return usuario();
}

void setUsuarioAtual(const QString& nome)
{
    usuario() = nome;
}
