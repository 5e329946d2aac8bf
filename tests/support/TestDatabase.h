#pragma once

#include "core/db/ConnectionParams.h"

namespace db {
class Connection;
class Transaction;
} // namespace db

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh database file in a temporary folder, built by the embedded engine from SQL
// scripts, removed with the object. The first database of given scripts and charset is
// created (Connection::create, then Transaction::executeScript) as a template kept in
// the system's temporary folder under a hash of its sources; later ones, in this process
// or another, are copies of it.
//
// The database is created by SYSDBA (embedded connections need no password) and the
// program logs in as UHRWFQS7 / "qlwz" with role "RoleName", like an installation.
// Embedded connections do check SQL privileges, so after the scripts every table, view,
// procedure, function, generator and exception gets granted to UHRWFQS7; scripts need
// not grant. The role does not exist in these databases: Firebird then ignores it
// (CURRENT_ROLE is NONE) instead of refusing the login, so it is not created.
//
// Scripts are isql-style (";" terminator, SET TERM, comments; no CREATE DATABASE or
// CONNECT), read as UTF-8, or Windows-1252 when not valid UTF-8.
class TestDatabase {
public:
    static constexpr const char* kUser = "UHRWFQS7";
    static constexpr const char* kPassword = "qlwz";
    static constexpr const char* kRole = "RoleName";

    // Throws db::DbError when a script fails.
    explicit TestDatabase(const QStringList& scriptPaths = {}, const QString& charset = QStringLiteral("NONE"));

    // data/<name>, or a file the build derives from it for the tests
    // (vora_schema_char.sql).
    static QString fixturePath(const QString& name);

    db::ConnectionParams params() const;        // the program's login
    db::ConnectionParams ownerParams() const;   // SYSDBA
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }   // for other files of the test

    // Runs more SQL as the owner, then grants the program's user again.
    void executeScript(const QString& script);

private:
    QString templateFor(const QStringList& scripts);
    void build(db::Connection& owner, const QStringList& scripts);
    static void grantAll(db::Transaction& tr);

    QTemporaryDir dir_;
    QString path_;
    QString charset_;
};
