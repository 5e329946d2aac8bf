#include "DataSet.h"

#include "DataSetError.h"
#include "DbError.h"
#include "ResultSet.h"
#include "Statement.h"
#include "Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace db {

namespace {

enum class Kind { Text, Integer, Real, Date, DateTime, Boolean };

Kind kindOf(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return Kind::Text;
    case FieldType::Integer:
    case FieldType::LargeInt:
        return Kind::Integer;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Numeric:
        return Kind::Real;
    case FieldType::Date:
        return Kind::Date;
    case FieldType::DateTime:
        return Kind::DateTime;
    case FieldType::Boolean:
        return Kind::Boolean;
    }
    return Kind::Text;
}

// Text of a stored value without copying it (stored texts are always QString).
QStringView textOf(const QVariant& value, QString& scratch)
{
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(value.constData());
    scratch = value.toString();
    return scratch;
}

QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

// Stored values have one canonical type per field type, so the comparisons read them
// directly instead of going through QVariant's conversions (a large part of a sort).
qint64 integerOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(v.constData());
    default:
        return v.toLongLong();
    }
}

double realOf(const QVariant& v)
{
    return v.typeId() == QMetaType::Double ? *static_cast<const double*>(v.constData()) : v.toDouble();
}

QDate dateOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? *static_cast<const QDate*>(v.constData()) : v.toDate();
}

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareValues(const QVariant& a, const QVariant& b, Kind kind, Qt::CaseSensitivity cs)
{
    const bool aNull = !a.isValid();
    const bool bNull = !b.isValid();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    switch (kind) {
    case Kind::Text: {
        QString sa, sb;
        const int c = withoutTrailingBlanks(textOf(a, sa)).compare(withoutTrailingBlanks(textOf(b, sb)), cs);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case Kind::Integer:
        return threeWay(integerOf(a), integerOf(b));
    case Kind::Real:
        return threeWay(realOf(a), realOf(b));
    case Kind::Date:
        return threeWay(dateOf(a), dateOf(b));
    case Kind::DateTime:
        return threeWay(a.toDateTime(), b.toDateTime());
    case Kind::Boolean:
        return threeWay(a.toBool(), b.toBool());
    }
    return 0;
}

bool isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(name).hasMatch();
}

const QString& checkedIdentifier(const QString& name)
{
    if (!isIdentifier(name))
        throw DataSetError(QStringLiteral("Invalid table or column name '%1'").arg(name));
    return name;
}

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool parseReal(const QString& text, double& out)
{
    bool ok = false;
    out = text.toDouble(&ok);
    if (!ok && text.count(u',') == 1 && !text.contains(u'.'))
        out = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok;
}

