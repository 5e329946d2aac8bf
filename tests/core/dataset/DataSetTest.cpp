/*
 * Exercises db::DataSet, an in-memory table of typed fields, through its ordering, filtering,
 * lookup, change-log and value-conversion calls. Most tests start from sample(), add a named index
 * with addIndex and make it current with setIndex. After that, the row positions passed to value,
 * setValue, locate and findKey, and the positions they return, are positions in the indexed and
 * filtered view, not in load order. Edits and inserts return the row's new visible position, or -1
 * when the filter hides it. The change log keeps edits made since the last mergeChangeLog, and
 * cancelUpdates returns to that state.
 */
#include "core/db/DataSet.h"
#include "core/db/DataSetError.h"

#include <gtest/gtest.h>

#include <QDate>

using db::DataSet;
using db::DataSetError;
using db::FieldDef;
using db::FieldType;

namespace {

// Five rows whose orders differ by text, number and date, with a NULL in each of
// NOME and DATA, a case-only difference ("Alpha"/"alpha") and a tie on VALOR.
DataSet sample()
{
    // CODIGO is a 6-character string whose values are stored blank padded, which the findKey,
    // filter and locate tests use to show that padding is ignored in comparisons.
    DataSet ds({{QStringLiteral("ID"), FieldType::Integer},
                {QStringLiteral("NOME"), FieldType::String, 20},
                {QStringLiteral("VALOR"), FieldType::Float},
                {QStringLiteral("DATA"), FieldType::Date},
                {QStringLiteral("CODIGO"), FieldType::String, 6}});
    ds.setName(QStringLiteral("cdsAux"));
    ds.appendRow({1, "beta", 10.5, QDate(2013, 3, 1), "01    "});
    ds.appendRow({2, "Alpha", 2.25, QDate(2012, 12, 31), "02    "});
    ds.appendRow({3, "alpha", 100.0, QDate(2013, 1, 15), "03    "});
    ds.appendRow({4, "Gama", -3, QVariant(), "04    "});
    ds.appendRow({5, QVariant(), 10.5, QDate(2013, 3, 1), "05    "});
    // Merging here makes the five rows the base state, so hasPendingChanges starts false and
    // cancelUpdates returns to exactly these rows.
    ds.mergeChangeLog();
    return ds;
}

// Reads ID row by row through the visible view, so the list reflects the current index and filter;
// every expected list below is such an ID order.
QList<int> ids(const DataSet& ds)
{
    QList<int> out;
    for (int r = 0; r < ds.rowCount(); ++r)
        out.append(ds.value(r, QStringLiteral("ID")).toInt());
    return out;
}

} // namespace

TEST(DataSetIndex, OrdersTextNumbersAndDatesBothWays)
{
    struct Case {
        QStringList fields;
        bool descending;
        QList<int> expected;
    };
    // Worked example for VALOR then NOME: -3 (ID 4), 2.25 (ID 2), then the 10.5 tie broken by NOME
    // with NULL (ID 5) before beta (ID 1), and 100 (ID 3) last. In the descending cases ties still
    // keep load order, as Alpha (2) before alpha (3) shows.
    const std::vector<Case> cases = {
        // Text without regard to case, NULL first, ties in load order.
        {{"NOME"}, false, {5, 2, 3, 1, 4}},
        {{"NOME"}, true, {4, 1, 2, 3, 5}},
        // Numbers by value (100 after 10.5, -3 first), not as text.
        {{"VALOR"}, false, {4, 2, 1, 5, 3}},
        {{"VALOR"}, true, {3, 1, 5, 2, 4}},
        // Dates by date, not by their dd/MM/yyyy text.
        {{"DATA"}, false, {4, 2, 3, 1, 5}},
        {{"DATA"}, true, {1, 5, 3, 2, 4}},
        {{"VALOR", "NOME"}, false, {4, 2, 5, 1, 3}},
    };
    for (const Case& c : cases) {
        DataSet ds = sample();
        ds.addIndex(QStringLiteral("idx"), c.fields, c.descending);
        // The index is added as idx and selected as IDX, so index names match without regard to
        // case.
        ds.setIndex(QStringLiteral("IDX"));
        EXPECT_EQ(ids(ds), c.expected) << c.fields.join(u';').toStdString() << " desc=" << c.descending;
    }
}

