/*
 * Tests DataSet::applyUpdates against a real table in a TestDatabase. Edits, inserts and deletes
 * made in memory are written through a Transaction, and mergeChangeLog is called after commit. The
 * fixture creates and fills TCEPB_TIPOFOLHA and opens one connection. load reads the table with an
 * extra computed column, tableRows reads it back as text, and otherUser commits a change in its
 * own transaction, as another user would.
 */
#include "core/db/Connection.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetError.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDate>

using db::DataSet;
using db::FieldType;
using db::Transaction;

namespace {

class DataSetApplyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // OBS has a default, so the insert test can show that null columns are left to it. Row 03
        // starts with null VALOR and DATA, for the update test to fill.
        tdb_.executeScript(QStringLiteral(
            "CREATE TABLE TCEPB_TIPOFOLHA (CODIGO CHAR(10) NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60),"
            " VALOR NUMERIC(15,2), DATA DATE, OBS VARCHAR(20) DEFAULT 'padrão');"
            "INSERT INTO TCEPB_TIPOFOLHA VALUES ('01', 'EFETIVOS', 10.5, '2013-01-31', 'a');"
            "INSERT INTO TCEPB_TIPOFOLHA VALUES ('02', 'COMISSIONADOS', 20, '2013-02-28', 'b');"
            "INSERT INTO TCEPB_TIPOFOLHA VALUES ('03', 'CONTRATADOS', NULL, NULL, 'c');"));
        connection_.open(tdb_.params());
    }

    DataSet load()
    {
        Transaction read(connection_, Transaction::Mode::ReadOnly);
        auto rs = read.query(QStringLiteral(
            "SELECT T.*, 'x' AS EXTRA FROM TCEPB_TIPOFOLHA T ORDER BY CODIGO"));
        DataSet ds = DataSet::fromQuery(rs);
        // EXTRA is computed, not a table column. Marking it not updatable lets a later change to
        // it be applied without error.
        ds.setFieldUpdatable(QStringLiteral("EXTRA"), false);
        return ds;
    }

    // The table as "CODIGO|DESCRICAO|VALOR|DATA|OBS" lines.
    QStringList tableRows()
    {
        Transaction read(connection_, Transaction::Mode::ReadOnly);
        auto rs = read.query(QStringLiteral("SELECT * FROM TCEPB_TIPOFOLHA ORDER BY CODIGO"));
        QStringList rows;
        while (rs.next()) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells.append(rs.value(c).isNull() ? QStringLiteral("NULL") : rs.value(c).asTrimmed());
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    void otherUser(const QString& sql)
    {
        Transaction t(connection_);
        t.execute(sql);
        t.commit();
    }

    TestDatabase tdb_;
    db::Connection connection_;
};

} // namespace

TEST_F(DataSetApplyTest, LoadsFieldsFromTheQuery)
{
    const DataSet ds = load();
    ASSERT_EQ(ds.rowCount(), 3);
    EXPECT_EQ(ds.field(QStringLiteral("CODIGO")).type, FieldType::String);
    EXPECT_EQ(ds.field(QStringLiteral("CODIGO")).size, 10);
    EXPECT_EQ(ds.field(QStringLiteral("VALOR")).type, FieldType::Numeric);
    EXPECT_EQ(ds.field(QStringLiteral("VALOR")).decimals, 2);
    EXPECT_EQ(ds.field(QStringLiteral("DATA")).type, FieldType::Date);
    EXPECT_EQ(ds.value(1, QStringLiteral("VALOR")).toDouble(), 20.0);
    EXPECT_EQ(ds.value(0, QStringLiteral("DATA")).toDate(), QDate(2013, 1, 31));
    EXPECT_FALSE(ds.value(2, QStringLiteral("DATA")).isValid());
    EXPECT_EQ(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("02")), 1);
    EXPECT_FALSE(ds.hasPendingChanges());
}

TEST_F(DataSetApplyTest, AppliesInsertsChangedColumnsAndDeletesInOneTransaction)
{
    DataSet ds = load();
    // Another user changes a column this data set leaves alone: it must survive.
    otherUser(QStringLiteral("UPDATE TCEPB_TIPOFOLHA SET OBS = 'outro' WHERE CODIGO = '01'"));

    ds.setValue(0, QStringLiteral("DESCRICAO"), QStringLiteral("EFETIVOS ATUALIZADO"));
    // Changing EXTRA checks that the non-updatable flag keeps it out of the statements.
    ds.setValue(0, QStringLiteral("EXTRA"), QStringLiteral("not a column"));
    ds.setValue(2, QStringLiteral("VALOR"), 7.25);
    ds.setValue(2, QStringLiteral("DATA"), QDate(2013, 3, 1));
    ds.deleteRow(1);
    // Only three of five values are given. DATA and OBS stay null, and the expected row shows OBS
    // taking its default.
    ds.appendRow({QStringLiteral("04"), QStringLiteral("AÇÃO SOCIAL"), 1});

    Transaction tx(connection_);
    // CODIGO is the key. Only changed columns are written, which is why the other user's OBS value
    // on row 01 survives.
    ds.applyUpdates(tx, QStringLiteral("TCEPB_TIPOFOLHA"), {QStringLiteral("CODIGO")});
    tx.commit();
    ds.mergeChangeLog();

    EXPECT_FALSE(ds.hasPendingChanges());
    EXPECT_EQ(tableRows(), (QStringList{
        "01|EFETIVOS ATUALIZADO|10.5|31/01/2013|outro",
        "03|CONTRATADOS|7.25|01/03/2013|c",
        "04|AÇÃO SOCIAL|1|NULL|padrão",   // NULL columns are left to their defaults
    }));
}

