/*
 * Toggles a data set's sort on one field between an ascending and a descending local index,
 * creating both indexes on first use.
 */
#include "OrdenaColuna.h"

#include "core/db/DataSet.h"

bool OrdenaColuna(db::DataSet& dataSet, const QString& campo)
{
    const int field = dataSet.fieldIndex(campo);
    if (field < 0 || dataSet.rowCount() == 0 || dataSet.field(field).type == db::FieldType::Memo)
        return false;
    const QString name = dataSet.field(field).name;
    const QString asc = QStringLiteral("idx") + name + QStringLiteral("Asc");
    const QString dec = QStringLiteral("idx") + name + QStringLiteral("Dec");
    if (!dataSet.hasIndex(asc))
        dataSet.addIndex(asc, {name}, false);
    if (!dataSet.hasIndex(dec))
        dataSet.addIndex(dec, {name}, true);
    // Any current index other than this field's ascending one, including another field's index,
    // selects ascending; with idxNOMEAsc active, NOME gives idxNOMEDec.
    dataSet.setIndex(dataSet.currentIndex() == asc ? dec : asc);
    return true;
}
