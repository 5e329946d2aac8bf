/*
 * Writes a DataSet's pending changes to one database table as parameterized INSERT, UPDATE and
 * DELETE statements. apply takes the list from DataSet::pendingChanges and builds the SQL text for
 * each change. It runs that text through a cache of statements prepared on the caller's
 * Transaction, keyed by the text. Table and column names pass checkedIdentifier before they are
 * spliced into the SQL, while values travel only as bound parameters.
 */
#include "DataSetUpdates.h"

#include "DataSetError.h"
#include "DbError.h"
#include "Statement.h"
#include "Transaction.h"

#include <QRegularExpression>

#include <map>
#include <memory>

namespace db::DataSetUpdates {

namespace {

// Names cannot be bound as parameters, so only plain identifiers go into the SQL.
const QString& checkedIdentifier(const QString& name)
{
    // Static, so the pattern is compiled once. A name must start with a letter or underscore,
    // followed by letters, digits, underscores or dollar signs, so a quoted name, one with a
    // space, or a dotted schema name such as "dbo.T" is refused.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!re.match(name).hasMatch())
        throw DataSetError(QStringLiteral("Invalid table or column name '%1'").arg(name));
    return name;
}

} // namespace

void apply(const DataSet& dataSet, Transaction& transaction, const QString& table, const QStringList& keyFields,
           DataSet::UpdateWhere where)
{
    using Change = DataSet::Change;
    // The table and key fields are checked before the empty-log return, so a bad name or an
    // unknown key field throws even when there is nothing to write.
    checkedIdentifier(table);
    QList<int> keys;
    for (const QString& k : keyFields)
        keys.append(dataSet.fieldIndexOrThrow(k));

    const std::vector<Change> changes = dataSet.pendingChanges();
    if (changes.empty())
        return;
    const QList<FieldDef>& fields = dataSet.fields();

    // The cache is keyed by the full SQL text. Two updates of the same columns share one prepared
    // statement, while another column set, or an IS NULL condition in place of "= ?", gives a new
    // text and a new prepare. The statements live only for this call.
    std::map<QString, std::unique_ptr<Statement>> prepared;
    const auto run = [&](const QString& sql, const QVariantList& params) {
        auto& stmt = prepared[sql];
        if (!stmt)
            stmt = transaction.prepare(sql);
        // The result is treated as the number of rows affected, which is tested against zero
        // below.
        return stmt->execute(params);
    };
    const auto addCondition = [&](QStringList& conditions, QVariantList& params, int field, const QVariant& v) {
        const QString& column = checkedIdentifier(fields[field].name);
        // An invalid QVariant stands for NULL, and "column = NULL" matches no row in SQL, so a
        // NULL original is matched with IS NULL and binds no parameter.
        if (v.isValid()) {
            conditions.append(column + QStringLiteral(" = ?"));
            params.append(v);
        } else {
            conditions.append(column + QStringLiteral(" IS NULL"));
        }
    };

    for (const Change& change : changes) {
        if (change.kind == Change::Kind::Insert) {
            QStringList columns;
            QVariantList params;
            for (int f = 0; f < fields.size(); ++f) {
                if (fields[f].updatable && change.values.at(f).isValid()) {
                    columns.append(checkedIdentifier(fields[f].name));
                    params.append(change.values.at(f));
                }
            }
            // With no column to set, as when every updatable field of the new row is NULL, the
            // DEFAULT VALUES form is used; otherwise there is one ? per listed column.
            const QString sql = columns.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QStringLiteral(", ")),
                           QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            run(sql, params);
            continue;
        }

        // Inserts need no key, so the key list is only required once an update or delete is
        // reached.
        if (keys.isEmpty())
            throw DataSetError(QStringLiteral("Key fields are needed to update or delete rows of %1").arg(table));
        const QVariantList& original = change.original;
        QStringList assignments;
        QVariantList params;
        QList<int> changed;
        if (change.kind == Change::Kind::Update) {
            for (int f = 0; f < fields.size(); ++f) {
                const QVariant& now = change.values.at(f);
                const QVariant& before = original.at(f);
                // Testing isValid as well as == makes a change between NULL and a value count as a
                // change even where == alone would call the two equal.
                if (!fields[f].updatable || (now == before && now.isValid() == before.isValid()))
                    continue;
                changed.append(f);
                assignments.append(checkedIdentifier(fields[f].name) + QStringLiteral(" = ?"));
                params.append(now);
            }
            // An update whose only changes are in non-updatable fields writes nothing and skips
            // the not-found check.
            if (changed.isEmpty())
                continue;
        }
        // The SET parameters were appended first, so the condition parameters follow them in the
        // same order as the ?s in "SET ... WHERE ...".
        QStringList conditions;
        for (int k : keys)
            addCondition(conditions, params, k, original.at(k));
        // KeyAndChanged adds each changed non-key column's original value, so the update finds no
        // row if someone changed that column since load. For a delete, the changed list is empty
        // and only the key is used.
        if (where == DataSet::UpdateWhere::KeyAndChanged) {
            for (int f : changed) {
                if (!keys.contains(f))
                    addCondition(conditions, params, f, original.at(f));
            }
        }
        const QString whereClause = conditions.join(QStringLiteral(" AND "));
        const QString sql = change.kind == Change::Kind::Update
            ? QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), whereClause)
            : QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, whereClause);
        // Zero rows affected stops the whole apply; the statements already run stay in the
        // transaction until the caller rolls it back.
        if (run(sql, params) == 0)
            throw DbError(QStringLiteral("Record not found or changed by another user"));
    }
}

} // namespace db::DataSetUpdates
