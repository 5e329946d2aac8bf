#pragma once

#include <QtGlobal>

namespace db {

// What a result column holds, in the program's own terms, so that readers which work on
// the server's representation (ResultSet::rawText, rawInteger) can check their columns
// without knowing the client library's type codes. Read once from the statement's
// metadata: asking costs no more than reading the column's scale.
enum class ColumnKind : quint8 {
    Text,        // CHAR (blank padded) or VARCHAR: rawText
    Integer,     // SMALLINT, INTEGER, BIGINT, NUMERIC, DECIMAL: rawInteger, unscaled (see columnScale)
    Real,        // FLOAT, DOUBLE PRECISION
    Date,
    Time,
    Timestamp,
    Boolean,
    Blob,
    Other,
};

} // namespace db
