#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

// What an attachment asks of the engine is what the engine reports for it.
TEST(DbConnection, AttachmentSettingsReachTheEngine)
{
    TestDatabase tdb;
    const struct {
        int pageBuffers;
        bool collectsGarbage;
    } casos[] = {{0, true}, {256, false}};
    for (const auto& caso : casos) {
        db::ConnectionParams params = tdb.params();
        params.pageBuffers = caso.pageBuffers;
        params.collectsGarbage = caso.collectsGarbage;
        db::Connection connection;
        connection.open(params);
        db::Transaction tr(connection, db::Transaction::Mode::ReadOnly);
        db::ResultSet rs = tr.query(QStringLiteral(
            "SELECT A.MON$GARBAGE_COLLECTION, D.MON$PAGE_BUFFERS FROM MON$ATTACHMENTS A CROSS JOIN MON$DATABASE D "
            "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.value(0).asInt(), caso.collectsGarbage ? 1 : 0);
        if (caso.pageBuffers > 0) {
            EXPECT_EQ(rs.value(1).asInt(), caso.pageBuffers);
        }
    }
}