TEST(DataSetIndex, ColumnTitleToggleBetweenAscendingAndDescending)
{
    DataSet ds = sample();
    for (const QString& f : {QStringLiteral("VALOR"), QStringLiteral("DATA")}) {
        ds.addIndex("idx" + f + "Asc", {f}, false);
        ds.addIndex("idx" + f + "Dec", {f}, true);
    }
    // Each switch gives the same order for the chosen index whatever index was current before it.
    ds.setIndex(QStringLiteral("idxVALORAsc"));
    EXPECT_EQ(ids(ds), (QList<int>{4, 2, 1, 5, 3}));
    ds.setIndex(QStringLiteral("idxVALORDec"));
    EXPECT_EQ(ids(ds), (QList<int>{3, 1, 5, 2, 4}));
    ds.setIndex(QStringLiteral("idxVALORAsc"));
    EXPECT_EQ(ids(ds), (QList<int>{4, 2, 1, 5, 3}));
    ds.setIndex(QStringLiteral("idxDATAAsc"));
    EXPECT_EQ(ids(ds), (QList<int>{4, 2, 3, 1, 5}));
    EXPECT_EQ(ds.currentIndex(), QStringLiteral("idxDATAAsc"));
    // An empty name drops the ordering and shows rows in load order, while an unknown name throws
    // DataSetError.
    ds.setIndex(QString());
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_THROW(ds.setIndex(QStringLiteral("idxNOPE")), DataSetError);
}

TEST(DataSetIndex, EditsAndInsertsTakeTheirIndexedPlace)
{
    DataSet ds = sample();
    ds.addIndex(QStringLiteral("idxVALORAsc"), {QStringLiteral("VALOR")});
    ds.setIndex(QStringLiteral("idxVALORAsc"));
    // Row 0 is ID 4 (-3); raising it to 50 moves it between 10.5 and 100.
    EXPECT_EQ(ds.setValue(0, QStringLiteral("VALOR"), 50), 3);
    EXPECT_EQ(ids(ds), (QList<int>{2, 1, 5, 4, 3}));
    // A field outside the index leaves the row where it is.
    EXPECT_EQ(ds.setValue(1, QStringLiteral("NOME"), QStringLiteral("zeta")), 1);
    // 0.5 is smaller than every VALOR present, so the returned position is 0.
    EXPECT_EQ(ds.appendRow({6, "novo", 0.5}), 0);
    // insertRow takes visible position 2, which is ID 1 in the order 6,2,1,5,4,3, but the index
    // then places 1000 last, at position 6 of seven rows.
    EXPECT_EQ(ds.insertRow(2, {7, "x", 1000}), 6);
    EXPECT_EQ(ids(ds), (QList<int>{6, 2, 1, 5, 4, 3, 7}));
    ds.setIndex(QString());
    // Load order: 7 went in before the row that was third when it was inserted (ID 1).
    EXPECT_EQ(ids(ds), (QList<int>{7, 1, 2, 3, 4, 5, 6}));
}

