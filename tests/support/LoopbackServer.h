#pragma once

#include "core/db/ConnectionParams.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of the test's own (the Debian binary /usr/sbin/firebird) listening
// on 127.0.0.1 only, at a free port. Everything it uses lies in a temporary folder:
//
//   <root>/firebird.conf      port, loopback address, the security database below
//   <root>/security3.fdb      SYSDBA with a password made for this server, and the
//                             program's login UHRWFQS7 / "qlwz" of an installation
//   <root>/lock, <root>/tmp   FIREBIRD_LOCK and FIREBIRD_TMP
//   <root>/server.log         what the server prints
//
// plus links to the installed plugins and messages and a copy of the character-set
// module. The machine's own server (service firebird3.0) and its configuration are
// never used; nor are the embedded engine's files of the test process. The server is
// killed with the object.
//
// A database file may be open in one engine at a time: while the server has it, reach
// it through connectionString() only.
class LoopbackServer {
public:
    // Starts the server. Throws std::runtime_error with the server's log when it
    // cannot be started.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Ends the server at once (SIGKILL), as a crash or a pulled cable would, and
    // waits until it is gone.
    void kill();
    // Starts it again on the same port, with the same configuration.
    void start();
    bool isRunning() const;

    int port() const { return port_; }
    // "127.0.0.1/<port>": the Servidor of a VORA.INI in server mode.
    QString host() const;
    // host():path, for a database file of this machine.
    QString connectionString(const QString& path) const;
    QString sysdbaPassword() const { return password_; }
    db::ConnectionParams ownerParams(const QString& path) const;   // SYSDBA

    // Rewrites <root>/VORA.INI of a workspace so that the program reaches its year
    // database and TABDEF through this server (SO_Servidor LINUX, the same folder as
    // the server's and the workstation's root). `extraKeys` are more lines of section
    // VORA ("Senha_Banco=..." for instance).
    void writeVoraIni(const QString& root, const QString& year, const QString& extraKeys = {}) const;

private:
    void createSecurityDatabase();
    QProcessEnvironment environment() const;
    QString log() const;

    QTemporaryDir dir_;
    QString password_;
    int port_ = 0;
    QProcess process_;
};
