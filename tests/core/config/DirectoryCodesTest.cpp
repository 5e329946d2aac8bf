/*
 * Tests how VoraIni turns directory codes into folder paths in local and server modes, and how
 * configuration keys and login defaults are read. It also covers how IniFile keeps backslashes and
 * accents, how LocalizaIni chooses between the program folder and a per-user copy, and how
 * relative folders resolve against the configuration file's folder. Each case writes a VORA.INI
 * into a temporary folder with iniFrom and reads it through VoraIni::read.
 */
#include "core/config/Diretorios.h"
#include "core/config/IniFile.h"
#include "core/config/VoraIni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Prefixes the [VORA] header, so each body holds only keys. The file is truncated because several
// tests write successive configurations into the same temporary folder.
VoraIni iniFrom(const QTemporaryDir& dir, const QByteArray& body)
{
    const QString path = dir.filePath(QStringLiteral("VORA.INI"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[VORA]\r\n" + body);
    file.close();
    return VoraIni::read(path);
}

struct CodeCase {
    const char* code;
    QChar separator;
    QString expected;
};

TEST(DirectoryCodes, LocalMode)
{
    QTemporaryDir dir;
    const VoraIni ini = iniFrom(dir, "Ano=2016\r\nCaminho_Base_Dados=C:\\VORA_8\\CIDADES\\X\\\r\n");
    const std::vector<CodeCase> cases = {
        {"D", '\\', QStringLiteral("C:\\VORA_8\\CIDADES\\X\\ARQ2016\\")},
        {"b", '\\', QStringLiteral("C:\\VORA_8\\CIDADES\\X\\ARQ2016\\")},
        {"TD", '\\', QStringLiteral("C:\\VORA_8\\TABDEF\\")},
        {"tb", '\\', QStringLiteral("C:\\VORA_8\\TABDEF\\")},
        {"X", '\\', QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.directory(QString::fromLatin1(c.code), c.separator), c.expected) << c.code;
}

// The separator argument decides what is appended after each folder, so a Unix root comes back
// with slashes throughout.
TEST(DirectoryCodes, LocalModeOnThisPlatformSeparator)
{
    QTemporaryDir dir;
    const VoraIni ini = iniFrom(dir, "Ano=2017\r\nCaminho_Base_Dados=/srv/demo/\r\n");
    EXPECT_EQ(ini.directory(QStringLiteral("D"), '/'), QStringLiteral("/srv/demo/ARQ2017/"));
    EXPECT_EQ(ini.directory(QStringLiteral("TD"), '/'), QStringLiteral("/srv/demo/TABDEF/"));
}

// Server mode. "B" and "TB" give host:path built from Caminho_Base_Dados, using a slash because
// SO_Servidor is LINUX, even though '\' is passed. "D" and "TD" give the share path from
// Diretorio_Servidor, using the separator passed in.
TEST(DirectoryCodes, ServerModeLinuxServer)
{
    QTemporaryDir dir;
    const VoraIni ini = iniFrom(dir,
                                "Ano=2016\r\nServidor=srv\r\nSO_Servidor=LINUX\r\n"
                                "Caminho_Base_Dados=/dados/VORA_8/cidade/\r\n"
                                "Diretorio_Servidor=\\\\srv\\VORA_8\\cidade\\\r\n");
    const std::vector<CodeCase> cases = {
        {"B", '\\', QStringLiteral("srv:/dados/VORA_8/cidade/ARQ2016/")},
        {"D", '\\', QStringLiteral("\\\\srv\\VORA_8\\cidade\\ARQ2016\\")},
        {"TD", '\\', QStringLiteral("\\\\srv\\VORA_8\\TABDEF\\")},
        {"TB", '\\', QStringLiteral("srv:/dados/VORA_8/TABDEF/")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.directory(QString::fromLatin1(c.code), c.separator), c.expected) << c.code;
}

// vora8Root cuts a path right after its VORA_8 part, matched regardless of case and returned
// upper-cased. It returns a path without VORA_8 unchanged.
TEST(DirectoryCodes, Vora8RootAndTabdefKeys)
{
    EXPECT_EQ(vora8Root(QStringLiteral("c:\\vora_8\\cid\\")), QStringLiteral("c:\\VORA_8"));
    EXPECT_EQ(vora8Root(QStringLiteral("D:\\Contab\\Cid\\")), QStringLiteral("D:\\Contab\\Cid\\"));

    QTemporaryDir dir;
    // A root without VORA_8 is used whole; a TABDEF path already ending with the server
    // separator gets no second one; another TABDEF server changes only the host of "TB".
    const VoraIni ini = iniFrom(dir,
                                "Ano=2016\r\nServidor=srv\r\nServidorTABDEF=tab\r\n"
                                "Caminho_Base_Dados=E:\\Contab\\cid\\\r\n"
                                "Caminho_Base_Dados_TABDEF=E:\\Contab\\\r\n"
                                "Diretorio_Servidor=\\\\srv\\Contab\\cid\\\r\n"
                                "Diretorio_Servidor_TABDEF=   \r\n");
    // With no SO_Servidor key the server system defaults to WINDOWS, so host paths keep
    // backslashes.
    EXPECT_EQ(ini.soServidor, QStringLiteral("WINDOWS"));
    // TB takes its host from ServidorTABDEF and its folder from Caminho_Base_Dados_TABDEF plus
    // TABDEF. B keeps Servidor as host. TD, with a blank Diretorio_Servidor_TABDEF, uses
    // Diretorio_Servidor whole, because that path has no VORA_8 to cut at.
    EXPECT_EQ(ini.directory(QStringLiteral("TB"), '\\'), QStringLiteral("tab:E:\\Contab\\TABDEF\\"));
    EXPECT_EQ(ini.directory(QStringLiteral("B"), '\\'), QStringLiteral("srv:E:\\Contab\\cid\\ARQ2016\\"));
    EXPECT_EQ(ini.directory(QStringLiteral("TD"), '\\'), QStringLiteral("\\\\srv\\Contab\\cid\\TABDEF\\"));

    const VoraIni lower = iniFrom(dir, "Ano=2016\r\nCaminho_Base_Dados=c:\\vora_8\\cid\\\r\n");
    EXPECT_EQ(lower.directory(QStringLiteral("TD"), '\\'), QStringLiteral("c:\\VORA_8\\TABDEF\\"));
    EXPECT_EQ(lower.caminhoBaseDadosTabdef, QStringLiteral("c:\\VORA_8"));
}

// For "TD" in server mode, RetornaDiretorio also creates the TABDEF folder. When creation fails it
// throws std::runtime_error naming the folder. Here a regular file standing where a parent folder
// should be makes creation impossible.
TEST(DirectoryCodes, ServerTabdefFolderIsCreatedOrReported)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/VORA_8/cid/");
    const VoraIni ini = iniFrom(dir, "Ano=2016\r\nServidor=srv\r\nDiretorio_Servidor=" + root.toUtf8() + "\r\n");
    // Diretorio_Servidor is a local temporary path, so the folder created for "TD" can be checked
    // on disk.
    const QString td = RetornaDiretorio(QStringLiteral("TD"), ini, '/');
    EXPECT_EQ(td, dir.path() + QStringLiteral("/VORA_8/TABDEF/"));
    EXPECT_TRUE(QDir(td).exists());

    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const VoraIni blocked = iniFrom(dir, "Ano=2016\r\nServidor=srv\r\nDiretorio_Servidor=" + blocker.fileName().toUtf8() + "/x/\r\n");
    try {
        RetornaDiretorio(QStringLiteral("TD"), blocked, '/');
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Não é possível criar o diretório: ") + blocker.fileName() + QStringLiteral("/x/TABDEF/"));
    }
}

// With ISC_USER and ISC_PASSWORD unset and no keys, the login takes built-in defaults,
// TERMINAL_SERVICES reads N, and the missing Servidor means local mode. A set ISC_USER wins over
// Usuario_Banco. It is unset again so later tests in the process see the defaults.
TEST(IniFiles, DefaultsAndLogin)
{
    QTemporaryDir dir;
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    const VoraIni defaults = iniFrom(dir, "Ano=2016\r\n");
    EXPECT_EQ(defaults.terminalServices, QStringLiteral("N"));
    EXPECT_EQ(defaults.usuarioBanco, QStringLiteral("UHRWFQS7"));
    EXPECT_EQ(defaults.senhaBanco, QStringLiteral("qlwz"));
    EXPECT_FALSE(defaults.serverMode());

    const VoraIni keys = iniFrom(dir, "Usuario_Banco=CONTAB\r\nSenha_Banco=segredo\r\n");
    EXPECT_EQ(keys.usuarioBanco, QStringLiteral("CONTAB"));
    qputenv("ISC_USER", "OUTRO");
    EXPECT_EQ(iniFrom(dir, "Usuario_Banco=CONTAB\r\n").usuarioBanco, QStringLiteral("OUTRO"));
    qunsetenv("ISC_USER");
}

TEST(IniFiles, ParamFileKeepsBackslashesAndAccents)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TCEPBPARAM.INI"));
    {
        IniFile ini(path);
        ini.setValue(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO"), QStringLiteral(u"C:\\SAGRES\\Exportação\\"));
        ASSERT_TRUE(ini.save());
    }
    IniFile ini(path);
    // Section and key lookups ignore case. A missing key returns the default passed as the third
    // argument.
    EXPECT_EQ(ini.value(QStringLiteral("pcepb"), QStringLiteral("caminho")), QStringLiteral(u"C:\\SAGRES\\Exportação\\"));
    EXPECT_EQ(ini.value(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QStringLiteral("x")), QStringLiteral("x"));
}

// With TERMINAL_SERVICES set (surrounding blanks trimmed) and an application-data folder given,
// LocalizaIni copies the program's VORA.INI once into Varenti/VORA_8 and returns that folder. A
// later change to the program copy, here Ano 2017, does not reach the user copy. Without an
// application-data folder, or once the program file no longer sets TERMINAL_SERVICES, the program
// folder is returned.
TEST(LocalizaIni, TerminalServicesCopyIsMadeOnce)
{
    QTemporaryDir program;
    QTemporaryDir appData;
    const QString programDir = program.path() + QLatin1Char('/');
    auto writeProgramIni = [&](const QByteArray& ano) {
        QFile file(programDir + QStringLiteral("VORA.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[VORA]\r\nTERMINAL_SERVICES= S \r\nAno=" + ano + "\r\n");
    };
    writeProgramIni("2016");
    const IniLocation where{programDir, appData.path()};
    const QString perUser = appData.path() + QStringLiteral("/Varenti/VORA_8/");
    EXPECT_EQ(LocalizaIni(QStringLiteral("VORA.INI"), where), perUser);
    writeProgramIni("2017");
    EXPECT_EQ(LocalizaIni(QStringLiteral("VORA.INI"), where), perUser);
    EXPECT_EQ(VoraIni::read(perUser + QStringLiteral("VORA.INI")).ano, QStringLiteral("2016"));

    EXPECT_EQ(LocalizaIni(QStringLiteral("VORA.INI"), IniLocation{programDir, QString()}), programDir);
    QFile file(programDir + QStringLiteral("VORA.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[VORA]\r\nAno=2016\r\n");
    file.close();
    EXPECT_EQ(LocalizaIni(QStringLiteral("VORA.INI"), where), programDir);
}

} // namespace

// Folders written relative to the configuration file's own folder, so that a workspace
// can be copied or moved; absolute ones of either platform are kept.
TEST(IniFiles, RelativeFoldersAreTakenFromTheFileFolder)
{
    // Dot paths and relative paths with either separator resolve against /w/demo. POSIX absolute,
    // drive-letter and UNC paths stay as written, and empty stays empty. The expected values go
    // through toNativeSeparators because results use this platform's separator.
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"./", "/w/demo/"},
        {".", "/w/demo/"},
        {"dados/", "/w/demo/dados/"},
        {"..\\SAGRES\\", "/w/SAGRES/"},
        {"/abs/VORA_8/", "/abs/VORA_8/"},
        {"C:\\VORA_8\\CIDADES\\X\\", "C:\\VORA_8\\CIDADES\\X\\"},
        {"\\\\srv\\VORA_8\\", "\\\\srv\\VORA_8\\"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveFolder(QString::fromUtf8(c.value), QStringLiteral("/w/demo")),
                  QDir::toNativeSeparators(QString::fromUtf8(c.expected)))
            << c.value;

    // Local mode: the year database and TABDEF beside VORA.INI, wherever it is.
    QTemporaryDir dir;
    // "./" makes the database root the temporary folder itself, so ARQ2016 and TABDEF land beside
    // VORA.INI.
    const VoraIni local = iniFrom(dir, "Ano=2016\r\nCaminho_Base_Dados=./\r\n");
    const QString root = QDir::toNativeSeparators(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(local.directory(QStringLiteral("D"), QDir::separator()), root + QStringLiteral("ARQ2016") + QDir::separator());
    EXPECT_EQ(local.directory(QStringLiteral("TD"), QDir::separator()), root + QStringLiteral("TABDEF") + QDir::separator());
    // A server's own path is not this machine's: it stays as written.
    const VoraIni server = iniFrom(dir, "Ano=2016\r\nServidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=dados/\r\n");
    // In server mode the relative Caminho_Base_Dados is not resolved locally and comes back after
    // the host unchanged.
    EXPECT_EQ(server.directory(QStringLiteral("B"), QDir::separator()), QStringLiteral("srv:dados/ARQ2016/"));
}
