/*
 * Wraps one Firebird attachment, tracking the transactions opened on it through weak handles.
 * Transactions are started on demand with fixed options. Closing rolls back those whose handles
 * still live, then detaches. The charset given at construction chooses the text codec and the
 * charset id.
 */
#include "Session.h"

#include <algorithm>

namespace db {

using namespace Firebird;

namespace {

unsigned charsetIdOf(const QString& charset)
{
    // Ids of the character sets a connection of this program may use; a text parameter
    // sent to a non-text column is declared in the connection's charset.
    static const struct {
        const char16_t* name;
        unsigned id;
    } known[] = {
        {u"NONE", 0}, {u"OCTETS", 1}, {u"ASCII", 2}, {u"UNICODE_FSS", 3}, {u"UTF8", 4},
        {u"ISO8859_1", 21}, {u"WIN1252", 53},
    };
    // Names are compared trimmed and upper-cased; a name outside the table maps to 0, the id of
    // NONE.
    const QString c = charset.trimmed().toUpper();
    for (const auto& k : known) {
        if (c == k.name)
            return k.id;
    }
    return 0;
}

} // namespace

Session::Session(IAttachment* attachment, const QString& charset)
    : attachment_(attachment),
      codec_(TextCodec::kindForCharset(charset)),
      charsetId_(charsetIdOf(charset))
{
}

Session::~Session()
{
    close();
}

IAttachment* Session::attachment() const
{
    if (!attachment_)
        throw DbError(QStringLiteral("Database connection is not open"));
    return attachment_;
}

std::shared_ptr<Session::TxHandle> Session::registerTransaction(bool readOnly)
{
    // Handles whose transactions are gone are pruned first, so the list does not grow with every
    // transaction ever opened.
    transactions_.erase(std::remove_if(transactions_.begin(), transactions_.end(),
                                       [](const std::weak_ptr<TxHandle>& w) { return w.expired(); }),
                        transactions_.end());
    auto handle = std::make_shared<TxHandle>();
    handle->readOnly = readOnly;
    transactions_.push_back(handle);
    return handle;
}

ITransaction* Session::start(TxHandle& tx)
{
    // A running transaction is returned as is; an ended handle is refused, so it is never
    // restarted.
    if (tx.tra)
        return tx.tra;
    if (tx.ended)
        throw DbError(QStringLiteral("The transaction of this statement has ended"));
    IAttachment* att = attachment();
    ThrowStatusWrapper* st = status();
    try {
        IXpbBuilder* tpb = FbClient::util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        try {
            tpb->insertTag(st, tx.readOnly ? isc_tpb_read : isc_tpb_write);
            tpb->insertTag(st, isc_tpb_read_committed);
            tpb->insertTag(st, isc_tpb_rec_version);
            tpb->insertTag(st, isc_tpb_wait);
            tx.tra = att->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
    } catch (const FbException& e) {
        throw FbClient::toDbError(e);
    }
    return tx.tra;
}

void Session::rollbackQuietly(TxHandle& tx) noexcept
{
    if (!tx.tra)
        return;
    CheckStatusWrapper st(FbClient::master()->getStatus());
    tx.tra->rollback(&st);
    // A successful rollback releases the interface; after a failure it is still ours.
    if (st.getState() & IStatus::STATE_ERRORS)
        tx.tra->release();
    st.dispose();
    tx.tra = nullptr;
}

void Session::close() noexcept
{
    if (!attachment_)
        return;
    // Live transactions are rolled back before the detach, and rollbackQuietly clears their tra,
    // so later statements see no running transaction.
    for (const auto& w : transactions_) {
        if (auto tx = w.lock())
            rollbackQuietly(*tx);
    }
    transactions_.clear();
    CheckStatusWrapper st(FbClient::master()->getStatus());
    attachment_->detach(&st);
    // A failed detach leaves the interface held here, so it is released instead.
    if (st.getState() & IStatus::STATE_ERRORS)
        attachment_->release();
    st.dispose();
    attachment_ = nullptr;
}

} // namespace db
