/*
 * Every point is removed before cutting, so the state's length counts digits only.
 */
#include "TCodre.h"

#include "TPCASPUF.h"

QString TCodre::toStringUF(const QString& uf) const
{
    const int indice = IndiceUFValido(uf);
    QString semPontos = codre;
    semPontos.remove(QLatin1Char('.'));
    return semPontos.left(TamanhoCodreUF(indice));
}
