/*
 * Assembles a local-mode installation in a temporary folder. It creates the year, TABDEF and
 * output folders and copies a fixture-built database into place. It then optionally seeds that
 * database, adds a PCASP database, copies the XML code tables and writes VORA.INI. The Tdm is
 * constructed last because it reads that INI. Each database helper opens a fresh SYSDBA connection
 * on the year's database and commits, and preparedRun and runGenerator wrap ExportRun for calling
 * one generator at a time. RecordingObserver appends each callback it receives to public lists and
 * can cancel a run after a given number of files.
 */
#include "ExportWorkspace.h"

#include "TestDatabase.h"

#include "core/config/VoraIni.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "core/text/Windows1252.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// Entity 1 in unit 2010 is the pair that settings() selects.
const char* const kSeed = R"(
INSERT INTO CADCLI (MEXER, EST, CLNT1, CGC, ENDERE, EMPRESA, FORMATO_EMP, PCASP, CID)
VALUES ('2016', 'PB', 'PREFEITURA MUNICIPAL DE EXEMPLO', '08.888.888/0001-88', 'RUA DA MATRIZ, 100', 1, 'P', 'S',
        'EXEMPLO');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL DE EXEMPLO', 2010, 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'FUNDO MUNICIPAL DE SAUDE', 2010, 3);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'CAMARA MUNICIPAL DE EXEMPLO', 2011, 2);
)";

// Throws when the file cannot be opened or is not written in full; a WriteOnly open truncates an
// existing file.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error(("Cannot write " + path).toStdString());
}

// Sets no password: the connection opens the local file path as SYSDBA.
db::ConnectionParams ownerParams(const QString& path)
{
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

} // namespace

ExportWorkspace::ExportWorkspace()
    : ExportWorkspace(Options{})
{
}

ExportWorkspace::ExportWorkspace(const Options& options)
    : options_(options)
{
    if (!dir_.isValid())
        throw std::runtime_error("Cannot create a temporary folder");
    QDir().mkpath(yearFolder());
    QDir().mkpath(tabdefFolder());
    QDir().mkpath(outputFolder());

    // The schema script comes first, then the extra scripts in the order given.
    QStringList scripts{TestDatabase::fixturePath(options_.schema)};
    for (const QString& extra : options_.extraScripts)
        scripts << TestDatabase::fixturePath(extra);
    {
        // Built in its own folder, then placed where VORA.INI says the year's file is.
        TestDatabase database(scripts);
        // The inner block ends the TestDatabase's lifetime right after its file is copied. The
        // copy fails, and the constructor throws, if the destination already exists.
        if (!QFile::copy(database.path(), databasePath()))
            throw std::runtime_error("Cannot copy the test database");
    }
    // Seeds the copied file, not the one TestDatabase built.
    if (options_.seed)
        executeScript(QString::fromUtf8(kSeed));
    if (options_.pcasp) {
        // Built with the WIN1252 character set, unlike the main database.
        TestDatabase pcasp({TestDatabase::fixturePath(QStringLiteral("pcasp_schema.sql"))}, QStringLiteral("WIN1252"));
        if (!QFile::copy(pcasp.path(), tabdefFolder() + QStringLiteral("TCE_PCASP.FDB")))
            throw std::runtime_error("Cannot copy the PCASP test database");
    }
    const QDir tabdef(TestDatabase::fixturePath(QStringLiteral("tabdef")));
    // Only *.XML files are taken; with parameterTable false the subelement table is skipped. Copy
    // failures here are ignored.
    for (const QString& name : tabdef.entryList({QStringLiteral("*.XML")}, QDir::Files))
        if (options_.parameterTable || name != QLatin1String("TCEPB_SUBELEMDESP_2013.XML"))
            QFile::copy(tabdef.filePath(name), tabdefFolder() + name);

    // Year "2016" and root "/tmp/x/" give Ano=2016 and Caminho_Base_Dados=/tmp/x/; the two-string
    // arg fills %1 and %2 in one pass.
    writeFile(iniPath(), QStringLiteral("[VORA]\r\nAno=%1\r\nServidor=\r\nCaminho_Base_Dados=%2\r\n")
                             .arg(options_.year, root())
                             .toUtf8());
    // Must come after the INI is written, since the Tdm is built from VoraIni::read of that file.
    dm_ = std::make_unique<Tdm>(VoraIni::read(iniPath()), QLatin1Char('/'));
}

ExportWorkspace::~ExportWorkspace()
{
    // Releases the data module in the destructor body, before any member is destroyed.
    dm_.reset();
}

QString ExportWorkspace::root() const
{
    return dir_.path() + QStringLiteral("/");
}

QString ExportWorkspace::iniPath() const
{
    return root() + QStringLiteral("VORA.INI");
}

QString ExportWorkspace::yearFolder() const
{
    // Year "2016" gives <root>/ARQ2016/.
    return root() + QStringLiteral("ARQ") + options_.year + QStringLiteral("/");
}

QString ExportWorkspace::tabdefFolder() const
{
    return root() + QStringLiteral("TABDEF/");
}

