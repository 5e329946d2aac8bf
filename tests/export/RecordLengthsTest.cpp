// The layout-length check other tests rely on must itself find what it is for.

#include "support/RecordLengths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each case writes X.txt and expects records of 4 characters, so "efg" is the short record of 3
// characters and a bare LF or CR counts as a bad line end.
TEST(RecordLengths, FindsEveryKindOfBadRecord)
{
    const struct {
        const char* name;
        QByteArray content;
        const char* problem;   // nullptr: the file passes
    } cases[] = {
        {"records of the length", "abcd\r\nefgh\r\n", nullptr},
        {"empty file", "", nullptr},
        {"a short record", "abcd\r\nefg\r\n", "record 2: 3 characters"},
        {"no line end after the last record", "abcd\r\nefgh", "does not end with CRLF"},
        {"a bare LF", "abcd\nefgh\r\n", "record 1: a bare LF"},
        {"a CR inside a record", "ab\rd\r\nefgh\r\n", "record 1: a bare CR"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(QStringLiteral("X.txt")));
        // Truncate empties the file written by the previous case, so each case sees only its own
        // content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        const ::testing::AssertionResult result = recordLengthsMatch(dir.path(), {{QStringLiteral("X.txt"), 4}});
        // A passing case needs only a true result; a failing one must name its problem somewhere
        // in the message.
        if (c.problem == nullptr)
            EXPECT_TRUE(result);
        else
            EXPECT_NE(std::string(result.message()).find(c.problem), std::string::npos) << result.message();
    }
    // Y.txt is never written in the folder, so the check is expected to report it as missing.
    const ::testing::AssertionResult missing = recordLengthsMatch(dir.path(), {{QStringLiteral("Y.txt"), 4}});
    EXPECT_NE(std::string(missing.message()).find("Y.txt (records of 4): missing"), std::string::npos)
        << missing.message();
}
