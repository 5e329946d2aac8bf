#include "TCatec.h"

#include "PCASPError.h"
#include "TPCASPUF.h"

#include <QStringList>

TCatec::TCatec(const QString& valor)
{
    if (valor.isEmpty())
        throw PCASPError(QStringLiteral("Natureza de despesa vazia: não há categoria a separar."));
    const QStringList partes = valor.split(QLatin1Char('.'));
    categoria = partes.value(0);
    grupo = partes.value(1);
    modalidade = partes.value(2);
    elemento = partes.value(3);
    desdobro = partes.value(4);
    subdesdobro = partes.mid(5).join(QString());
}

QString TCatec::toString() const
{
    QString texto = categoria + QLatin1Char('.') + grupo + QLatin1Char('.') + modalidade
                    + QLatin1Char('.') + elemento;
    if (!desdobro.isEmpty())
        texto += QLatin1Char('.') + desdobro;
    if (!subdesdobro.isEmpty())
        texto += QLatin1Char('.') + subdesdobro;
    return texto;
}

QString TCatec::toStringUF(const QString& uf) const
{
    const int indice = IndiceUFValido(uf);
    return categoria + grupo + modalidade + elemento + desdobro
           + (subdesdobro.isEmpty() ? SubdesdobroPadraoUF(indice) : subdesdobro);
}