QDate parseDate(const QString& text)
{
    for (const auto* format : {"yyyy-MM-dd", "dd/MM/yyyy", "yyyyMMdd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(text.left(10), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

// ---- Row -------------------------------------------------------------------------

QVariant DataSet::Row::value(int field) const
{
    return dataSet_->records_[record_].values.at(field);
}

QVariant DataSet::Row::value(const QString& field) const
{
    return value(dataSet_->fieldIndexOrThrow(field));
}

// ---- Fields ----------------------------------------------------------------------

DataSet::DataSet(const QList<FieldDef>& fields)
{
    for (const FieldDef& f : fields)
        addField(f);
}

int DataSet::fieldIndex(const QString& name) const
{
    return fieldLookup_.value(name.toUpper(), -1);
}

int DataSet::fieldIndexOrThrow(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) {
        const QString prefix = name_.isEmpty() ? QString() : name_ + QStringLiteral(": ");
        throw DataSetError(prefix + QStringLiteral("Field '%1' not found").arg(name));
    }
    return i;
}

void DataSet::addField(const FieldDef& field)
{
    if (field.name.isEmpty())
        throw DataSetError(QStringLiteral("A field needs a name"));
    if (fieldIndex(field.name) >= 0)
        throw DataSetError(QStringLiteral("Duplicate field name '%1'").arg(field.name));
    fieldLookup_.insert(field.name.toUpper(), int(fields_.size()));
    fields_.append(field);
    for (Record& r : records_) {
        r.values.append(QVariant());
        if (!r.original.isEmpty())
            r.original.append(QVariant());
    }
}

void DataSet::setFieldRequired(const QString& field, bool required)
{
    fields_[fieldIndexOrThrow(field)].required = required;
}

void DataSet::setFieldUpdatable(const QString& field, bool updatable)
{
    fields_[fieldIndexOrThrow(field)].updatable = updatable;
}

// ---- Values ----------------------------------------------------------------------

QVariant DataSet::convert(const FieldDef& field, const QVariant& value, bool* ok)
{
    if (ok)
        *ok = true;
    if (!value.isValid() || value.isNull())
        return {};
    const int typeId = value.typeId();
    const Kind kind = kindOf(field.type);

    if (kind == Kind::Text) {
        QString s = typeId == QMetaType::QDate ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                               : value.toString();
        if (field.type == FieldType::String && field.size > 0 && s.size() > field.size)
            s.truncate(field.size);
        return s;
    }

    QString text;
    if (typeId == QMetaType::QString || typeId == QMetaType::QByteArray) {
        text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
    }
    bool good = false;
    QVariant result;
    switch (kind) {
    case Kind::Integer: {
        qint64 n = 0;
        if (!text.isEmpty()) {
            n = text.toLongLong(&good);
        } else if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
            const double d = value.toDouble();
            good = std::isfinite(d) && std::abs(d) < 9.2e18;
            n = good ? std::llround(d) : 0;
        } else if (isNumberType(typeId) || typeId == QMetaType::Bool) {
            n = value.toLongLong(&good);
        }
        if (good && field.type == FieldType::Integer) {
            good = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
            result = int(n);
        } else {
            result = qlonglong(n);
        }
        break;
    }
    case Kind::Real: {
        double d = 0;
        if (!text.isEmpty())
            good = parseReal(text, d);
        else if (isNumberType(typeId) || typeId == QMetaType::Bool)
            d = value.toDouble(&good);
        good = good && std::isfinite(d);
        if (good && field.type == FieldType::Numeric) {
            const double scale = std::pow(10.0, field.decimals);
            d = std::round(d * scale) / scale;
        }
        result = d;
        break;
    }
    case Kind::Date: {
        QDate d;
        if (!text.isEmpty())
            d = parseDate(text);
        else if (typeId == QMetaType::QDate)
            d = value.toDate();
        else if (typeId == QMetaType::QDateTime)
            d = value.toDateTime().date();
        good = d.isValid();
        result = d;
        break;
    }
    case Kind::DateTime: {
        QDateTime dt;
        if (!text.isEmpty()) {
            dt = QDateTime::fromString(text, Qt::ISODateWithMs);
            if (!dt.isValid()) {
                const QDate d = parseDate(text);
                if (d.isValid())
                    dt = d.startOfDay();
            }
        } else if (typeId == QMetaType::QDateTime) {
            dt = value.toDateTime();
        } else if (typeId == QMetaType::QDate) {
            dt = value.toDate().startOfDay();
        }
        good = dt.isValid();
        result = dt;
        break;
    }
    case Kind::Boolean: {
        if (!text.isEmpty()) {
            const QString t = text.toUpper();
            good = true;
            if (t == u"TRUE" || t == u"T" || t == u"1")
                result = true;
            else if (t == u"FALSE" || t == u"F" || t == u"0")
                result = false;
            else
                good = false;
        } else if (typeId == QMetaType::Bool || isNumberType(typeId)) {
            good = true;
            result = value.toBool();
        }
        break;
    }
    case Kind::Text:
        break;
    }
    if (ok)
        *ok = good;
    return good ? result : QVariant();
}

QVariant DataSet::convertOrThrow(int field, const QVariant& value) const
{
    bool ok = false;
    QVariant v = convert(fields_[field], value, &ok);
    if (!ok)
        throw DataSetError(QStringLiteral("'%1' is not a valid value for field '%2'")
                               .arg(value.toString(), fields_[field].name));
    return v;
}

QVariant DataSet::value(int row, int field) const
{
    return records_[view_.at(row)].values.at(field);
}

QVariant DataSet::value(int row, const QString& field) const
{
    return value(row, fieldIndexOrThrow(field));
}

DataSet::RowState DataSet::rowState(int row) const
{
    switch (records_[view_.at(row)].state) {
    case State::Inserted:
        return RowState::Inserted;
    case State::Modified:
        return RowState::Modified;
    default:
        return RowState::Unchanged;
    }
}

void DataSet::markChanged(Record& record, State state)
{
    if (record.state == State::Unchanged) {
        record.changeSeq = ++changeCounter_;
        if (state != State::Inserted)
            record.original = record.values;
    } else if (record.state == State::Inserted && state == State::Modified) {
        return;   // still an insert, with newer values
    }
    record.state = state;
}

int DataSet::setValue(int row, int field, const QVariant& value)
{
    const int rec = view_.at(row);
    if (field < 0 || field >= fieldCount())
        throw DataSetError(QStringLiteral("Field number %1 out of range").arg(field));
    QVariant v = convertOrThrow(field, value);
    Record& r = records_[rec];
    if (r.values.at(field) == v && r.values.at(field).typeId() == v.typeId())
        return row;
    markChanged(r, State::Modified);
    r.values[field] = std::move(v);

    const bool indexed = current_ >= 0 && indexes_[current_].fields.contains(field);
    if (!indexed && !filter_)
        return row;
    return place(rec, row);
}

int DataSet::setValue(int row, const QString& field, const QVariant& value)
{
    return setValue(row, fieldIndexOrThrow(field), value);
}

int DataSet::appendRow(const QVariantList& values)
{
    return insertRow(rowCount(), values);
}

int DataSet::insertRow(int row, const QVariantList& values)
{
    if (row < 0 || row > rowCount())
        throw DataSetError(QStringLiteral("Row %1 out of range").arg(row));
    if (values.size() > fields_.size())
        throw DataSetError(QStringLiteral("More values than fields"));
    Record r;
    r.values.reserve(fields_.size());
    for (int i = 0; i < fieldCount(); ++i)
        r.values.append(i < values.size() ? convertOrThrow(i, values[i]) : QVariant());
    r.state = State::Inserted;
    r.changeSeq = ++changeCounter_;

    // Appending is the common case (loads, new rows): no renumbering needed then.
    const int rec = row < rowCount() ? view_[row] : int(records_.size());
    if (rec < int(records_.size())) {
        for (int& v : view_)
            if (v >= rec)
                ++v;
    }
    records_.insert(records_.begin() + rec, std::move(r));
    return place(rec, -1);
}

void DataSet::deleteRow(int row)
{
    const int rec = view_.at(row);
    Record& r = records_[rec];
    if (r.state == State::Inserted)
        r.state = State::Discarded;
    else
        markChanged(r, State::Deleted);
    view_.erase(view_.begin() + row);
}

void DataSet::clear()
{
    records_.clear();
    view_.clear();
}

void DataSet::checkRequired(int row) const
{
    const Record& r = records_[view_.at(row)];
    for (int i = 0; i < fieldCount(); ++i) {
        if (fields_[i].required && !r.values.at(i).isValid())
            throw DataSetError(QStringLiteral("Field '%1' must have a value").arg(fields_[i].name));
    }
}

// ---- Order and filter ------------------------------------------------------------

int DataSet::compareRecords(int a, int b) const
{
    const Index& index = indexes_[current_];
    const QVariantList& va = records_[a].values;
    const QVariantList& vb = records_[b].values;
    for (int f : index.fields) {
        const int c = compareValues(va.at(f), vb.at(f), kindOf(fields_[f].type), Qt::CaseInsensitive);
        if (c != 0)
            return index.descending ? -c : c;
    }
    return 0;
}

bool DataSet::lessThan(int a, int b) const
{
    if (current_ >= 0) {
        const int c = compareRecords(a, b);
        if (c != 0)
            return c < 0;
    }
    return a < b;
}

bool DataSet::accepts(int record) const
{
    return !filter_ || filter_(Row(this, record));
}

void DataSet::rebuildView()
{
    view_.clear();
    view_.reserve(records_.size());
    for (int i = 0; i < int(records_.size()); ++i) {
        if (isLive(records_[i]) && accepts(i))
            view_.push_back(i);
    }
    if (current_ >= 0)
        sortView();
}

// Sorting compares each row many times, so the index's values are first reduced to
// plain keys kept side by side: folded text (equal to comparing without regard to
// case), integers, doubles. This is several times faster than comparing the rows.
void DataSet::sortView()
{
    struct Key {
        bool null = true;
        qint64 integer = 0;
        double real = 0;
        QString text;
    };
    const Index& index = indexes_[current_];
    const int width = int(index.fields.size());
    std::vector<Key> keys(view_.size() * width);
    QString scratch;
    for (size_t pos = 0; pos < view_.size(); ++pos) {
        const QVariantList& values = records_[view_[pos]].values;
        for (int k = 0; k < width; ++k) {
            const int f = index.fields[k];
            const QVariant& v = values.at(f);
            if (!v.isValid())
                continue;
            Key& key = keys[pos * width + k];
            key.null = false;
            switch (kindOf(fields_[f].type)) {
            case Kind::Text:
                key.text = withoutTrailingBlanks(textOf(v, scratch)).toString().toCaseFolded();
                break;
            case Kind::Integer:
                key.integer = integerOf(v);
                break;
            case Kind::Real:
                key.real = realOf(v);
                break;
            case Kind::Date:
                key.integer = dateOf(v).toJulianDay();
                break;
            case Kind::DateTime:
                key.integer = v.toDateTime().toMSecsSinceEpoch();
                break;
            case Kind::Boolean:
                key.integer = v.toBool() ? 1 : 0;
                break;
            }
        }
    }
    std::vector<int> order(view_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    const bool descending = index.descending;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Key* ka = &keys[size_t(a) * width];
        const Key* kb = &keys[size_t(b) * width];
        for (int k = 0; k < width; ++k) {
            int c;
            if (ka[k].null || kb[k].null)
                c = ka[k].null == kb[k].null ? 0 : (ka[k].null ? -1 : 1);
            else if (ka[k].integer != kb[k].integer)
                c = ka[k].integer < kb[k].integer ? -1 : 1;
            else if (ka[k].real != kb[k].real)
                c = ka[k].real < kb[k].real ? -1 : 1;
            else
                c = ka[k].text.compare(kb[k].text);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return view_[a] < view_[b];
    });
    std::vector<int> sorted(view_.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = view_[order[i]];
    view_ = std::move(sorted);
}

int DataSet::place(int record, int oldPosition)
{
    if (oldPosition >= 0)
        view_.erase(view_.begin() + oldPosition);
    if (!accepts(record))
        return -1;
    const auto it = std::lower_bound(view_.begin(), view_.end(), record,
                                     [this](int a, int b) { return lessThan(a, b); });
    const int pos = int(it - view_.begin());
    view_.insert(it, record);
    return pos;
}

void DataSet::addIndex(const QString& name, const QStringList& fields, bool descending)
{
    if (name.isEmpty() || fields.isEmpty())
        throw DataSetError(QStringLiteral("An index needs a name and fields"));
    Index index{name, {}, descending};
    for (const QString& f : fields)
        index.fields.append(fieldIndexOrThrow(f));
    for (int i = 0; i < indexes_.size(); ++i) {
        if (indexes_[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            indexes_[i] = index;
            if (i == current_)
                rebuildView();
            return;
        }
    }
    indexes_.append(index);
}

bool DataSet::hasIndex(const QString& name) const
{
    return std::any_of(indexes_.begin(), indexes_.end(),
                       [&](const Index& i) { return i.name.compare(name, Qt::CaseInsensitive) == 0; });
}

QStringList DataSet::indexNames() const
{
    QStringList names;
    for (const Index& i : indexes_)
        names.append(i.name);
    return names;
}

void DataSet::setIndex(const QString& name)
{
    int found = -1;
    if (!name.isEmpty()) {
        for (int i = 0; i < indexes_.size() && found < 0; ++i) {
            if (indexes_[i].name.compare(name, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0)
            throw DataSetError(QStringLiteral("Index '%1' not found").arg(name));
    }
    current_ = found;
    rebuildView();
}

QString DataSet::currentIndex() const
{
    return current_ >= 0 ? indexes_[current_].name : QString();
}

int DataSet::findKey(const QVariantList& values) const
{
    if (current_ < 0)
        throw DataSetError(QStringLiteral("No index is set for a key search"));
    const Index& index = indexes_[current_];
    if (values.isEmpty() || values.size() > index.fields.size())
        throw DataSetError(QStringLiteral("Wrong number of key values"));
    QVariantList key;
    for (int i = 0; i < values.size(); ++i) {
        bool ok = false;
        key.append(convert(fields_[index.fields[i]], values[i], &ok));
        if (!ok)
            return -1;
    }
    const auto compareToKey = [&](int record) {
        const QVariantList& v = records_[record].values;
        for (int i = 0; i < key.size(); ++i) {
            const int f = index.fields[i];
            const int c = compareValues(v.at(f), key[i], kindOf(fields_[f].type), Qt::CaseInsensitive);
            if (c != 0)
                return index.descending ? -c : c;
        }
        return 0;
    };
    const auto it = std::lower_bound(view_.begin(), view_.end(), 0,
                                     [&](int record, int) { return compareToKey(record) < 0; });
    if (it == view_.end() || compareToKey(*it) != 0)
        return -1;
    return int(it - view_.begin());
}

void DataSet::setFilter(Filter filter)
{
    filter_ = std::move(filter);
    rebuildView();
}

void DataSet::setFilter(const QString& field, const QVariant& value)
{
    const int f = fieldIndexOrThrow(field);
    bool ok = false;
    const QVariant wanted = convert(fields_[f], value, &ok);
    const Kind kind = kindOf(fields_[f].type);
    if (!ok) {
        setFilter([](const Row&) { return false; });
        return;
    }
    setFilter([f, wanted, kind](const Row& row) {
        return compareValues(row.value(f), wanted, kind, Qt::CaseSensitive) == 0;
    });
}

void DataSet::clearFilter()
{
    setFilter(Filter());
}

int DataSet::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) const
{
    if (fields.size() != values.size())
        throw DataSetError(QStringLiteral("Locate needs one value per field"));
    const Qt::CaseSensitivity cs = options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    struct Wanted {
        int field;
        Kind kind;
        QVariant value;
    };
    std::vector<Wanted> wanted;
    for (int i = 0; i < fields.size(); ++i) {
        const int f = fieldIndexOrThrow(fields[i]);
        bool ok = false;
        QVariant v = convert(fields_[f], values[i], &ok);
        if (!ok)
            return -1;
        wanted.push_back({f, kindOf(fields_[f].type), v});
    }
    QString scratchA, scratchB;
    for (int row = 0; row < rowCount(); ++row) {
        const QVariantList& v = records_[view_[row]].values;
        const bool match = std::all_of(wanted.begin(), wanted.end(), [&](const Wanted& w) {
            const QVariant& have = v.at(w.field);
            if (w.kind == Kind::Text && options.testFlag(PartialKey) && have.isValid() && w.value.isValid()) {
                return textOf(have, scratchA).startsWith(withoutTrailingBlanks(textOf(w.value, scratchB)), cs);
            }
            return compareValues(have, w.value, w.kind, cs) == 0;
        });
        if (match)
            return row;
    }
    return -1;
}

int DataSet::locate(const QString& field, const QVariant& value, LocateOptions options) const
{
    return locate(QStringList{field}, QVariantList{value}, options);
}

// ---- Change log ------------------------------------------------------------------

bool DataSet::hasPendingChanges() const
{
    return std::any_of(records_.begin(), records_.end(), [](const Record& r) {
        return r.state != State::Unchanged && r.state != State::Discarded;
    });
}

void DataSet::cancelUpdates()
{
    std::vector<Record> kept;
    kept.reserve(records_.size());
    for (Record& r : records_) {
        if (r.state == State::Inserted || r.state == State::Discarded)
            continue;
        if (!r.original.isEmpty())
            r.values = std::move(r.original);
        r.original.clear();
        r.state = State::Unchanged;
        kept.push_back(std::move(r));
    }
    records_ = std::move(kept);
    rebuildView();
}

void DataSet::mergeChangeLog()
{
    std::erase_if(records_, [](const Record& r) { return !isLive(r); });
    for (Record& r : records_) {
        r.original.clear();
        r.state = State::Unchanged;
    }
    rebuildView();
}

void DataSet::applyUpdates(Transaction& transaction, const QString& table, const QStringList& keyFields,
                           UpdateWhere where) const
{
    checkedIdentifier(table);
    QList<int> keys;
    for (const QString& k : keyFields)
        keys.append(fieldIndexOrThrow(k));

    std::vector<const Record*> changes;
    for (const Record& r : records_) {
        if (r.state == State::Inserted || r.state == State::Modified || r.state == State::Deleted)
            changes.push_back(&r);
    }
    if (changes.empty())
        return;
    std::sort(changes.begin(), changes.end(),
              [](const Record* a, const Record* b) { return a->changeSeq < b->changeSeq; });

    std::map<QString, std::unique_ptr<Statement>> prepared;
    const auto run = [&](const QString& sql, const QVariantList& params) {
        auto& stmt = prepared[sql];
        if (!stmt)
            stmt = transaction.prepare(sql);
        return stmt->execute(params);
    };
    const auto addCondition = [&](QStringList& conditions, QVariantList& params, int field, const QVariant& v) {
        const QString& column = checkedIdentifier(fields_[field].name);
        if (v.isValid()) {
            conditions.append(column + QStringLiteral(" = ?"));
            params.append(v);
        } else {
            conditions.append(column + QStringLiteral(" IS NULL"));
        }
    };

    for (const Record* r : changes) {
        if (r->state == State::Inserted) {
            QStringList columns;
            QVariantList params;
            for (int f = 0; f < fieldCount(); ++f) {
                if (fields_[f].updatable && r->values.at(f).isValid()) {
                    columns.append(checkedIdentifier(fields_[f].name));
                    params.append(r->values.at(f));
                }
            }
            const QString sql = columns.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QStringLiteral(", ")),
                           QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            run(sql, params);
            continue;
        }

        if (keys.isEmpty())
            throw DataSetError(QStringLiteral("Key fields are needed to update or delete rows of %1").arg(table));
        const QVariantList& original = originalValues(*r);
        QStringList assignments;
        QVariantList params;
        QList<int> changed;
        if (r->state == State::Modified) {
            for (int f = 0; f < fieldCount(); ++f) {
                const QVariant& now = r->values.at(f);
                const QVariant& before = original.at(f);
                if (!fields_[f].updatable || (now == before && now.isValid() == before.isValid()))
                    continue;
                changed.append(f);
                assignments.append(checkedIdentifier(fields_[f].name) + QStringLiteral(" = ?"));
                params.append(now);
            }
            if (changed.isEmpty())
                continue;
        }
        QStringList conditions;
        for (int k : keys)
            addCondition(conditions, params, k, original.at(k));
        if (where == UpdateWhere::KeyAndChanged) {
            for (int f : changed) {
                if (!keys.contains(f))
                    addCondition(conditions, params, f, original.at(f));
            }
        }
        const QString whereClause = conditions.join(QStringLiteral(" AND "));
        const QString sql = r->state == State::Modified
            ? QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), whereClause)
            : QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, whereClause);
        if (run(sql, params) == 0)
            throw DbError(QStringLiteral("Record not found or changed by another user"));
    }
}