TEST_F(DataSetApplyTest, FailureLeavesChangesPendingAndTheTableUntouched)
{
    DataSet ds = load();
    ds.setValue(0, QStringLiteral("DESCRICAO"), QStringLiteral("MUDOU"));
    // Row 02 already exists, so this insert violates the primary key and applyUpdates throws
    // DbError. The rollback also undoes the update to row 01 made in the same transaction.
    ds.appendRow({QStringLiteral("02"), QStringLiteral("DUPLICADO")});
    const QStringList before = tableRows();

    {
        Transaction tx(connection_);
        EXPECT_THROW(ds.applyUpdates(tx, QStringLiteral("TCEPB_TIPOFOLHA"), {QStringLiteral("CODIGO")}),
                     db::DbError);
        tx.rollback();
    }
    // The change log is kept, so after the key is corrected the same DataSet can apply again.
    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_EQ(tableRows(), before);

    // Corrected, the same pending changes go through.
    ds.setValue(3, QStringLiteral("CODIGO"), QStringLiteral("05"));
    Transaction tx(connection_);
    ds.applyUpdates(tx, QStringLiteral("TCEPB_TIPOFOLHA"), {QStringLiteral("CODIGO")});
    tx.commit();
    ds.mergeChangeLog();
    EXPECT_EQ(tableRows().first(), QStringLiteral("01|MUDOU|10.5|31/01/2013|a"));
    EXPECT_EQ(tableRows().last(), QStringLiteral("05|DUPLICADO|NULL|NULL|padrão"));
}

// KeyOnly finds the row by key alone, so only a deletion makes it missing. KeyAndChanged also
// matches the changed column against its loaded value. Another user's edit to DESCRICAO therefore
// fails the update, while an edit to OBS does not. A miss raises DbError with the checked message.
TEST_F(DataSetApplyTest, RowsChangedOrRemovedByOthersAreNotFound)
{
    struct Case {
        const char* name;
        const char* otherChange;
        DataSet::UpdateWhere where;
        bool found;
    };
    const std::vector<Case> cases = {
        {"deleted by another user", "DELETE FROM TCEPB_TIPOFOLHA WHERE CODIGO = '01'", DataSet::UpdateWhere::KeyOnly, false},
        {"same column changed, key only", "UPDATE TCEPB_TIPOFOLHA SET DESCRICAO = 'X' WHERE CODIGO = '01'", DataSet::UpdateWhere::KeyOnly, true},
        {"same column changed, key and changed", "UPDATE TCEPB_TIPOFOLHA SET DESCRICAO = 'X' WHERE CODIGO = '01'", DataSet::UpdateWhere::KeyAndChanged, false},
        {"other column changed, key and changed", "UPDATE TCEPB_TIPOFOLHA SET OBS = 'X' WHERE CODIGO = '01'", DataSet::UpdateWhere::KeyAndChanged, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 01 is restored at the start of each case, so one case's committed change does not
        // carry into the next.
        otherUser(QStringLiteral("DELETE FROM TCEPB_TIPOFOLHA WHERE CODIGO = '01'"));
        otherUser(QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA VALUES ('01', 'EFETIVOS', 10.5, '2013-01-31', 'a')"));
        DataSet ds = load();
        otherUser(QString::fromLatin1(c.otherChange));
        ds.setValue(0, QStringLiteral("DESCRICAO"), QStringLiteral("NOVA"));
        Transaction tx(connection_);
        if (c.found) {
            ds.applyUpdates(tx, QStringLiteral("TCEPB_TIPOFOLHA"), {QStringLiteral("CODIGO")}, c.where);
        } else {
            try {
                ds.applyUpdates(tx, QStringLiteral("TCEPB_TIPOFOLHA"), {QStringLiteral("CODIGO")}, c.where);
                ADD_FAILURE() << "applied";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Record not found or changed by another user"));
            }
        }
        // Every case rolls back, so an applied update never reaches later cases.
        tx.rollback();
    }
}

// A table name with a statement appended, an empty key list and a field whose name holds a blank
// all raise DataSetError. After the rollback the table still has its three rows.
TEST_F(DataSetApplyTest, RefusesNamesThatAreNotIdentifiers)
{
    DataSet ds = load();
    ds.setValue(0, QStringLiteral("DESCRICAO"), QStringLiteral("MUDOU"));
    Transaction tx(connection_);
    EXPECT_THROW(ds.applyUpdates(tx, QStringLiteral("TCEPB_TIPOFOLHA; DELETE FROM TCEPB_TIPOFOLHA"),
                                 {QStringLiteral("CODIGO")}),
                 db::DataSetError);
    EXPECT_THROW(ds.applyUpdates(tx, QStringLiteral("TCEPB_TIPOFOLHA"), {}), db::DataSetError);

    DataSet odd({{QStringLiteral("CODIGO"), FieldType::String, 10}, {QStringLiteral("A B"), FieldType::String}});
    odd.appendRow({QStringLiteral("09"), QStringLiteral("x")});
    EXPECT_THROW(odd.applyUpdates(tx, QStringLiteral("TCEPB_TIPOFOLHA"), {QStringLiteral("CODIGO")}),
                 db::DataSetError);
    tx.rollback();
    EXPECT_EQ(tableRows().size(), 3);
}
