#pragma once

#include "TestDatabase.h"
#include "core/config/VoraIni.h"
#include "core/db/ConnectionParams.h"
#include "core/db/Value.h"

#include <QString>
#include <QVariantList>

// A local-mode installation in a temporary folder: the VORA schema as
// <folder>/ARQ2016/VORA2016.FDB, reached through a VoraIni with "/" as the separator.
class VoraWorkspace {
public:
    // `rows` is SQL run as the owner before the database is put in place.
    explicit VoraWorkspace(const QString& rows = {});

    VoraIni ini() const;
    static QChar separator() { return QLatin1Char('/'); }
    QString folder() const { return db_.folder() + QLatin1Char('/'); }
    QString yearFolder() const { return folder() + QStringLiteral("ARQ2016/"); }
    db::ConnectionParams params() const;

    // One statement in its own committed transaction, with the program's login.
    void execute(const QString& sql, const QVariantList& params = {}) const;
    db::Value scalar(const QString& sql, const QVariantList& params = {}) const;

private:
    TestDatabase db_;
    QString databasePath_;
};
