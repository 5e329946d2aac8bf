/*
 * Holds an in-memory table with a change log. fields_ has a name lookup keyed by upper-case name.
 * records_ keeps each row's values, change state, saved original values and change sequence
 * number. view_ lists the record numbers that are visible, in display order. Public row numbers
 * are positions in view_ and record numbers are positions in records_, and setValue, insertRow and
 * loadRow keep view_ ordered through place, while deleteRow removes the row from view_ directly.
 * rebuildView recomputes the view whenever the filter or index changes. pendingChanges reports the
 * log; cancelUpdates and mergeChangeLog end it.
 */
#include "DataSet.h"

#include "DataSetError.h"
#include "DataSetUpdates.h"
#include "QueryDataSet.h"

#include <QDateTime>

#include <algorithm>

namespace db {

using DataSetValues::dateOf;
using DataSetValues::integerOf;
using DataSetValues::Kind;
using DataSetValues::kindOf;
using DataSetValues::realOf;
using DataSetValues::textOf;
using DataSetValues::withoutTrailingBlanks;

// ---- Row -------------------------------------------------------------------------

QVariant DataSet::Row::value(int field) const
{
    // A Row addresses a record number, not a view position, so filters can inspect records that
    // are not, or not yet, in the view.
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
    // Names are stored upper-cased, so "name" and "NAME" find the same field.
    return fieldLookup_.value(name.toUpper(), -1);
}

int DataSet::fieldIndexOrThrow(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) {
        // The data set's name is prefixed only when it has one.
        const QString prefix = name_.isEmpty() ? QString() : name_ + QStringLiteral(": ");
        throw DataSetError(prefix + QStringLiteral("Field '%1' not found").arg(name));
    }
    return i;
}

// Existing records receive a null value for the new field. Their originals are padded only when
// present, since an empty original means no saved copy.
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

QVariant DataSet::convertOrThrow(int field, const QVariant& value) const
{
    bool ok = false;
    QVariant v = DataSetValues::convert(fields_[field], value, &ok);
    // Throws for a value the field's type cannot take, instead of storing it.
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
    // Any state other than Inserted or Modified is reported as Unchanged.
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
    // The first change to an unchanged record takes the next sequence number and saves its values
    // as the original, except for an insert. A modified record that is then deleted keeps both its
    // first sequence number and its first original.
    if (record.state == State::Unchanged) {
        record.changeSeq = ++changeCounter_;
        if (state != State::Inserted)
            record.original = record.values;
    } else if (record.state == State::Inserted && state == State::Modified) {
        // An inserted record that is later edited stays Inserted; there is no original to keep.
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
    // The type is compared too, since QVariant equality can hold across numeric types, such as an
    // int 1 and a double 1.0.
    if (r.values.at(field) == v && r.values.at(field).typeId() == v.typeId())
        return row;
    markChanged(r, State::Modified);
    r.values[field] = std::move(v);

    // The record is placed again only when the new value can change its position or filter result.
    // The return value is the new row, or -1 when the filter now hides it.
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
    // row may equal rowCount(), which appends.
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
    // The returned row can differ from the requested one when an index is set, and is -1 when the
    // filter rejects the record.
    return place(rec, -1);
}

int DataSet::loadRow(QVariantList values)
{
    if (values.size() != fields_.size())
        throw DataSetError(QStringLiteral("A loaded row needs one value per field"));
    // Loaded records are Unchanged, with sequence number 0 and no original.
    records_.push_back(Record{std::move(values), {}, State::Unchanged, 0});
    return place(int(records_.size()) - 1, -1);
}

void DataSet::deleteRow(int row)
{
    const int rec = view_.at(row);
    Record& r = records_[rec];
    // An insert that is deleted becomes Discarded. It drops out of the change log instead of being
    // reported as a delete.
    if (r.state == State::Inserted)
        r.state = State::Discarded;
    else
        markChanged(r, State::Deleted);
    view_.erase(view_.begin() + row);
}

void DataSet::clear()
{
    // Only records and view are cleared; fields, indexes, filter and the change counter stay.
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
        // Text in an index is compared without regard to case.
        const int c = DataSetValues::compare(va.at(f), vb.at(f), kindOf(fields_[f].type), Qt::CaseInsensitive);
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
    // Equal keys fall back to record number, so the order is total and repeatable.
    return a < b;
}

bool DataSet::accepts(int record) const
{
    return !filter_ || filter_(Row(this, record));
}

void DataSet::rebuildView()
{
    // Records are taken in storage order and sortView then reorders them, so without an index the
    // view is in record order.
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
    // A flat table with width keys per row: key k of view position pos is at pos * width + k.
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
                // Trailing blanks are removed before folding, so "ab " and "AB" give the same key.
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
            // Two nulls are equal, and a null comes before a non-null.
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
        // Ties are broken by record number in ascending order even for a descending index, as
        // lessThan does.
        return view_[a] < view_[b];
    });
    std::vector<int> sorted(view_.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = view_[order[i]];
    view_ = std::move(sorted);
}

