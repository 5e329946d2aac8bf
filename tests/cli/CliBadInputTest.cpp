/*
 * Runs the sagres-export command line once per broken input. Each run is checked for its exit
 * status, a message on stderr, unchanged input file hashes, and, on failure, no file matching
 * 2010* in the output folder. Every case gets a fresh ExportWorkspace seeded with one extra-budget
 * revenue row. Its Case's breakIt lambda then edits the arguments, files or permissions before the
 * first hash. Cases flagged attaches or savesParameters leave the database or TCEPBPARAM.INI out
 * of the comparison, since those files may change. Unprivileged cases are skipped when
 * canRunUnprivileged reports false.
 */
#include "support/SagresExportProcess.h"

#include "support/ExportWorkspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

namespace {

// What a bad input does to one run of `sagres-export run` for March, entity 1, item 9
// (its extra-budget revenue reads the code table TCEPB_RECEITAEXT_2014.XML).
struct Scenario {
    // args is the command line that breakIt edits, and options is passed unchanged to
    // sagresExport.
    ExportWorkspace& ws;
    QStringList args;
    CliOptions options;

    // Replaces the value after an option already in the base arguments. Options that are not
    // there, such as --unit, are appended by the cases instead.
    void set(const QString& option, const QString& value) { args[args.indexOf(option) + 1] = value; }
    void write(const QString& path, const QByteArray& bytes) const
    {
        // The file is truncated; a path that cannot be opened is left as it is.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    void vora(const QByteArray& bytes) const { write(ws.iniPath(), bytes); }
    // Another user may read the workspace and write where `writable` says; the rest is
    // read-only for it.
    void unprivileged(const QStringList& writable)
    {
        // Flags the run to happen as the other user described above, for whom the modes set below
        // apply.
        options.unprivileged = true;
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther | QFileDevice::ReadUser;
        const QFileDevice::Permissions folder = readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup
            | QFileDevice::ExeOther | QFileDevice::ExeUser;
        const QFileDevice::Permissions all = folder | QFileDevice::WriteOwner | QFileDevice::WriteGroup
            | QFileDevice::WriteOther | QFileDevice::WriteUser;
        // Folders get read and search rights and files become read-only. The paths in `writable`
        // are then given full access, write included.
        QDirIterator it(ws.root(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QFile::setPermissions(ws.root(), folder);
        while (it.hasNext()) {
            const QString path = it.next();
            const bool isDir = QFileInfo(path).isDir();
            QFile::setPermissions(path, isDir ? folder : readOnly);
        }
        // Applied after the loop so these modes override it. For example, the database read-only
        // case leaves only the output folder writable.
        for (const QString& path : writable)
            QFile::setPermissions(path, all);
    }
};

struct Case {
    const char* name;
    std::function<void(Scenario&)> breakIt;
    // In the cases below, 64 is for malformed arguments, 2 for a missing TABDEF or an entity or
    // unit that cannot be used, 3 for configuration, database and file errors, and 0 for runs that
    // finish.
    int exitCode;
    const char* message;   // in the messages on stderr
    // The run attaches to the database, whose header page then changes.
    bool attaches = false;
    // The run went through: it keeps its folder and unit in TCEPBPARAM.INI.
    bool savesParameters = false;
};

// "path sha-256" of every input file, sorted.
QStringList hashes(const ExportWorkspace& ws, const Case& c)
{
    QStringList result;
    QDirIterator it(ws.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The output folder is always skipped, and the database and TCEPBPARAM.INI are skipped
        // only when the case expects them to change.
        if (path.startsWith(ws.outputFolder()) || (c.attaches && path == ws.databasePath())
            || (c.savesParameters && path == ws.parametersPath()))
            continue;
        // A file that cannot be opened hashes as "unreadable", so one that loses its read right
        // still shows as a change.
        QFile file(path);
        result << path + QLatin1Char(' ')
                + (file.open(QIODevice::ReadOnly)
                       ? QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())
                       : QStringLiteral("unreadable"));
    }
    // Sorting makes the comparison independent of directory iteration order.
    result.sort();
    return result;
}

QString sagresNames(const QString& folder)
{
    // File names in the folder matching 2010*, joined by spaces; the result is an empty string
    // when there are none.
    return QDir(folder).entryList({QStringLiteral("2010*")}, QDir::Files).join(u' ');
}

// Used for both the VORA.INI and the TCEPBPARAM.INI garbage cases; toLatin1 turns each character
// back into one byte.
const QString kGarbage = QString::fromLatin1("\x01\x02garbage\xff\xfe<<<>>>\n=\n[");

} // namespace

// Every bad input ends the run with its message and exit status, writes no file under
// a SAGRES name, and leaves every input as it was.
TEST(CliBadInput, EachInputGetsItsMessageAndNothingChanges)
{
    // Writes raw bytes to TCEPBPARAM.INI; it is captured by the parameter cases.
    const auto param = [](Scenario& s, const QByteArray& bytes) { s.write(s.ws.parametersPath(), bytes); };
    // A message of "" matches any stderr, so the exit-0 cases only check the status and that
    // inputs keep their hashes.
    const Case cases[] = {
        // VORA.INI
        {"VORA.INI missing", [](Scenario& s) { QFile::remove(s.ws.iniPath()); }, 3,
         "O arquivo de configuração VORA.INI não foi encontrado"},
        {"VORA.INI empty", [](Scenario& s) { s.vora(""); }, 3, "não tem o Ano da seção [VORA]"},
        {"VORA.INI garbage", [](Scenario& s) { s.vora(kGarbage.toLatin1()); }, 3, "não tem o Ano da seção [VORA]"},
        {"VORA.INI without its section", [](Scenario& s) { s.vora("[OUTRA]\nAno=2016\n"); }, 3,
         "não tem o Ano da seção [VORA]"},
        {"VORA.INI with a year that is not a number",
         [](Scenario& s) { s.vora("[VORA]\nAno=20x6\nCaminho_Base_Dados=" + s.ws.root().toUtf8() + "\n"); }, 3,
         "O Ano \"20x6\" do VORA.INI"},
        {"VORA.INI with a year that is a path",
         [](Scenario& s) { s.vora("[VORA]\nAno=/../2016\nCaminho_Base_Dados=" + s.ws.root().toUtf8() + "\n"); }, 3,
         "O Ano \"/../2016\" do VORA.INI"},
        {"VORA.INI is a folder",
         [](Scenario& s) {
             // The file is replaced by a folder of the same name, which the run reports just as it
             // reports a missing file.
             QFile::remove(s.ws.iniPath());
             QDir().mkpath(s.ws.iniPath());
         },
         3, "O arquivo de configuração VORA.INI não foi encontrado"},
        // The year database
        {"database empty", [](Scenario& s) { s.write(s.ws.databasePath(), ""); }, 3,
         "não é uma Base de Dados do Firebird"},
        {"database garbage", [](Scenario& s) { s.write(s.ws.databasePath(), QByteArray(32768, '\x5a')); }, 3,
         "não é uma Base de Dados do Firebird"},
        {"database read-only", [](Scenario& s) { s.unprivileged({s.ws.outputFolder()}); }, 3,
         "Sem permissão para gravar na Base de Dados"},
        {"database without a table", [](Scenario& s) { s.ws.executeScript(QStringLiteral("DROP TABLE ORDPAG;")); },
         3, "Erro: ", true},
        {"database without a column",
         [](Scenario& s) { s.ws.executeScript(QStringLiteral("ALTER TABLE RECDIS DROP EXP_TCE;")); }, 3, "Erro: ",
         true},
        // TABDEF
        {"TABDEF missing", [](Scenario& s) { QDir(s.ws.tabdefFolder()).removeRecursively(); }, 2,
         "Para essa versão do Sagres é necessário um arquivo de parâmetros", true},
        {"code table truncated mid-tag",
         [](Scenario& s) {
             // The XML ends inside an attribute value. Both flags are set, so the database and
             // TCEPBPARAM.INI are left out of the comparison.
             s.ws.writeTabdef(QStringLiteral("TCEPB_RECEITAEXT_2014.XML"),
                              "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                              "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS></METADATA>"
                              "<ROWDATA><ROW CODIGO=\"100");
         },
         3, "TCEPB_RECEITAEXT_2014.XML", true, true},
        {"code table in an unknown encoding",
         [](Scenario& s) {
             s.ws.writeTabdef(QStringLiteral("TCEPB_RECEITAEXT_2014.XML"),
                              "<?xml version=\"1.0\" encoding=\"x-desconhecida\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                              "<FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS>"
                              "</METADATA><ROWDATA><ROW CODIGO=\"10000010\"/></ROWDATA></DATAPACKET>");
         },
         3, "TCEPB_RECEITAEXT_2014.XML", true, true},
        // TCEPBPARAM.INI
        {"TCEPBPARAM.INI missing", [](Scenario&) {}, 0, "", true, true},
        {"TCEPBPARAM.INI read-only",
         [param](Scenario& s) {
             // The parameter file holds CRLF line ends and a backslash path. Only the output
             // folder, the year folder and the database stay writable, so TCEPBPARAM.INI itself is
             // read-only, and the run still exits 0 with its warning.
             param(s, "[PCEPB]\r\nCAMINHO=C:\\ANTES\\\r\n");
             s.unprivileged({s.ws.outputFolder(), s.ws.yearFolder(), s.ws.databasePath()});
         },
         0, "Não foi possível gravar a pasta e a unidade gestora em ", true},
        {"TCEPBPARAM.INI garbage", [param](Scenario& s) { param(s, kGarbage.toLatin1()); }, 0, "", true, true},
        // The output folder
        {"output folder missing", [](Scenario& s) { s.set(QStringLiteral("--out"), s.ws.outputFolder() + QStringLiteral("NOVA/SAIDA")); },
         0, "", true, true},
        {"output folder is a file",
         [](Scenario& s) {
             // A plain file named arquivo is passed as --out, so the folder cannot be created and
             // the run exits 3.
             s.write(s.ws.outputFolder() + QStringLiteral("arquivo"), "x");
             s.set(QStringLiteral("--out"), s.ws.outputFolder() + QStringLiteral("arquivo"));
         },
         3, "não foi possível criar a pasta"},
        {"output folder read-only", [](Scenario& s) { s.unprivileged({s.ws.databasePath(), s.ws.yearFolder()}); }, 3,
         "LOG_ERROS.XML", true},
        // Arguments
        {"month not a number", [](Scenario& s) { s.set(QStringLiteral("--month"), QStringLiteral("03;DROP TABLE CADCLI")); },
         64, "--month must be a month from 01 to 12"},
        {"month out of range", [](Scenario& s) { s.set(QStringLiteral("--month"), QStringLiteral("13")); }, 64,
         "--month must be a month from 01 to 12"},
        {"entity injection-shaped", [](Scenario& s) { s.set(QStringLiteral("--entity"), QStringLiteral("1' OR '1'='1")); },
         2, "Entidade Contábil \"1' OR '1'='1\" inválida!", true},
        {"entity unknown", [](Scenario& s) { s.set(QStringLiteral("--entity"), QStringLiteral("999999999")); }, 2,
         "Entidade Contábil 999999999 não encontrada.", true},
        {"unit injection-shaped",
         [](Scenario& s) { s.args << QStringLiteral("--unit") << QStringLiteral("2010; DELETE FROM TABEMPRESA"); }, 2,
         "Unidade Gestora \"2010; DELETE FROM TABEMPRESA\" inválida!", true},
        {"unit empty", [](Scenario& s) { s.args << QStringLiteral("--unit") << QString(); }, 2,
         "Unidade Gestora,\nNão Pode Ficar Vázio!", true},
        {"unit too long", [](Scenario& s) { s.args << QStringLiteral("--unit") << QStringLiteral("99999999999999999999"); },
         2, "inválida!", true},
        {"file list malformed", [](Scenario& s) { s.set(QStringLiteral("--files"), QStringLiteral("1,,2")); }, 64,
         "--files must be"},
        {"file list injection-shaped", [](Scenario& s) { s.set(QStringLiteral("--files"), QStringLiteral("9;rm -rf /")); },
         64, "--files must be"},
        {"file list reversed range", [](Scenario& s) { s.set(QStringLiteral("--files"), QStringLiteral("9-2")); }, 64,
         "--files must be"},
    };
    // A fresh workspace per case keeps dropped tables, removed files and changed modes from
    // carrying over to the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportWorkspace ws;
        // A revenue code 9.9.01, extra account 1 of entity 1, and RECDIS ficha 1 with COD_TCE
        // 10000014 and EXP_TCE 'S', so that item 9 has a row to export.
        ws.executeScript(QStringLiteral(
            "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('9.9.01', 'RETENCOES', 'A', 'S');\n"
            "INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (1, 1, 'INSS RETIDO', '2188', "
            "'218810101');\n"
            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXP_TCE, EXTRA, BALCO, FICHA_EXTRA)\n"
            "  VALUES (1, 1, '9.9.01', '10000014', 'S', 'S', '2188', 1);\n"));
        // The base command is run --ini root --month 03 --entity 1 --out output --files 9, with
        // default options.
        Scenario s{ws,
                   {QStringLiteral("run"), QStringLiteral("--ini"), ws.root(), QStringLiteral("--month"),
                    QStringLiteral("03"), QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--out"),
                    ws.outputFolder(), QStringLiteral("--files"), QStringLiteral("9")},
                   {}};
        c.breakIt(s);
        // File modes do not bind root, so unprivileged cases are skipped there when no other user
        // can be taken.
        if (s.options.unprivileged && !canRunUnprivileged()) {
            // File modes do not stop root, and there is no way here to run as another user.
            std::cerr << "[  SKIPPED ] " << c.name << ": running as root without setpriv\n";
            continue;
        }
        // Hashed after breakIt, so only what the run itself changes shows up.
        const QStringList before = hashes(ws, c);

        const CliResult r = sagresExport(s.args, s.options);

        // On a mismatch, stderr and stdout are printed to explain it.
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString() << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_EQ(hashes(ws, c), before);
        // Runs that end with 0 may write their SAGRES files, so only failing runs must leave none.
        if (c.exitCode != 0) {
            EXPECT_EQ(sagresNames(ws.outputFolder()), QString());
        }
    }
}
