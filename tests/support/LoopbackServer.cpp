/*
 * Runs a private Firebird server on a loopback port, rooted in a temporary folder built from the
 * installed engine. The constructor links the engine's plugins, libraries and messages, copies its
 * character-set module, and chooses a random SYSDBA password. It then writes firebird.conf with a
 * free port, creates the security database once through isql, and starts the server, trying up to
 * three ports. environment() points both isql and the server at that root. host, connectionString,
 * ownerParams and writeVoraIni give clients the address and credentials, and the destructor kills
 * the process.
 */
#include "LoopbackServer.h"

#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Fixed install paths; the constructor checks the server binary and fails early when it is absent.
const QString kServerBinary = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("isql-fb");
// How long a starting server may take to listen; a bound for a broken installation,
// not a timing of the test.
constexpr int kStartAttempts = 300;
// Together with kStartAttempts this bounds the wait for a listening server at 300 polls of 50 ms,
// about 15 seconds plus connect time.
constexpr int kStartPollMs = 50;

// Being noreturn lets callers such as installRoot end without a return after calling it.
[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        fail(QStringLiteral("Cannot write ") + path);
}

// A TCP port of the loopback address that nothing listens on now.
int freeLoopbackPort()
{
    // Binding to port 0 makes the kernel choose a free port, which getsockname then reads back.
    // The port is released on close, so the server may later find it taken.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        close(fd);
    // port stays 0 when socket, bind or getsockname fails.
    if (port == 0)
        fail(QStringLiteral("No free port on 127.0.0.1"));
    return port;
}

// The folder of the installed engine's plugins, character sets and messages
// (/usr/lib/<multiarch>/firebird/3.0 on Debian).
QString installRoot()
{
    const QDir lib(QStringLiteral("/usr/lib"));
    // Returns the first architecture folder, in entryList order, that has a Firebird 3.0 plugins
    // folder.
    for (const QString& arch : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString root = lib.filePath(arch + QStringLiteral("/firebird/3.0"));
        if (QFile::exists(root + QStringLiteral("/plugins")))
            return root;
    }
    fail(QStringLiteral("The Firebird 3.0 engine is missing: install firebird3.0-server-core (make deps)"));
}

bool accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // A successful connect means something is listening; a refused connection returns false.
    const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return ok;
}

} // namespace

LoopbackServer::LoopbackServer()
{
    if (!dir_.isValid())
        fail(QStringLiteral("Cannot create a temporary folder"));
    if (!QFile::exists(kServerBinary))
        fail(kServerBinary + QStringLiteral(" is missing: install firebird3.0-server (make deps)"));
    const QDir root(dir_.path());
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("tmp"));
    const QString installed = installRoot();
    // Symbolic links into the installed engine; failures are ignored here and would surface when
    // the server starts.
    for (const char* name : {"plugins", "lib", "UDF", "firebird.msg"})
        QFile::link(installed + u'/' + QLatin1String(name), root.filePath(QLatin1String(name)));
    // The engine takes character sets only from a module that really lies under its
    // root: a linked folder leaves WIN1252 (the PCASP database's) undefined.
    root.mkpath(QStringLiteral("intl"));
    for (const char* name : {"intl/libfbintl.so", "intl/fbintl.conf"})
        QFile::copy(installed + u'/' + QLatin1String(name), root.filePath(QLatin1String(name)));
    QFile::copy(installed + QStringLiteral("/plugins.conf"), root.filePath(QStringLiteral("plugins.conf")));
    // An empty databases.conf, so the installed aliases are not used.
    writeFile(root.filePath(QStringLiteral("databases.conf")), {});
    // A random 64-bit number in base 36, for example 35 gives "z", so at most 13 characters.
    password_ = QString::number(QRandomGenerator::global()->generate64(), 36);

    // Another program may take the port between the probe and the server's bind: the
    // server then ends at once and the next port is tried.
    for (int attempt = 0;; ++attempt) {
        // Each attempt probes a fresh port and rewrites firebird.conf with it.
        port_ = freeLoopbackPort();
        writeFile(root.filePath(QStringLiteral("firebird.conf")),
                  QStringLiteral("RemoteServicePort = %1\n"
                                 "RemoteBindAddress = 127.0.0.1\n"
                                 "SecurityDatabase = %2\n"
                                 "ServerMode = Super\n"
                                 "AuthServer = Srp\n"
                                 "UserManager = Srp\n")
                      .arg(port_)
                      .arg(root.filePath(QStringLiteral("security3.fdb")))
                      .toUtf8());
        // The security database path does not depend on the port, so it is created only on the
        // first attempt.
        if (attempt == 0)
            createSecurityDatabase();
        try {
            start();
            return;
        } catch (const std::runtime_error&) {
            // Attempts 0, 1 and 2 are made; the third failure is rethrown to the caller.
            if (attempt == 2)
                throw;
        }
    }
}

