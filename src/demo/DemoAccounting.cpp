#include "DemoAccounting.h"

#include "DemoModel.h"

using namespace demo;

void DemoAccounting::month(int m)
{
    // Fixed amounts: no draw from the shared generator, so the other families' data stay
    // as they are.
    const QDate day(model_.year, m, 15);
    DemoJournal::Document doc;
    doc.ndocTipo = QLatin1Char('T');
    model_.journal.post({kCityHall, 10, day, QStringLiteral("3.3.1"), false, QStringLiteral("CAU%1").arg(m), QString()},
                        doc, {{"113810100", "218810400", (1000 + 50 * m) * kReal * model_.scale}});

    if (model_.withErrors && m == 3)
        model_.journal.post({kCityHall, 11, day, QStringLiteral("4.1.9"), false, QStringLiteral("ERR%1").arg(m),
                             QStringLiteral("AJUSTE DE RESTOS A PAGAR SEM EXERCÍCIO DE COMPETÊNCIA")},
                            doc, {{"632100000", "632200000", 350 * kReal}});
}