TEST(DataSetIndex, FindKeyUsesTheCurrentIndex)
{
    DataSet ds = sample();
    // With no current index, findKey has no key to search and throws.
    EXPECT_THROW(ds.findKey({"x"}), DataSetError);
    // Descending on NOME then ID: the two alphas tie on NOME without regard to case, so ID puts 3
    // before 2.
    ds.addIndex(QStringLiteral("byNome"), {QStringLiteral("NOME"), QStringLiteral("ID")}, true);
    ds.setIndex(QStringLiteral("byNome"));
    EXPECT_EQ(ds.findKey({"ALPHA"}), 2);       // rows: Gama, beta, alpha(3), Alpha(2), NULL
    // With one value only the leading NOME field is matched; giving the ID too selects the alpha
    // row with ID 2, at position 3.
    EXPECT_EQ(ds.findKey({"alpha", 2}), 3);
    EXPECT_EQ(ds.findKey({"gama"}), 0);
    EXPECT_EQ(ds.findKey({"delta"}), -1);
    // A value that can't be converted to the ID field's type finds nothing and returns -1 rather
    // than throwing.
    EXPECT_EQ(ds.findKey({"alpha", "not a number"}), -1);

    ds.addIndex(QStringLiteral("byCodigo"), {QStringLiteral("CODIGO")});
    ds.setIndex(QStringLiteral("byCodigo"));
    EXPECT_EQ(ds.findKey({"03"}), 2);          // stored blank padded
}

TEST(DataSetIndex, SortsManyRows)
{
    DataSet ds({{QStringLiteral("N"), FieldType::Integer}, {QStringLiteral("S"), FieldType::String, 12}});
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        // Because 7919 and 100000 share no factor, v takes every value from 0 to 99999 exactly
        // once, in scrambled order.
        const int v = int((qint64(i) * 7919) % n);
        // S is K followed by v padded to six digits, so sorting S as text gives the same order as
        // sorting N.
        ds.appendRow({v, QStringLiteral("K%1").arg(v, 6, 10, QLatin1Char('0'))});
    }
    ds.addIndex(QStringLiteral("s"), {QStringLiteral("S")}, true);
    ds.setIndex(QStringLiteral("s"));
    ASSERT_EQ(ds.rowCount(), n);
    // Descending on S puts 99999 at row 0, so row r must hold n - 1 - r; every 997th row is
    // sampled.
    for (int r = 0; r < n; r += 997)
        ASSERT_EQ(ds.value(r, 0).toInt(), n - 1 - r);
}

TEST(DataSetFilter, PredicateAndFieldEqualityWithIndex)
{
    DataSet ds = sample();
    ds.setFilter([](const DataSet::Row& row) { return row.value(QStringLiteral("VALOR")).toDouble() > 5; });
    EXPECT_TRUE(ds.isFiltered());
    // VALOR above 5 keeps IDs 1 (10.5), 3 (100) and 5 (10.5), in load order because no index is
    // set yet.
    EXPECT_EQ(ids(ds), (QList<int>{1, 3, 5}));

    ds.addIndex(QStringLiteral("d"), {QStringLiteral("VALOR")}, true);
    ds.setIndex(QStringLiteral("d"));
    EXPECT_EQ(ids(ds), (QList<int>{3, 1, 5}));
    // An edit that fails the filter hides the row; one that passes shows it in place.
    EXPECT_EQ(ds.setValue(0, QStringLiteral("VALOR"), 1), -1);
    EXPECT_EQ(ids(ds), (QList<int>{1, 5}));
    // 7 passes the filter and sorts after the two 10.5 rows in descending order, so it lands at
    // position 2; the next row's 0 fails the filter and returns -1.
    EXPECT_EQ(ds.appendRow({6, "f", 7}), 2);
    EXPECT_EQ(ds.appendRow({7, "g", 0}), -1);

    // Equality is exact about case and indifferent to CHAR padding.
    ds.setFilter(QStringLiteral("NOME"), QStringLiteral("alpha"));
    EXPECT_EQ(ids(ds), (QList<int>{3}));
    // The field name matches without regard to case, and 04 matches the padded stored code.
    ds.setFilter(QStringLiteral("codigo"), QStringLiteral("04"));
    EXPECT_EQ(ids(ds), (QList<int>{4}));
    // A date field compares dd/MM/yyyy text as a date; IDs 1 and 5 share 01/03/2013 and tie on
    // VALOR, so they keep load order.
    ds.setFilter(QStringLiteral("DATA"), QStringLiteral("01/03/2013"));
    EXPECT_EQ(ids(ds), (QList<int>{1, 5}));

    ds.clearFilter();
    EXPECT_FALSE(ds.isFiltered());
    // Seven rows: the five loaded plus IDs 6 and 7, including the ones the filters had hidden.
    EXPECT_EQ(ds.rowCount(), 7);
}

