/*
 * Opens or creates one Firebird attachment through the OO API and keeps it as a shared Session in
 * the Impl, together with the parameters that produced it. open and create first close any current
 * session. They then build a parameter block with the Dpb helper and call the provider, and any
 * FbException raised on the way is rethrown as a DbError. The session and params are stored only
 * after the attach or create call has returned. Cancel requests go through a helper with a status
 * object of its own, so they can be sent from another thread while the attachment is in use.
 */
#include "Connection.h"

#include "Session.h"

#include <QFile>

namespace db {

using namespace Firebird;

namespace {

// The parameter block of an attachment. The password goes into the block only; it is
// never part of any text this layer produces.
class Dpb {
public:
    // User, password and role are encoded with the connection's text codec and sent only when not
    // empty. The charset and dialect are always sent, and an empty charset becomes NONE. Any
    // builder failure throws through the ThrowStatusWrapper.
    Dpb(ThrowStatusWrapper* st, const ConnectionParams& p, const TextCodec& codec) : st_(st)
    {
        // The builder starts with no initial buffer. It must be disposed, and the destructor does
        // that.
        builder_ = FbClient::util()->getXpbBuilder(st_, IXpbBuilder::DPB, nullptr, 0);
        if (!p.user.isEmpty())
            builder_->insertString(st_, isc_dpb_user_name, codec.encode(p.user).constData());
        if (!p.password.isEmpty())
            builder_->insertString(st_, isc_dpb_password, codec.encode(p.password).constData());
        if (!p.role.isEmpty())
            builder_->insertString(st_, isc_dpb_sql_role_name, codec.encode(p.role).constData());
        const QString charset = p.charset.isEmpty() ? QStringLiteral("NONE") : p.charset;
        // The charset name goes in as Latin-1 bytes, not through the codec used for user, password
        // and role.
        builder_->insertString(st_, isc_dpb_lc_ctype, charset.toLatin1().constData());
        builder_->insertInt(st_, isc_dpb_sql_dialect, p.dialect);
        // Only a positive count is sent, so 0 or a negative value leaves the cache size to the
        // engine.
        if (p.pageBuffers > 0)
            builder_->insertInt(st_, isc_dpb_num_buffers, p.pageBuffers);
    }
    ~Dpb() { builder_->dispose(); }
    // Copies are deleted because two copies would both dispose the same builder.
    Dpb(const Dpb&) = delete;
    Dpb& operator=(const Dpb&) = delete;

    // Exposes the builder so that create() can append its creation items after the ones the
    // constructor puts in.
    IXpbBuilder* operator->() const { return builder_; }
    // length() and buffer() read the finished block, so they are called only after every
    // insertion.
    unsigned length() const { return builder_->getBufferLength(st_); }
    const unsigned char* buffer() const { return builder_->getBuffer(st_); }

private:
    ThrowStatusWrapper* st_;
    IXpbBuilder* builder_;
};

// Does nothing without an open session. Any error from cancelOperation stays in the local status
// and is dropped, which keeps the function within its noexcept promise.
void cancelAttachment(const std::shared_ptr<Session>& session, int option) noexcept
{
    if (!session || !session->isOpen())
        return;
    // A status of its own: the session's belongs to the thread using the attachment.
    CheckStatusWrapper st(FbClient::master()->getStatus());
    session->attachment()->cancelOperation(&st, option);
    st.dispose();
}

QByteArray databaseName(const ConnectionParams& p)
{
    // A local path is a file name of this machine; "host:path" carries the server's own
    // path, which only needs to survive the trip as bytes.
    return QFile::encodeName(p.database);
}

} // namespace

Connection::Connection() : impl_(std::make_unique<Impl>()) {}

Connection::~Connection()
{
    close();
}

void Connection::open(const ConnectionParams& params)
{
    // Closing first means a failed open leaves the connection closed, not still attached to the
    // previous database.
    close();
    FbClient::Status status;
    const TextCodec codec(TextCodec::kindForCharset(params.charset));
    try {
        Dpb dpb(status.get(), params, codec);
        IAttachment* att = FbClient::provider()->attachDatabase(status.get(), databaseName(params).constData(),
                                                                dpb.length(), dpb.buffer());
        // The new session replaces impl_->session only after attachDatabase has succeeded, so
        // after an exception no session is stored.
        impl_->session = std::make_shared<Session>(att, params.charset);
        impl_->params = params;
    } catch (const FbException& e) {
        // Callers see only DbError; the Firebird exception does not leave this layer.
        throw FbClient::toDbError(e);
    }
}

void Connection::create(const ConnectionParams& params, int pageSize, bool forcedWrites)
{
    close();
    FbClient::Status status;
    const TextCodec codec(TextCodec::kindForCharset(params.charset));
    try {
        Dpb dpb(status.get(), params, codec);
        // The page size, default charset, dialect and forced-writes flag apply only when a
        // database is created. With the defaults the block carries a page size of 8192 and forced
        // writes 1; passing forcedWrites false sends 0.
        dpb->insertInt(status.get(), isc_dpb_page_size, pageSize);
        const QString charset = params.charset.isEmpty() ? QStringLiteral("NONE") : params.charset;
        dpb->insertString(status.get(), isc_dpb_set_db_charset, charset.toLatin1().constData());
        dpb->insertInt(status.get(), isc_dpb_set_db_sql_dialect, params.dialect);
        dpb->insertInt(status.get(), isc_dpb_force_write, forcedWrites ? 1 : 0);
        IAttachment* att = FbClient::provider()->createDatabase(status.get(), databaseName(params).constData(),
                                                                dpb.length(), dpb.buffer());
        impl_->session = std::make_shared<Session>(att, params.charset);
        impl_->params = params;
    } catch (const FbException& e) {
        throw FbClient::toDbError(e);
    }
}

void Connection::close()
{
    // On a connection without a session, close does nothing, so the destructor and repeated calls
    // are fine.
    if (impl_->session) {
        impl_->session->close();
        impl_->session.reset();
    }
}

bool Connection::isOpen() const
{
    // Reports false both when there is no session and when the session itself reports that it is
    // closed.
    return impl_->session && impl_->session->isOpen();
}

const ConnectionParams& Connection::params() const
{
    return impl_->params;
}

void Connection::cancelOperation() noexcept
{
    cancelAttachment(impl_->session, fb_cancel_raise);
}

void Connection::clearCancel() noexcept
{
    // Disabling drops a request not yet delivered; enabling makes the next one count.
    cancelAttachment(impl_->session, fb_cancel_disable);
    cancelAttachment(impl_->session, fb_cancel_enable);
}

} // namespace db