int DataSet::recordCount() const
{
    return int(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return isLive(r); }));
}

void DataSet::forEachRecord(const std::function<void(const Row&)>& visit) const
{
    for (int i = 0; i < int(records_.size()); ++i) {
        if (isLive(records_[i]))
            visit(Row(this, i));
    }
}

// ---- Loading from a query --------------------------------------------------------

DataSet DataSet::fromQuery(ResultSet& result)
{
    DataSet ds;
    const QStringList names = result.columnNames();
    for (int c = 0; c < result.columnCount(); ++c) {
        FieldDef f;
        f.name = names.value(c).trimmed();
        if (f.name.isEmpty())
            f.name = QStringLiteral("COLUMN%1").arg(c + 1);
        switch (result.columnKind(c)) {
        case ColumnKind::Text:
            f.type = FieldType::String;
            f.size = result.columnLength(c);
            break;
        case ColumnKind::Integer: {
            // The precision is the digits an integer of that many bytes always holds.
            const int bytes = result.columnLength(c);
            const int scale = result.columnScale(c);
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
        // Duplicate column names (two tables of a join) keep the first; the later one
        // gets a suffix, as a query component does.
        QString base = f.name;
        for (int n = 1; ds.fieldIndex(f.name) >= 0; ++n)
            f.name = base + QLatin1Char('_') + QString::number(n);
        ds.addField(f);
    }

    while (result.next()) {
        Record r;
        r.values.reserve(ds.fieldCount());
        for (int c = 0; c < ds.fieldCount(); ++c) {
            const Value v = result.value(c);
            if (v.isNull()) {
                r.values.append(QVariant());
                continue;
            }
            switch (ds.fields_[c].type) {
            case FieldType::String:
            case FieldType::Memo:
                r.values.append(v.asString());
                break;
            case FieldType::Integer:
                r.values.append(int(v.asInt()));
                break;
            case FieldType::LargeInt:
                r.values.append(qlonglong(v.asInt()));
                break;
            case FieldType::Float:
            case FieldType::Currency:
            case FieldType::Numeric:
                r.values.append(v.asDouble());
                break;
            case FieldType::Date:
                r.values.append(v.asDate());
                break;
            case FieldType::DateTime:
                r.values.append(v.asDateTime());
                break;
            case FieldType::Boolean:
                r.values.append(v.variant().toBool());
                break;
            }
        }
        ds.records_.push_back(std::move(r));
    }
    ds.rebuildView();
    return ds;
}

} // namespace db
