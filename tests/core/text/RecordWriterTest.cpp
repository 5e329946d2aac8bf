#include "core/text/RecordWriter.h"
#include "core/text/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RecordWriter, WritesWindows1252RecordsWithCrlfOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("201001032016Orcamento.txt"));
    {
        RecordWriter writer(path);
        writer << QStringLiteral(u"AÇÃO") << QStringLiteral("000000");
        writer.endRecord();
        writer << QStringLiteral("B");
        writer.endRecord();
        EXPECT_FALSE(QFile::exists(path)) << "nothing under the SAGRES name before commit";
        writer.commit();
    }
    EXPECT_EQ(readAll(path), QByteArray("A\xC7\xC3O000000\r\nB\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(RecordWriter, LineBreaksInsideFieldsBecomeBlanks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    RecordWriter writer(path);
    writer << QStringLiteral("UNIDADE\nDE\r\nSAUDE") << QStringLiteral("X");
    writer.endRecord();
    writer.commit();
    EXPECT_EQ(readAll(path), QByteArray("UNIDADE DE  SAUDEX\r\n"));
}

TEST(RecordWriter, DiscardedOrAbandonedFileLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    {
        RecordWriter writer(path);
        writer << QStringLiteral("partial");
        writer.endRecord();
    }
    {
        RecordWriter writer(path);
        writer.discard();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(Windows1252, RoundTripOfEveryDefinedByte)
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    const QString text = Windows1252::decode(bytes);
    EXPECT_EQ(text.at(0x80 - 1), QChar(0x20AC));
    EXPECT_EQ(Windows1252::encode(text), bytes);
    EXPECT_EQ(Windows1252::encode(QStringLiteral(u"€ç\u4E2D")), QByteArray("\x80\xE7?"));
}

} // namespace