QString ExportWorkspace::outputFolder() const
{
    return root() + QStringLiteral("SAIDA/");
}

QString ExportWorkspace::databasePath() const
{
    return yearFolder() + QStringLiteral("VORA") + options_.year + QStringLiteral(".FDB");
}

QString ExportWorkspace::parametersPath() const
{
    return yearFolder() + QStringLiteral("TCEPBPARAM.INI");
}

void ExportWorkspace::execute(const QString& sql, const QVariantList& params)
{
    // Each call opens and closes its own connection, so nothing stays open between statements.
    db::Connection connection;
    connection.open(ownerParams(databasePath()));
    db::Transaction tr(connection);
    tr.execute(sql, params);
    tr.commit();
}

void ExportWorkspace::verificationNeverEnds()
{
    // Replaces CONCILIA with a body whose WHILE (1 = 1) loop yields a row on each SUSPEND, so a
    // caller fetching its rows never reaches the end.
    execute(QStringLiteral(
        "ALTER PROCEDURE CONCILIA (DATA DM_DATA) RETURNS (CONTA VARCHAR(12), GRUPO SMALLINT, NOME VARCHAR(150), "
        "DTLAN DM_DATA, CHEQN VARCHAR(15), CREDI DM_VALOR, DEBIT DM_VALOR, SALDO DM_VALOR) AS "
        "DECLARE VARIABLE I INTEGER = 0; BEGIN WHILE (1 = 1) DO I = 1 - I; SUSPEND; END"));
}

void ExportWorkspace::executeScript(const QString& script)
{
    db::Connection connection;
    connection.open(ownerParams(databasePath()));
    db::Transaction tr(connection);
    tr.executeScript(script);
    tr.commit();
}

db::Value ExportWorkspace::queryValue(const QString& sql, const QVariantList& params)
{
    db::Connection connection;
    connection.open(ownerParams(databasePath()));
    // Read-only transaction; with no row the result is a default-constructed Value.
    db::Transaction tr(connection, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(sql, params);
    db::Value value = rs.next() ? rs.value(0) : db::Value();
    tr.commit();
    return value;
}

void ExportWorkspace::writeTabdef(const QString& fileName, const QByteArray& content)
{
    writeFile(tabdefFolder() + fileName, content);
}

ExportSettings ExportWorkspace::settings(int mes, const QSet<int>& itens) const
{
    // Entity "1" and unit "2010" match the seed; both the output and log paths are the output
    // folder.
    ExportSettings s;
    s.mes = mes;
    s.empresa = QStringLiteral("1");
    s.unidade = QStringLiteral("2010");
    s.caminho = outputFolder();
    s.itens = itens;
    s.pastaLog = outputFolder();
    return s;
}

std::unique_ptr<ExportRun> ExportWorkspace::preparedRun(ExportObserver& observer, int mes, const QSet<int>& itens,
                                                        bool consolidado)
{
    auto run = std::make_unique<ExportRun>(dm(), observer);
    ExportSettings s = settings(mes, itens);
    // consolidado is set here because settings() has no parameter for it.
    s.consolidado = consolidado;
    run->setSettings(s);
    run->prepare();
    return run;
}

QString ExportWorkspace::runGenerator(ExportObserver& observer, int mes, void (ExportRun::*generator)(),
                                      bool consolidado)
{
    // An empty item set is passed; only the generator given is called.
    std::unique_ptr<ExportRun> run = preparedRun(observer, mes, {}, consolidado);
    ((*run).*generator)();
    // Ends the reading transaction before the prefix is read back from the run's values.
    run->endReading();
    return run->valores().PREFIXO();
}

QStringList ExportWorkspace::outputFiles() const
{
    return QDir(outputFolder()).entryList(QDir::Files, QDir::Name);
}

QStringList ExportWorkspace::readLines(const QString& fileName) const
{
    QFile file(outputFolder() + fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Cannot read " + file.fileName()).toStdString());
    // "A\r\nB\r\n" splits into ["A", "B", ""], and the trailing empty element is dropped to give
    // ["A", "B"]; only one empty element is removed.
    QStringList lines = Windows1252::decode(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void RecordingObserver::fileStatusAdded(const FileStatus& s)
{
    added << s;
}

void RecordingObserver::fileStatusChanged(const FileStatus& s)
{
    changed << s;
    // Cancels exactly when the count reaches cancelAfterFiles; with the default 0 it never fires,
    // since the list holds at least one entry here.
    if (cancelRun != nullptr && changed.size() == cancelAfterFiles)
        cancelRun->cancel();
}

void RecordingObserver::verificationFailed(const QStringList& report)
{
    verification = report;
    calls << QStringLiteral("verificationFailed");
}

// Prints a row's fields in braces so assertion failures show them readably.
void PrintTo(const ErrorLogRow& row, std::ostream* os)
{
    *os << "{" << row.seq << ", " << row.status.toStdString() << ", " << row.tipo.toStdString() << ", ID \""
        << row.id.toStdString() << "\", " << row.erro.toStdString() << ", " << row.solucao.toStdString() << "}";
}
