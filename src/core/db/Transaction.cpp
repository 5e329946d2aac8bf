/*
 * Wraps one Firebird transaction on a connection's session. The constructor registers a
 * transaction handle with the session and starts it. commit() and rollback() end it by clearing
 * the handle's tra pointer, and start() begins it again. execute, query and prepare build a
 * PreparedStatement from the same session and handle. executeScript splits a script into
 * statements, runs COMMIT and ROLLBACK itself, skips isql settings and commits after each DDL
 * statement. The destructor rolls back quietly and marks the handle ended.
 */
#include "Transaction.h"

#include "PreparedStatement.h"
#include "ScriptParser.h"
#include "Session.h"

#include <QRegularExpression>

namespace db {

using namespace Firebird;

// The session and handle are held through shared pointers and passed to every PreparedStatement
// built here, so statements reach the same transaction state.
struct Transaction::Impl {
    Connection* connection = nullptr;
    std::shared_ptr<Session> session;
    std::shared_ptr<Session::TxHandle> tx;

    std::shared_ptr<PreparedStatement> prepare(const QString& sql)
    {
        return std::make_shared<PreparedStatement>(session, tx, sql);
    }
};

namespace {

// isql's own session settings, which mean nothing to the server.
bool isIsqlSetting(const QString& simplifiedUpper)
{
    // The input is already simplified and upper-cased, so single spaces match. "SET SQL DIALECT 3"
    // is skipped, while "SET GENERATOR G TO 5" matches nothing here and goes to the server.
    static const QRegularExpression setting(QStringLiteral(
        R"(^SET (SQL DIALECT|NAMES|AUTODDL|AUTO|ECHO|LIST|STATS|BAIL|WARNINGS|HEADING|COUNT|PLAN|PLANONLY|TIME|BLOB|BLOBDISPLAY|ROWCOUNT|SQLDA_DISPLAY|WIDTH|WNG|NOREFRESH)\b)"));
    return setting.match(simplifiedUpper).hasMatch();
}

} // namespace

Transaction::Transaction(Connection& connection, Mode mode) : impl_(std::make_unique<Impl>())
{
    impl_->connection = &connection;
    impl_->session = connection.impl()->session;
    // Throws before anything is registered, so no handle exists for a closed connection.
    if (!impl_->session || !impl_->session->isOpen())
        throw DbError(QStringLiteral("Database connection is not open"));
    impl_->tx = impl_->session->registerTransaction(mode == Mode::ReadOnly);
    impl_->session->start(*impl_->tx);
}

Transaction::~Transaction()
{
    // The handle is shared with statements built from this transaction, so it is flagged ended as
    // well as rolled back.
    Session::rollbackQuietly(*impl_->tx);
    impl_->tx->ended = true;
}

void Transaction::start()
{
    impl_->session->start(*impl_->tx);
}

void Transaction::commit()
{
    Session::TxHandle& tx = *impl_->tx;
    // A null tra means the transaction is not active, so this call does nothing.
    if (!tx.tra)
        return;
    // On failure the transaction stays running, for the caller to roll back.
    FbClient::call([&] { tx.tra->commit(impl_->session->status()); });
    // Clearing tra makes isActive() false; the next start() begins a new transaction.
    tx.tra = nullptr;
}

void Transaction::rollback()
{
    Session::TxHandle& tx = *impl_->tx;
    if (!tx.tra)
        return;
    FbClient::call([&] { tx.tra->rollback(impl_->session->status()); });
    tx.tra = nullptr;
}

bool Transaction::isActive() const
{
    return impl_->tx->tra != nullptr;
}

Connection& Transaction::connection() const
{
    return *impl_->connection;
}

int Transaction::execute(const QString& sql, const QVariantList& params)
{
    return impl_->prepare(sql)->execute(params);
}

ResultSet Transaction::query(const QString& sql, const QVariantList& params)
{
    return impl_->prepare(sql)->query(params);
}

std::unique_ptr<Statement> Transaction::prepare(const QString& sql)
{
    auto impl = std::make_unique<Statement::Impl>();
    impl->prepared = impl_->prepare(sql);
    return std::make_unique<Statement>(std::move(impl));
}

qint64 Transaction::generatorValue(const QString& generator, qint64 step)
{
    // A generator name cannot be a parameter, so only a plain identifier gets into the text.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_$]+$"));
    if (!identifier.match(generator).hasMatch())
        throw DbError(QStringLiteral("Invalid generator name '%1'").arg(generator));
    // For example, generatorValue("G_ID") runs "SELECT GEN_ID(G_ID, 1) FROM RDB$DATABASE".
    ResultSet rs = query(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step));
    if (!rs.next())
        throw DbError(QStringLiteral("Generator %1 returned no value").arg(generator));
    return rs.value(0).asInt();
}

void Transaction::executeScript(const QString& script)
{
    for (const QString& sql : ScriptParser::split(script)) {
        // simplified() collapses whitespace, so "commit\n  work;" compares as "COMMIT WORK".
        const QString command = sql.simplified().toUpper();
        if (command == u"COMMIT" || command == u"COMMIT WORK") {
            // A new transaction starts at once, so the rest of the script has one to run in.
            commit();
            start();
            continue;
        }
        if (command == u"ROLLBACK" || command == u"ROLLBACK WORK") {
            rollback();
            start();
            continue;
        }
        if (isIsqlSetting(command))
            continue;
        try {
            auto statement = impl_->prepare(sql);
            statement->execute({});
            // Later statements of the script use what this one defines, and metadata
            // changes take effect at commit.
            if (statement->isDdl()) {
                commit();
                start();
            }
        } catch (const DbError& e) {
            // Rethrown with the first 300 characters of the statement and the original server
            // codes.
            throw DbError(e.message() + QStringLiteral("\nStatement: ") + sql.left(300), e.iscCodes(), e.sqlCode());
        }
    }
}

} // namespace db
