#pragma once

#include <QString>
#include <utility>

namespace db {

// Logical column types of a DataSet. Values are held as QVariant of one canonical type
// per field type: QString (String, Memo), int (Integer), qlonglong (LargeInt), double
// (Float, Currency, Numeric), QDate, QDateTime, bool. NULL is an invalid QVariant.
enum class FieldType { String, Integer, LargeInt, Float, Currency, Numeric, Date, DateTime, Boolean, Memo };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;           // String: maximum characters (0: unlimited); Numeric: precision
    int decimals = 0;       // Numeric only
    bool required = false;  // checked by DataSet::checkRequired before a row is saved
    bool updatable = true;  // false for columns that come from other tables of a join or
                            // are computed: applyUpdates never writes them

    FieldDef() = default;
    FieldDef(QString fieldName, FieldType fieldType, int fieldSize = 0, bool isRequired = false)
        : name(std::move(fieldName)), type(fieldType), size(fieldSize), required(isRequired) {}

    bool operator==(const FieldDef&) const = default;
};

} // namespace db
