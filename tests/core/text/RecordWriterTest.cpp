/*
 * Tests the file side of RecordWriter. Fields are encoded as Windows-1252 and each record ends
 * with CRLF. Nothing exists under the target name until commit, and a writer that is destroyed
 * uncommitted or discarded leaves no file. A forked child with a 100-byte file-size limit makes
 * writes fail as on a full disk, and its error text comes back through a pipe. A round-trip test
 * covers the Windows1252 codec on its own.
 */
#include "core/text/RecordWriter.h"
#include "core/text/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares as no bytes.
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
        // Each << appends a field to the current record with no separator; endRecord closes the
        // record with CRLF.
        writer << QStringLiteral(u"AÇÃO") << QStringLiteral("000000");
        writer.endRecord();
        writer << QStringLiteral("B");
        writer.endRecord();
        // After commit the folder holds exactly this one file, so whatever took the records before
        // commit is not left beside it.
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
    // A lone \n becomes one blank and \r\n becomes two, which is why SAUDE follows two spaces.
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
    // Both the writer destroyed with a pending record and the discarded one leave the folder
    // empty.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Writes records in a child process whose files may not grow past a few bytes, as on a
// full disk, and returns the message the writer failed with.
QString messageOfWriteWithNoRoom(const QString& path, qint64 records)
{
    // The pipe carries the child's error text to the parent.
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        signal(SIGXFSZ, SIG_IGN);   // the write then fails with an error instead of ending the process
        // The soft and hard limits are both 100 bytes, so 10 records of 22 bytes already exceed
        // the limit.
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        QByteArray message = "no error";
        try {
            RecordWriter writer(path);
            for (qint64 i = 0; i < records; ++i) {
                writer << QStringLiteral("0123456789ABCDEFGHIJ");
                writer.endRecord();
            }
            writer.commit();
        } catch (const std::exception& e) {
            message = e.what();
        }
        const ssize_t written = write(channel[1], message.constData(), static_cast<size_t>(message.size()));
        // _exit skips the destructors and exit handlers copied from the parent process; the status
        // only tells whether the whole message went into the pipe.
        _exit(written == message.size() ? 0 : 1);
    }
    // The parent must close its write end, otherwise read below never sees end of file and blocks.
    close(channel[1]);
    QByteArray message;
    char chunk[512];
    // Reads until the child's end is closed, which happens when the child exits.
    for (ssize_t n; (n = read(channel[0], chunk, sizeof chunk)) > 0;)
        message.append(chunk, n);
    close(channel[0]);
    int status = 0;
    // Reaps the child so that no zombie is left behind.
    waitpid(child, &status, 0);
    return QString::fromUtf8(message);
}

TEST(RecordWriter, FullDiskNamesTheFileAndTheCauseAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("201001032016Orcamento.txt"));
    // A small file fails when it is committed, a large one while the records are written.
    for (qint64 records : {10, 10000}) {
        // The message must name the full path and the full-disk cause. The same path serves both
        // passes, so the empty-folder check after each pass shows that neither failure left a
        // file.
        EXPECT_EQ(messageOfWriteWithNoRoom(path, records),
                  QStringLiteral("Não foi possível gravar o arquivo %1: não há espaço livre no disco").arg(path))
            << records;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << records;
    }
}

TEST(Windows1252, RoundTripOfEveryDefinedByte)
{
    QByteArray bytes;
    // Byte 0 is left out; bytes 1 to 255 are decoded and encoded back.
    for (int b = 1; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    const QString text = Windows1252::decode(bytes);
    // Index 0x7F holds byte 0x80, which decodes to the euro sign U+20AC.
    EXPECT_EQ(text.at(0x80 - 1), QChar(0x20AC));
    EXPECT_EQ(Windows1252::encode(text), bytes);
    // A character with no Windows-1252 byte is encoded as '?'.
    EXPECT_EQ(Windows1252::encode(QStringLiteral(u"€ç\u4E2D")), QByteArray("\x80\xE7?"));
}

} // namespace
