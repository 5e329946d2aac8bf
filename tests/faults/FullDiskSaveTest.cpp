/*
 * Checks that two files the program rewrites survive a save that cannot grow them: the parameters
 * INI, saved through ExportParameters::saveCaminhoUnidade, and the error-log XML, saved through
 * db::DataPacket::save. savedFiles() pairs each file name with its earlier bytes and with a save
 * that writes larger content and returns the failure text. The parameterized test first writes the
 * earlier bytes, then either fills a SmallDisk tmpfs or lowers RLIMIT_FSIZE, runs the save, and
 * checks the message, the unchanged file and the folder listing. The suite is both faults crossed
 * with both files, four cases.
 */
#include "support/SmallDisk.h"

#include "core/config/ExportParameters.h"
#include "core/db/DataPacket.h"
#include "core/db/DataPacketError.h"
#include "core/db/DataSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// A file the program rewrites, its previous content, and a save that makes it larger;
// the save returns why it failed (empty when it went through).
struct SavedFile {
    // Plain file name joined to the folder; it is also the only file the folder may hold after the
    // failed save.
    const char* name;
    QByteArray previous;
    // Gets the full path and returns an empty string on success, otherwise the failure text, which
    // must carry the disk-full phrase.
    std::function<QString(const QString& path)> save;
};

// Builds a DataSet with columns SEQ and ERRO, with rows numbered 1..rows; 1 row gives the earlier
// log and 50 rows give a larger one.
db::DataSet errorLog(int rows)
{
    db::DataSet log({db::FieldDef(QStringLiteral("SEQ"), db::FieldType::Integer),
                     db::FieldDef(QStringLiteral("ERRO"), db::FieldType::String, 256)});
    for (int i = 1; i <= rows; ++i)
        log.appendRow({i, QStringLiteral("Empenho %1 sem unidade orçamentária relacionada").arg(i)});
    log.mergeChangeLog();
    return log;
}

// Writes a one-row log with the same saver into a scratch folder, so the earlier bytes are in the
// program's own format; the folder is removed on return, after the read. An unreadable file gives
// empty bytes, which the ASSERT_FALSE in the test rejects.
QByteArray previousLog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    db::DataPacket::save(errorLog(1), path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Built once per process; index 0 is the INI and 1 the log, matching the test names built in
// INSTANTIATE_TEST_SUITE_P.
const std::vector<SavedFile>& savedFiles()
{
    static const std::vector<SavedFile> files = {
        {"TCEPBPARAM.INI",
         "; pasta e unidade da última exportação\r\n[PCEPB]\r\nCAMINHO=C:\\SAGRES\\\r\nUNIDADE=201001\r\n"
         "BLOCO_NOTAS=C:\\Windows\\notepad.exe\r\n\r\n[TCEPB]\r\nPNLERRO=55\r\n",
         [](const QString& path) {
             ExportParameters parametros(path);
             const QString pasta = QStringLiteral("C:\\SAGRES\\EXPORTACAO MENSAL DA PREFEITURA MUNICIPAL\\") + QString(200, u'X');
             return parametros.saveCaminhoUnidade(pasta, QStringLiteral("201002")) ? QString() : parametros.errorString();
         }},
        {"LOG_ERROS.XML", previousLog(),
         [](const QString& path) {
             try {
                 db::DataPacket::save(errorLog(50), path);
                 return QString();
             } catch (const db::DataPacketError& e) {
                 return e.message();
             }
         }},
    };
    return files;
}

enum class Fault { FullDisk, FileSizeLimit };

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when every byte is written; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A marker instead of empty bytes, so an unreadable file never compares equal to anything
    // expected.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Parameter is (fault, index into savedFiles()).
class FullDiskSave : public ::testing::TestWithParam<std::tuple<Fault, size_t>> {};

// The disk is full (a real tmpfs filled up, as root) or the process may not write a file
// larger than the previous one (RLIMIT_FSIZE, SIGXFSZ ignored as the program does): the
// save fails with a message that says so, the previous file stays byte for byte and no
// temporary file is left beside it.
TEST_P(FullDiskSave, PreviousFileStaysWholeAndTheFailureIsReported)
{
    const auto [fault, index] = GetParam();
    const SavedFile& saved = savedFiles().at(index);
    ASSERT_FALSE(saved.previous.isEmpty());

    QTemporaryDir plainDir;
    SmallDisk disk;
    QString folder = plainDir.path() + QLatin1Char('/');
    if (fault == Fault::FullDisk) {
        // The tmpfs needs root; without it the case is skipped and the FileSizeLimit case still
        // drives the same save.
        if (!disk.mounted())
            GTEST_SKIP() << disk.whyNot().toStdString() << "; the file-size limit case covers the same save";
        folder = disk.path();
    }
    const QString path = folder + QString::fromLatin1(saved.name);
    // The earlier file is written before the fault is set up, so it exists at full size.
    ASSERT_TRUE(writeFile(path, saved.previous));

    QString error;
    if (fault == Fault::FullDisk) {
        disk.fill();
        error = saved.save(path);
    } else {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // test process.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Soft limit = earlier size + 16, hard limit kept. For example, a 120-byte earlier file
        // gives a 136-byte limit: rewriting the same size fits, the larger content does not.
        const rlimit limit{static_cast<rlim_t>(saved.previous.size() + 16), old.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        error = saved.save(path);
        // Limit and handler are restored before the checks, so gtest's own output is not capped.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);
    }

    EXPECT_TRUE(error.contains(QStringLiteral("não há espaço livre no disco"))) << error.toStdString();
    EXPECT_EQ(readFile(path), saved.previous);
    QStringList left = QDir(folder).entryList(QDir::Files);
    // Drops the fill file from the listing; any other name left, such as a temporary file, fails
    // the check.
    left.removeAll(QStringLiteral("filler"));
    EXPECT_EQ(left, QStringList{QString::fromLatin1(saved.name)});
}

INSTANTIATE_TEST_SUITE_P(Saves, FullDiskSave,
                         ::testing::Combine(::testing::Values(Fault::FullDisk, Fault::FileSizeLimit),
                                            ::testing::Values(size_t{0}, size_t{1})),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param) == Fault::FullDisk ? "FullDisk_" : "FileSizeLimit_";
                             return name + (std::get<1>(info.param) == 0 ? "TCEPBPARAM" : "LOG_ERROS");
                         });

} // namespace
