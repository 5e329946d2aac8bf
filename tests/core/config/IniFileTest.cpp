/*
 * Tests IniFile's write path. setValue followed by save must rewrite only the lines of the key
 * set. It must keep line endings, comments, unrecognised lines and file permissions, create a
 * missing file or report a failed save, and write in the encoding detected from the file's bytes.
 * readAll and writeAll move raw bytes, so each case can compare the file exactly.
 */
#include "core/config/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array, which then fails the byte comparison
    // instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Setting a key rewrites that key's lines and nothing else of the file.
TEST(IniFileUpdate, ChangesOnlyTheKeysSet)
{
    // Each case gives the bytes before, the key set and the exact bytes after. Example: "UNIDADE =
    // 2010" keeps the text before the sign and puts the value right after it, giving "UNIDADE
    // =2011". A missing key goes after the section's last key, before the blank line. A missing
    // section is appended after ending an unterminated last line with CRLF.
    const struct {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    } cases[] = {
        {"CRLF, comments and order kept",
         "; gravado pelo VORA\r\n[PCEPB]\r\nUNIDADE=2010\r\n# antigo\r\nCAMINHO=C:\\SAGRES\\\r\n\r\n[TCEPB]\r\nPNLERRO=40\r\n",
         "PCEPB", "caminho", "D:\\NOVO\\",
         "; gravado pelo VORA\r\n[PCEPB]\r\nUNIDADE=2010\r\n# antigo\r\nCAMINHO=D:\\NOVO\\\r\n\r\n[TCEPB]\r\nPNLERRO=40\r\n"},
        {"spacing around the sign kept", "[PCEPB]\nUNIDADE = 2010\n", "PCEPB", "UNIDADE", "2011",
         "[PCEPB]\nUNIDADE =2011\n"},
        {"every line of a duplicated key", "[PCEPB]\nUNIDADE=1\nUNIDADE=2\n", "PCEPB", "UNIDADE", "3",
         "[PCEPB]\nUNIDADE=3\nUNIDADE=3\n"},
        {"content that is not INI kept", "texto solto\n[PCEPB]\nlinha sem sinal\nCAMINHO=/a/\n", "PCEPB", "CAMINHO",
         "/b/", "texto solto\n[PCEPB]\nlinha sem sinal\nCAMINHO=/b/\n"},
        {"same key in another section untouched", "[TCEPB]\nPNLERRO=40\n[TCEPB_2014]\nPNLERRO=50\n", "TCEPB_2014",
         "PNLERRO", "60", "[TCEPB]\nPNLERRO=40\n[TCEPB_2014]\nPNLERRO=60\n"},
        {"missing key added after the section's last key", "[PCEPB]\r\nCAMINHO=/a/\r\n\r\n[TCEPB]\r\nPNLERRO=40\r\n",
         "PCEPB", "UNIDADE", "2010", "[PCEPB]\r\nCAMINHO=/a/\r\nUNIDADE=2010\r\n\r\n[TCEPB]\r\nPNLERRO=40\r\n"},
        {"missing section added at the end, last line ended", "[PCEPB]\r\nCAMINHO=/a/", "TCEPB", "PNLERRO", "40",
         "[PCEPB]\r\nCAMINHO=/a/\r\n[TCEPB]\r\nPNLERRO=40\r\n"},
        {"a line break in a value cannot add a key", "[PCEPB]\nCAMINHO=/a/\n", "PCEPB", "CAMINHO", "/b/\nUNIDADE=1",
         "[PCEPB]\nCAMINHO=/b/ UNIDADE=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TCEPBPARAM.INI"));
        writeAll(path, c.before);
        IniFile ini(path);
        ini.setValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        ASSERT_TRUE(ini.save()) << ini.errorString().toStdString();
        EXPECT_EQ(readAll(path), c.after);
        // A fresh IniFile rereads the saved file, so this checks that what save wrote parses back.
        // A line break in the value must come back as a space.
        EXPECT_EQ(IniFile(path).value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.value).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
}

TEST(IniFileUpdate, NewFileAndFailedSave)
{
    QTemporaryDir dir;
    IniFile created(dir.filePath(QStringLiteral("NOVO.INI")));
    created.setValue(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QStringLiteral("2010"));
    ASSERT_TRUE(created.save());
    EXPECT_EQ(IniFile(created.path()).value(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE")), QStringLiteral("2010"));

    // The folder does not exist, so save returns false and leaves a non-empty errorString instead
    // of throwing.
    IniFile nowhere(dir.filePath(QStringLiteral("sem/pasta/TCEPBPARAM.INI")));
    nowhere.setValue(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QStringLiteral("2010"));
    EXPECT_FALSE(nowhere.save());
    EXPECT_FALSE(nowhere.errorString().isEmpty());
}

#ifdef Q_OS_UNIX
TEST(IniFileUpdate, KeepsThePermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TCEPBPARAM.INI"));
    writeAll(path, "[PCEPB]\nUNIDADE=1\n");
    // The file is set to 0640 before the update, and save must leave exactly that mode. The 07777
    // mask also covers the setuid, setgid and sticky bits.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    IniFile ini(path);
    ini.setValue(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QStringLiteral("2"));
    ASSERT_TRUE(ini.save());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}
#endif

// The bytes decide the encoding: valid UTF-8 with other than ASCII (with or without a
// byte-order mark) is UTF-8, anything else Windows-1252; a key set is written back in
// the file's own encoding.
TEST(IniFileEncoding, Utf8WhenTheBytesAreValidUtf8)
{
    // The Windows-1252 file's accented bytes are not valid UTF-8, so it stays Windows-1252 and the
    // new key is written with single-byte accents. Both UTF-8 files, with or without the
    // byte-order mark, get multi-byte sequences. All three must read the same path text.
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray written;   // the line of the key set
    };
    const QList<Case> cases = {
        {"windows-1252", "[VORA]\r\nCaminho=C:\\S\xE3o Jo\xE3o\\\r\n", "Novo=A\xE7\xE3o"},
        {"utf-8", "[VORA]\r\nCaminho=C:\\S\xC3\xA3o Jo\xC3\xA3o\\\r\n", "Novo=A\xC3\xA7\xC3\xA3o"},
        {"utf-8 with a mark", "\xEF\xBB\xBF[VORA]\r\nCaminho=C:\\S\xC3\xA3o Jo\xC3\xA3o\\\r\n", "Novo=A\xC3\xA7\xC3\xA3o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VORA.INI"));
        writeAll(path, c.bytes);
        IniFile ini(path);
        EXPECT_EQ(ini.value(QStringLiteral("VORA"), QStringLiteral("Caminho")), QStringLiteral("C:\\São João\\"));
        ini.setValue(QStringLiteral("VORA"), QStringLiteral("Novo"), QStringLiteral("Ação"));
        ASSERT_TRUE(ini.save()) << ini.errorString().toStdString();
        const QByteArray saved = readAll(path);
        // startsWith shows the existing bytes, the mark included, are unchanged. Counting [VORA]
        // shows the key joined the existing section instead of a new one.
        EXPECT_TRUE(saved.startsWith(c.bytes)) << saved.constData();
        EXPECT_TRUE(saved.contains(c.written)) << saved.constData();
        EXPECT_EQ(saved.count("[VORA]"), 1);
    }
}