LoopbackServer::~LoopbackServer()
{
    kill();
}

QProcessEnvironment LoopbackServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // FIREBIRD makes this folder the engine's root. ISC_USER and ISC_PASSWORD are removed from the
    // inherited environment so that they do not reach isql or the server.
    env.insert(QStringLiteral("FIREBIRD"), dir_.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), dir_.filePath(QStringLiteral("tmp")));
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

void LoopbackServer::createSecurityDatabase()
{
    // isql's embedded engine, started with this server's configuration, creates the
    // file and its users; the test process's own engine keeps the system's.
    const QString path = dir_.filePath(QStringLiteral("security3.fdb"));
    // Creates SYSDBA with this server's random password and the test user with TestDatabase's
    // credentials.
    const QString script = QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\n"
                                          "CREATE USER SYSDBA PASSWORD '%2';\n"
                                          "CREATE USER %3 PASSWORD '%4';\n"
                                          "COMMIT;\n")
                               .arg(path, password_, QLatin1String(TestDatabase::kUser),
                                    QLatin1String(TestDatabase::kPassword));
    QProcess isql;
    isql.setProcessEnvironment(environment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(kIsql, {QStringLiteral("-q"), QStringLiteral("-b")});
    if (!isql.waitForStarted())
        fail(kIsql + QStringLiteral(" could not be started: install firebird3.0-utils (make deps)"));
    // The script goes through standard input; closing the write channel ends isql's input so it
    // can finish.
    isql.write(script.toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    // The security file's existence is checked as well as the exit code.
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0 || !QFile::exists(path))
        fail(QStringLiteral("Cannot create the security database: ") + QString::fromLocal8Bit(isql.readAll()));
}

void LoopbackServer::start()
{
    // Does nothing while the process is starting or running.
    if (isRunning())
        return;
    process_.setProcessEnvironment(environment());
    process_.setWorkingDirectory(dir_.path());
    // Both output channels append to the same server.log that log() reads.
    process_.setStandardOutputFile(dir_.filePath(QStringLiteral("server.log")), QIODevice::Append);
    process_.setStandardErrorFile(dir_.filePath(QStringLiteral("server.log")), QIODevice::Append);
    process_.start(kServerBinary, {});
    if (!process_.waitForStarted())
        fail(QStringLiteral("Cannot start ") + kServerBinary);
    // Each round checks for a listener, then waits up to 50 ms for the process to exit. An early
    // exit, such as a port already taken, throws with the log, and the constructor catches that to
    // try another port.
    for (int i = 0; i < kStartAttempts; ++i) {
        if (accepts(port_))
            return;
        if (process_.waitForFinished(kStartPollMs))
            fail(QStringLiteral("The Firebird server ended while starting:\n") + log());
    }
    // Kills the process before failing so no server is left running after a timeout.
    kill();
    fail(QStringLiteral("The Firebird server did not listen on port %1:\n").arg(port_) + log());
}

void LoopbackServer::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(-1);
}

bool LoopbackServer::isRunning() const
{
    return process_.state() != QProcess::NotRunning;
}

QString LoopbackServer::log() const
{
    QFile file(dir_.filePath(QStringLiteral("server.log")));
    // Concatenates server.log and the engine's firebird.log, each empty when it cannot be read.
    QString text = file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    QFile engineLog(dir_.filePath(QStringLiteral("firebird.log")));
    if (engineLog.open(QIODevice::ReadOnly))
        text += QString::fromLocal8Bit(engineLog.readAll());
    return text;
}

QString LoopbackServer::host() const
{
    return QStringLiteral("127.0.0.1/%1").arg(port_);
}

QString LoopbackServer::connectionString(const QString& path) const
{
    return host() + u':' + QFileInfo(path).absoluteFilePath();
}

db::ConnectionParams LoopbackServer::ownerParams(const QString& path) const
{
    db::ConnectionParams p;
    p.database = connectionString(path);
    p.user = QStringLiteral("SYSDBA");
    p.password = password_;
    return p;
}

void LoopbackServer::writeVoraIni(const QString& root, const QString& year, const QString& extraKeys) const
{
    // Adds a trailing "/" when missing; %3 fills both Caminho_Base_Dados and Diretorio_Servidor
    // with this folder.
    QString folder = QDir(root).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    QString ini = QStringLiteral("[VORA]\r\nAno=%1\r\nServidor=%2\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%3\r\n"
                                 "Diretorio_Servidor=%3\r\n")
                      .arg(year, host(), folder);
    // Extra keys are appended verbatim, followed by one CRLF.
    if (!extraKeys.isEmpty())
        ini += extraKeys + QStringLiteral("\r\n");
    writeFile(folder + QStringLiteral("VORA.INI"), ini.toUtf8());
}