TEST(DataSetLocate, FindsFirstVisibleMatch)
{
    using O = DataSet::LocateOption;
    struct Case {
        QStringList fields;
        QVariantList values;
        DataSet::LocateOptions options;
        int expectedId;   // 0: not found
    };
    // With no index, the first match in load order wins: case-insensitive ALPHA finds Alpha (ID 2)
    // before alpha (ID 3). PartialKey matches a prefix. A string is converted to the field's type,
    // and one that can't be converted finds nothing. An invalid QVariant matches NULL.
    const std::vector<Case> cases = {
        {{"NOME"}, {"alpha"}, {}, 3},
        {{"NOME"}, {"ALPHA"}, O::CaseInsensitive, 2},
        {{"NOME"}, {"ALPHA"}, {}, 0},
        {{"NOME"}, {"al"}, O::PartialKey, 3},
        {{"NOME"}, {"AL"}, O::PartialKey | O::CaseInsensitive, 2},
        {{"NOME"}, {"al"}, {}, 0},
        {{"VALOR"}, {"10.5"}, {}, 1},
        {{"VALOR"}, {"abc"}, {}, 0},
        {{"NOME", "VALOR"}, {QVariant(), 10.5}, {}, 5},
        {{"DATA", "valor"}, {QDate(2013, 3, 1), 10.5}, {}, 1},
        {{"CODIGO"}, {"02"}, {}, 2},
    };
    const DataSet ds = sample();
    for (const Case& c : cases) {
        const int row = ds.locate(c.fields, c.values, c.options);
        const int id = row < 0 ? 0 : ds.value(row, QStringLiteral("ID")).toInt();
        EXPECT_EQ(id, c.expectedId) << c.fields.join(u';').toStdString() << " "
                                    << c.values.value(0).toString().toStdString();
    }

    DataSet sorted = sample();
    sorted.addIndex(QStringLiteral("v"), {QStringLiteral("VALOR")}, true);
    sorted.setIndex(QStringLiteral("v"));
    // locate returns a visible position: in the descending view 3,1,5,2,4 the first 10.5 is ID 1,
    // at position 1.
    EXPECT_EQ(sorted.locate(QStringLiteral("VALOR"), 10.5), 1);
    sorted.setFilter([](const DataSet::Row& r) { return r.value(0).toInt() != 1; });
    // With ID 1 filtered out the view is 3,5,2,4, so the first 10.5 is now ID 5, again at position
    // 1.
    EXPECT_EQ(sorted.locate(QStringLiteral("VALOR"), 10.5), 1);
    EXPECT_EQ(sorted.value(1, 0).toInt(), 5);
}

