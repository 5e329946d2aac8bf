#pragma once

#include "DataSetValues.h"
#include "FieldDef.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

namespace db {

class ResultSet;
class Transaction;

// An in-memory table: field definitions, rows of values, local indexes, a filter and
// a log of the inserts, updates and deletes made since the data were loaded, which
// can be cancelled or written to a database table in the caller's transaction
// (DataSetUpdates). Values are held as DataSetValues makes and orders them; queryDataSet
// fills one from a query.
//
// Rows are addressed by their position among the visible rows: those that pass the
// filter, in the order of the current index (load order when none is set). A change
// that moves a row (an indexed or filtered field, an insert) reports where it went, so
// that an item model on top can follow it.
//
// Text comparisons (indexes, key searches, locate and the field filter) ignore trailing
// blanks, because CHAR columns arrive blank padded and the code tables do not. Indexes
// compare text without regard to case with plain code-point order (QString::compare),
// which is fast and stable for the upper-case codes and names these tables hold; NULL
// sorts before any value. Ties keep load order, so every index is stable.
class DataSet {
public:
    enum class RowState { Unchanged, Inserted, Modified };
    // How updates and deletes find their row: by the key's original values, or by those
    // plus the original values of the columns that changed.
    enum class UpdateWhere { KeyOnly, KeyAndChanged };
    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    // Read access to one row, handed to filter predicates.
    class Row {
    public:
        QVariant value(int field) const;
        QVariant value(const QString& field) const;
        QString string(const QString& field) const { return value(field).toString(); }

    private:
        friend class DataSet;
        Row(const DataSet* dataSet, int record) : dataSet_(dataSet), record_(record) {}
        const DataSet* dataSet_;
        int record_;
    };
    using Filter = std::function<bool(const Row&)>;

    DataSet() = default;
    explicit DataSet(const QList<FieldDef>& fields);

    // Named like the component it stands for ("cdsAux"); used in error messages.
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // Fields. Names are found without regard to case.
    const QList<FieldDef>& fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    int fieldIndex(const QString& name) const;           // -1 when absent
    int fieldIndexOrThrow(const QString& name) const;    // DataSetError "Field 'X' not found"
    const FieldDef& field(int index) const { return fields_[index]; }
    const FieldDef& field(const QString& name) const { return fields_[fieldIndexOrThrow(name)]; }
    void addField(const FieldDef& field);                // existing rows get NULL
    // Flags that the program sets on fields a query built (see FieldDef).
    void setFieldRequired(const QString& field, bool required);
    void setFieldUpdatable(const QString& field, bool updatable);

    // Visible rows.
    int rowCount() const { return int(view_.size()); }
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const;
    Row row(int row) const { return Row(this, view_.at(row)); }
    RowState rowState(int row) const;

    // Values are converted to the field's type (DataSetError when they cannot be), text is
    // cut to the field's size, an empty text in a non-text field is NULL, Numeric values
    // are rounded to their decimals. Returns the row's new position, -1 when the change
    // hid it (filter).
    int setValue(int row, int field, const QVariant& value);
    int setValue(int row, const QString& field, const QVariant& value);
    // Values in field order; missing ones are NULL. Returns the new row's position or -1.
    int appendRow(const QVariantList& values = {});
    // Inserts before the row now at `row` in load order (an index still decides where it shows).
    int insertRow(int row, const QVariantList& values = {});
    void deleteRow(int row);
    // Adds a row as loaded, with no change logged and no conversion: for loaders whose
    // values (one per field) are already of their fields' canonical types (see FieldDef).
    // Returns the row's position or -1.
    int loadRow(QVariantList values);
    // Drops every row and the change log; fields, indexes and filter stay.
    void clear();
    // DataSetError "Field 'X' must have a value" for the first required field that is NULL.
    void checkRequired(int row) const;

    // Local indexes. Adding an index with an existing name replaces it.
    void addIndex(const QString& name, const QStringList& fields, bool descending = false);
    bool hasIndex(const QString& name) const;
    QStringList indexNames() const;
    void setIndex(const QString& name);                  // empty name: load order
    QString currentIndex() const;
    // Binary search on the current index: the first visible row whose leading index
    // fields equal `values` (as many as given), -1 when none.
    int findKey(const QVariantList& values) const;

    // Filter: a predicate over rows, or the equality of one field with a value.
    void setFilter(Filter filter);
    void setFilter(const QString& field, const QVariant& value);
    void clearFilter();
    bool isFiltered() const { return bool(filter_); }

    // First visible row whose fields equal the values, -1 when none. PartialKey makes
    // text fields match by prefix.
    int locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {}) const;
    int locate(const QString& field, const QVariant& value, LocateOptions options = {}) const;

    // Change log.
    struct Change {
        enum class Kind { Insert, Update, Delete };
        Kind kind;
        QVariantList values;     // the row now
        QVariantList original;   // the row as loaded; for an insert, as now
    };
    bool hasPendingChanges() const;
    // One entry per changed row, in the order the rows were first changed.
    std::vector<Change> pendingChanges() const;
    void cancelUpdates();
    // DataSetUpdates::apply on this data set.
    void applyUpdates(Transaction& transaction, const QString& table, const QStringList& keyFields,
                      UpdateWhere where = UpdateWhere::KeyOnly) const;
    // Accepts the pending changes as the new loaded state.
    void mergeChangeLog();

    // Every row not deleted, in load order, whatever the filter and index.
    int recordCount() const;
    void forEachRecord(const std::function<void(const Row&)>& visit) const;

    // queryDataSet(result).
    static DataSet fromQuery(ResultSet& result);

    // DataSetValues::convert.
    static QVariant convert(const FieldDef& field, const QVariant& value, bool* ok = nullptr)
    {
        return DataSetValues::convert(field, value, ok);
    }

private:
    enum class State : quint8 { Unchanged, Inserted, Modified, Deleted, Discarded };
    struct Record {
        QVariantList values;
        QVariantList original;   // values at load time, kept from the first change on
        State state = State::Unchanged;
        qint64 changeSeq = 0;
    };
    struct Index {
        QString name;
        QList<int> fields;
        bool descending = false;
    };

    static bool isLive(const Record& record) {
        return record.state != State::Deleted && record.state != State::Discarded;
    }
    const QVariantList& originalValues(const Record& record) const {
        return record.original.isEmpty() ? record.values : record.original;
    }
    QVariant convertOrThrow(int field, const QVariant& value) const;
    int compareRecords(int a, int b) const;
    bool lessThan(int a, int b) const;
    bool accepts(int record) const;
    void rebuildView();
    void sortView();
    int place(int record, int oldPosition);
    void markChanged(Record& record, State state);

    QString name_;
    QList<FieldDef> fields_;
    QHash<QString, int> fieldLookup_;
    std::vector<Record> records_;
    std::vector<int> view_;          // record numbers of the visible rows, in order
    QList<Index> indexes_;
    int current_ = -1;
    Filter filter_;
    qint64 changeCounter_ = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataSet::LocateOptions)

} // namespace db
