/*
 * Maps two-letter state codes to positions in one fixed list and answers per-state lengths by
 * position. The list and the TPCASPUF enum share one order, so a position is cast to the enum
 * after a range check.
 */
#include "TPCASPUF.h"

#include "PCASPError.h"

#include <QStringList>

namespace {

const QStringList& siglasUF()
{
    // Built once on first use; the order must match TPCASPUF.
    static const QStringList siglas = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return siglas;
}

TPCASPUF ufDaPosicao(int indice)
{
    // Guards the cast, so 27 or -1 throws rather than yielding an enum value no case handles.
    if (indice < 0 || indice >= siglasUF().size())
        throw PCASPError(QStringLiteral("Posição de estado (UF) inválida: %1").arg(indice));
    return static_cast<TPCASPUF>(indice);
}

} // namespace

int IndiceUF(const QString& uf)
{
    // Upper-casing first makes pb and PB both 14.
    return int(siglasUF().indexOf(uf.toUpper()));
}

int IndiceUFValido(const QString& uf)
{
    const int indice = IndiceUF(uf);
    if (indice < 0)
        throw PCASPError(QStringLiteral("Estado (UF) desconhecido: \"%1\"").arg(uf));
    return indice;
}

QString SubdesdobroPadraoUF(int indice)
{
    // TamanhoSubdesdobro reports this length: 8, 6, 4, or 2 by default.
    switch (ufDaPosicao(indice)) {
    case TPCASPUF::ufAL:
    case TPCASPUF::ufTO:
        return QStringLiteral("00000000");
    case TPCASPUF::ufMT:
    case TPCASPUF::ufPA:
    case TPCASPUF::ufPR:
        return QStringLiteral("0000");
    case TPCASPUF::ufRO:
    case TPCASPUF::ufRS:
        return QStringLiteral("000000");
    default:
        return QStringLiteral("00");
    }
}

int TamanhoCodreUF(int indice)
{
    // Under MT a 12-digit code keeps its first 10 digits.
    switch (ufDaPosicao(indice)) {
    case TPCASPUF::ufAL:
    case TPCASPUF::ufTO:
        return 16;
    case TPCASPUF::ufMT:
    case TPCASPUF::ufPA:
        return 10;
    case TPCASPUF::ufPR:
        return 12;
    case TPCASPUF::ufRO:
    case TPCASPUF::ufRS:
        return 14;
    default:
        return 8;
    }
}
