/*
 * Turns a query's result into a DataSet. Each column becomes a FieldDef from its kind, length and
 * scale; then every row is read and stored with each value converted to its field's canonical
 * type. The second overload runs the query in its own read-only transaction and commits once all
 * rows are loaded.
 */
#include "QueryDataSet.h"

#include "ResultSet.h"
#include "Transaction.h"

namespace db {

namespace {

// A blank or all-blank column name becomes COLUMN plus the 1-based column number, e.g. the third
// unnamed column is COLUMN3.
FieldDef fieldOf(const ResultSet& result, int column, const QString& name)
{
    FieldDef f;
    f.name = name.trimmed();
    if (f.name.isEmpty())
        f.name = QStringLiteral("COLUMN%1").arg(column + 1);
    // Each ColumnKind maps to one field type; Time columns become DateTime fields, and Other kinds
    // become text.
    switch (result.columnKind(column)) {
    case ColumnKind::Text:
        f.type = FieldType::String;
        f.size = result.columnLength(column);
        break;
    case ColumnKind::Integer: {
        // The precision is the digits an integer of that many bytes always holds.
        const int bytes = result.columnLength(column);
        const int scale = result.columnScale(column);
        // A negative scale marks a scaled integer: an 8-byte column of scale -2 becomes Numeric
        // with precision 18 and 2 decimals, a 4-byte one gets precision 9, a 2-byte one 4.
        if (scale < 0) {
            f.type = FieldType::Numeric;
            f.size = bytes == 2 ? 4 : (bytes == 4 ? 9 : 18);
            f.decimals = -scale;
        } else {
            f.type = bytes == 8 ? FieldType::LargeInt : FieldType::Integer;
        }
        break;
    }
    case ColumnKind::Real:
        f.type = FieldType::Float;
        break;
    case ColumnKind::Date:
        f.type = FieldType::Date;
        break;
    case ColumnKind::Timestamp:
    case ColumnKind::Time:
        f.type = FieldType::DateTime;
        break;
    case ColumnKind::Boolean:
        f.type = FieldType::Boolean;
        break;
    case ColumnKind::Blob:
        f.type = FieldType::Memo;
        break;
    case ColumnKind::Other:
        f.type = FieldType::String;
        break;
    }
    return f;
}

// The canonical value (see FieldDef) of a column read for a field of `type`.
QVariant canonical(const Value& v, FieldType type)
{
    // NULL stays an invalid QVariant whatever the field type.
    if (v.isNull())
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return v.asString();
    case FieldType::Integer:
        return int(v.asInt());
    case FieldType::LargeInt:
        return qlonglong(v.asInt());
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Numeric:
        return v.asDouble();
    case FieldType::Date:
        return v.asDate();
    case FieldType::DateTime:
        return v.asDateTime();
    case FieldType::Boolean:
        // Booleans go through QVariant's own conversion rather than a typed reader of Value.
        return v.variant().toBool();
    }
    return QVariant();
}

} // namespace

DataSet queryDataSet(ResultSet& result)
{
    DataSet ds;
    const QStringList names = result.columnNames();
    for (int c = 0; c < result.columnCount(); ++c) {
        FieldDef f = fieldOf(result, c, names.value(c));
        // Duplicate column names (two tables of a join) keep the first; the later one
        // gets a suffix, as a query component does.
        const QString base = f.name;
        // Suffixes are tried from _1 upward until one is free: a second ID becomes ID_1, a third
        // ID_2.
        for (int n = 1; ds.fieldIndex(f.name) >= 0; ++n)
            f.name = base + QLatin1Char('_') + QString::number(n);
        ds.addField(f);
    }

    while (result.next()) {
        QVariantList values;
        values.reserve(ds.fieldCount());
        // Values are read by column position, which matches the fields because one field was added
        // per column in order.
        for (int c = 0; c < ds.fieldCount(); ++c)
            values.append(canonical(result.value(c), ds.field(c).type));
        ds.loadRow(std::move(values));
    }
    return ds;
}

DataSet queryDataSet(Connection& connection, const QString& sql, const QVariantList& params)
{
    Transaction tr(connection, Transaction::Mode::ReadOnly);
    ResultSet rs = tr.query(sql, params);
    DataSet result = queryDataSet(rs);
    // The commit comes only after every row has been read into the DataSet, so all rows come from
    // this one read-only transaction.
    tr.commit();
    return result;
}

} // namespace db