int DataSet::place(int record, int oldPosition)
{
    // The record's old position is removed first, so lower_bound searches only the other rows.
    if (oldPosition >= 0)
        view_.erase(view_.begin() + oldPosition);
    if (!accepts(record))
        return -1;
    // view_ must already be sorted by lessThan. Without an index that means record order, which
    // insertRow's renumbering keeps.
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
            // Redefining an index by name replaces it. The view is rebuilt only when that index is
            // the current one, and a new index is not used until setIndex selects it.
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
        // An empty name clears the index, and the view returns to record order.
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
    // Values may cover only the first fields of the index. With an index on (A, B), findKey({5})
    // finds the first row whose A is 5.
    if (values.isEmpty() || values.size() > index.fields.size())
        throw DataSetError(QStringLiteral("Wrong number of key values"));
    QVariantList key;
    for (int i = 0; i < values.size(); ++i) {
        bool ok = false;
        key.append(DataSetValues::convert(fields_[index.fields[i]], values[i], &ok));
        // A value the field cannot take means no match, not an error.
        if (!ok)
            return -1;
    }
    const auto compareToKey = [&](int record) {
        const QVariantList& v = records_[record].values;
        for (int i = 0; i < key.size(); ++i) {
            const int f = index.fields[i];
            const int c = DataSetValues::compare(v.at(f), key[i], kindOf(fields_[f].type), Qt::CaseInsensitive);
            if (c != 0)
                return index.descending ? -c : c;
        }
        return 0;
    };
    // The searched value is unused. The comparator compares each record with the key, and the view
    // must be ordered consistently with compareToKey.
    const auto it = std::lower_bound(view_.begin(), view_.end(), 0,
                                     [&](int record, int) { return compareToKey(record) < 0; });
    // The result is the first matching row in the view, or -1.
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
    const QVariant wanted = DataSetValues::convert(fields_[f], value, &ok);
    const Kind kind = kindOf(fields_[f].type);
    // A value that cannot be converted hides every row instead of throwing.
    if (!ok) {
        setFilter([](const Row&) { return false; });
        return;
    }
    setFilter([f, wanted, kind](const Row& row) {
        // The field filter matches case-sensitively, unlike index order and findKey.
        return DataSetValues::compare(row.value(f), wanted, kind, Qt::CaseSensitive) == 0;
    });
}

void DataSet::clearFilter()
{
    setFilter(Filter());
}

int DataSet::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) const
{
    // Unknown fields still throw, but an unconvertible value simply means no row matches.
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
        QVariant v = DataSetValues::convert(fields_[f], values[i], &ok);
        if (!ok)
            return -1;
        wanted.push_back({f, kindOf(fields_[f].type), v});
    }
    QString scratchA, scratchB;
    // Rows are scanned in view order, so the first match under the current filter and index is
    // returned.
    for (int row = 0; row < rowCount(); ++row) {
        const QVariantList& v = records_[view_[row]].values;
        const bool match = std::all_of(wanted.begin(), wanted.end(), [&](const Wanted& w) {
            const QVariant& have = v.at(w.field);
            // With PartialKey, a text field matches when it starts with the wanted text minus its
            // trailing blanks; "Sm " matches "Smith". Null values fall through to the exact
            // comparison.
            if (w.kind == Kind::Text && options.testFlag(PartialKey) && have.isValid() && w.value.isValid()) {
                return textOf(have, scratchA).startsWith(withoutTrailingBlanks(textOf(w.value, scratchB)), cs);
            }
            return DataSetValues::compare(have, w.value, w.kind, cs) == 0;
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
        // Discarded inserts are not pending, since they never reached the database.
        return r.state != State::Unchanged && r.state != State::Discarded;
    });
}

void DataSet::cancelUpdates()
{
    std::vector<Record> kept;
    kept.reserve(records_.size());
    for (Record& r : records_) {
        // Inserts, live or discarded, are dropped. Modified and deleted records get their original
        // values back and return to Unchanged.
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
    // Records that isLive rejects are removed for good. The rest become Unchanged with no
    // original.
    std::erase_if(records_, [](const Record& r) { return !isLive(r); });
    for (Record& r : records_) {
        r.original.clear();
        r.state = State::Unchanged;
    }
    rebuildView();
}

std::vector<DataSet::Change> DataSet::pendingChanges() const
{
    std::vector<const Record*> changed;
    for (const Record& r : records_) {
        if (r.state == State::Inserted || r.state == State::Modified || r.state == State::Deleted)
            changed.push_back(&r);
    }
    // Changes come in the order of each record's first change. If record 5 is modified before
    // record 2 is inserted, the update comes first.
    std::sort(changed.begin(), changed.end(),
              [](const Record* a, const Record* b) { return a->changeSeq < b->changeSeq; });
    std::vector<Change> changes;
    changes.reserve(changed.size());
    for (const Record* r : changed) {
        const Change::Kind kind = r->state == State::Inserted
            ? Change::Kind::Insert
            : (r->state == State::Modified ? Change::Kind::Update : Change::Kind::Delete);
        changes.push_back({kind, r->values, originalValues(*r)});
    }
    return changes;
}

int DataSet::recordCount() const
{
    // Counts live records regardless of the filter, unlike rowCount.
    return int(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return isLive(r); }));
}

void DataSet::forEachRecord(const std::function<void(const Row&)>& visit) const
{
    // Storage order, regardless of filter and index.
    for (int i = 0; i < int(records_.size()); ++i) {
        if (isLive(records_[i]))
            visit(Row(this, i));
    }
}

// ---- Filled and written elsewhere ------------------------------------------------

DataSet DataSet::fromQuery(ResultSet& result)
{
    return queryDataSet(result);
}

void DataSet::applyUpdates(Transaction& transaction, const QString& table, const QStringList& keyFields,
                           UpdateWhere where) const
{
    DataSetUpdates::apply(*this, transaction, table, keyFields, where);
}

} // namespace db
