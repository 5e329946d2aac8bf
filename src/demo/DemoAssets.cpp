/*
 * Writes the demo's assets. incorporate adds a PT_CADPAT row and its first PT_MOVBEM movement, and
 * move adds further movements; both are keyed by the shared counter model_.asset, so a movement
 * belongs to the asset registered last. month(m) adds assets only in months 1 to 3.
 */
#include "DemoAssets.h"

#include "DemoModel.h"

using namespace demo;

void DemoAssets::incorporate(int sector, const QString& balco, const QString& name, const QDate& date, qint64 cents)
{
    // The counter lives in the model; the asset number is also written zero-padded to six digits,
    // e.g. 7 becomes "000007".
    ++model_.asset;
    model_.table(QStringLiteral("PT_CADPAT"))
        .insert({model_.asset, balco, name, QStringLiteral("%1").arg(model_.asset, 6, 10, QLatin1Char('0')), sector});
    move(date, cents, QStringLiteral("A"));
}

// A movement of the asset incorporated last.
void DemoAssets::move(const QDate& date, qint64 cents, const QString& kind)
{
    model_.table(QStringLiteral("PT_MOVBEM")).insert({model_.asset, date, DemoTable::money(cents), kind});
}

void DemoAssets::month(int m)
{
    const int year = model_.year;
    switch (m) {
    case 1:
        incorporate(kCityHall, QStringLiteral("331202"), QStringLiteral("TERRENO PARA A CRECHE MUNICIPAL"),
                    QDate(year, 1, 1), 60000 * kReal);
        incorporate(kCityHall, QStringLiteral("331103"), QStringLiteral("ARQUIVO DE AÇO COM QUATRO GAVETAS"),
                    QDate(year, 1, 4), 890 * kReal);
        break;
    case 2:
        incorporate(kCityHall, QStringLiteral("331104"), QStringLiteral("VEÍCULO UTILITÁRIO"), QDate(year, 2, 5),
                    85000 * kReal);
        // Taking back the full 85000 * kReal leaves the vehicle's movements summing to zero.
        move(QDate(year, 2, 26), -85000 * kReal, QStringLiteral("B"));
        break;
    case 3:
        incorporate(kFund, QStringLiteral("331201"), QStringLiteral("PRÉDIO DA UNIDADE BÁSICA DE SAÚDE"),
                    QDate(year, 3, 10), 180000 * kReal);
        move(QDate(year, 3, 25), 20000 * kReal, QStringLiteral("R"));
        incorporate(kChamber, QStringLiteral("331102"), QStringLiteral("MESA DE REUNIÕES"), QDate(year, 3, 15),
                    3500 * kReal);
        break;
    default:
        break;
    }
}