TEST(DataSetChanges, CancelRestoresLoadedStateAndMergeKeepsChanges)
{
    DataSet ds = sample();
    EXPECT_FALSE(ds.hasPendingChanges());
    ds.setValue(0, QStringLiteral("NOME"), QStringLiteral("changed"));
    ds.setValue(0, QStringLiteral("NOME"), QStringLiteral("again"));
    // Deleting position 1 removes ID 2, so position 1 becomes ID 3, which is edited and then
    // deleted too.
    ds.deleteRow(1);
    ds.setValue(1, QStringLiteral("VALOR"), 1);   // ID 3, then deleted
    ds.deleteRow(1);
    ds.appendRow({9, "new"});
    // ID 10 is appended and deleted before any merge, so it is absent from both copies and from
    // the record count.
    ds.appendRow({10, "gone"});
    ds.deleteRow(ds.rowCount() - 1);

    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_EQ(ids(ds), (QList<int>{1, 4, 5, 9}));
    // ID 1 was edited, ID 4 untouched and ID 9 appended.
    EXPECT_EQ(ds.rowState(0), DataSet::RowState::Modified);
    EXPECT_EQ(ds.rowState(1), DataSet::RowState::Unchanged);
    EXPECT_EQ(ds.rowState(3), DataSet::RowState::Inserted);

    // The copy carries the pending changes separately from ds, so the two can take opposite paths
    // below.
    DataSet merged = ds;
    ds.cancelUpdates();
    EXPECT_FALSE(ds.hasPendingChanges());
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ds.value(0, QStringLiteral("NOME")).toString(), QStringLiteral("beta"));
    EXPECT_EQ(ds.value(2, QStringLiteral("VALOR")).toDouble(), 100.0);

    // Merging makes the current rows the new base, so the later cancelUpdates has nothing to undo.
    merged.mergeChangeLog();
    EXPECT_FALSE(merged.hasPendingChanges());
    EXPECT_EQ(merged.recordCount(), 4);
    merged.cancelUpdates();
    EXPECT_EQ(ids(merged), (QList<int>{1, 4, 5, 9}));
    EXPECT_EQ(merged.value(0, QStringLiteral("NOME")).toString(), QStringLiteral("again"));
}

TEST(DataSetValues, ConvertsToFieldTypesAndRefusesBadValues)
{
    // The fourth argument marks S as required, which checkRequired enforces, and its length 4 cuts
    // longer text.
    DataSet ds({{QStringLiteral("S"), FieldType::String, 4, true},
                {QStringLiteral("I"), FieldType::Integer},
                {QStringLiteral("N"), FieldType::Numeric},
                {QStringLiteral("D"), FieldType::Date},
                {QStringLiteral("B"), FieldType::Boolean}});
    ds.setName(QStringLiteral("cdsTipo"));
    FieldDef money(QStringLiteral("M"), FieldType::Numeric);
    money.decimals = 2;
    // M is added after construction as the sixth field, so appendRow takes six values.
    ds.addField(money);
    // Each value is converted to its field: text is cut to four characters, padded digits become
    // 42, dd/MM/yyyy text becomes a date, TRUE becomes true, and 2.345 is rounded to M's two
    // decimals as 2.35.
    ds.appendRow({"abcdef", "  42 ", 1.5, "31/12/2013", "TRUE", 2.345});
    EXPECT_EQ(ds.value(0, 0), QVariant(QStringLiteral("abcd")));
    EXPECT_EQ(ds.value(0, 1), QVariant(42));
    EXPECT_EQ(ds.value(0, 3), QVariant(QDate(2013, 12, 31)));
    EXPECT_EQ(ds.value(0, 4), QVariant(true));
    EXPECT_DOUBLE_EQ(ds.value(0, 5).toDouble(), 2.35);

    // An empty string stores NULL in an integer field, while non-numeric text, an impossible date
    // and a number out of integer range throw.
    ds.setValue(0, QStringLiteral("I"), QString());
    EXPECT_FALSE(ds.value(0, 1).isValid());
    EXPECT_THROW(ds.setValue(0, QStringLiteral("I"), "abc"), DataSetError);
    EXPECT_THROW(ds.setValue(0, QStringLiteral("D"), "32/13/2013"), DataSetError);
    EXPECT_THROW(ds.setValue(0, QStringLiteral("I"), 1e12), DataSetError);

    try {
        ds.value(0, QStringLiteral("XYZ"));
        FAIL() << "no error for an unknown field";
    } catch (const DataSetError& e) {
        // This message is prefixed with the dataset name, while the checkRequired message below is
        // not.
        EXPECT_EQ(e.message(), QStringLiteral("cdsTipo: Field 'XYZ' not found"));
    }
    ds.checkRequired(0);
    // The field is named in lower case and still resolves to S.
    ds.setValue(0, QStringLiteral("s"), QVariant());
    try {
        ds.checkRequired(0);
        FAIL() << "no error for a missing required value";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'S' must have a value"));
    }
}
