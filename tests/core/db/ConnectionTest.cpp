#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

// The page cache an attachment asks for is the one the engine gives it.
TEST(DbConnection, PageCacheReachesTheEngine)
{
    TestDatabase tdb;
    for (int paginas : {256, 512}) {
        db::ConnectionParams params = tdb.params();
        params.pageBuffers = paginas;
        db::Connection connection;
        connection.open(params);
        db::Transaction tr(connection, db::Transaction::Mode::ReadOnly);
        db::ResultSet rs = tr.query(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"));
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.value(0).asInt(), paginas);
    }
}
