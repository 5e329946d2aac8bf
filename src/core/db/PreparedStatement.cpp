/*
 * Prepares one SQL text on a session, then binds parameters into an input message and runs it
 * either as a single execution or as a cursor. The constructor stores the server's described input
 * slots in original_ and the output layout. bind picks a wanted slot type for each value from its
 * QVariant type, calls layOut only when that differs from slots_, then fills inBuffer_ at the slot
 * offsets. execute and query both close the cursor left by the previous run before binding;
 * openCursor_ tracks it and ResultSet::Impl reports its closing through cursorClosed.
 */
#include "PreparedStatement.h"

#include "FbDate.h"
#include "ResultSetImpl.h"
#include "SqlTrace.h"

#include <QElapsedTimer>

#include <cstring>

namespace db {

using namespace Firebird;

namespace {

// Any text parameter whose byte count exceeds this limit is refused in bind, unless the parameter
// is a BLOB.
constexpr unsigned kMaxVarying = 32765;

// Parameters described as CHAR or VARCHAR keep their own length and charset when text is sent to
// them.
bool isText(unsigned type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

// Invalid dates and times are sent as NULL, as an empty date editor would save.
bool isNullValue(const QVariant& v)
{
    // A null QVariant counts as NULL first; for date and time types an invalid value counts as
    // NULL too.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

// memcpy writes the value at any buffer offset without alignment or aliasing assumptions about the
// pointer.
template <typename T>
void put(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

} // namespace

// Prepares with SQL dialect 3 and prefetched metadata, then copies each input parameter's
// described type, length, scale, subtype and charset into original_. slots_ starts equal to it,
// and input_ stays null until a bind with at least one parameter lays out a message.
PreparedStatement::PreparedStatement(std::shared_ptr<Session> session, std::shared_ptr<Session::TxHandle> tx,
                                     const QString& sql)
    : session_(std::move(session)), tx_(std::move(tx)), sql_(sql)
{
    QElapsedTimer timer;
    const bool traced = SqlTrace::active();
    if (traced)
        timer.start();
    ThrowStatusWrapper* st = session_->status();
    // The SQL text goes to the server in the session's connection encoding, as text parameters do
    // in bind.
    const QByteArray text = session_->codec().encode(sql);
    FbClient::call([&] {
        IAttachment* att = session_->attachment();
        ITransaction* tra = transaction();
        stmt_ = att->prepare(st, tra, static_cast<unsigned>(text.size()), text.constData(), 3,
                             IStatement::PREPARE_PREFETCH_METADATA);
        type_ = stmt_->getType(st);
        flags_ = stmt_->getFlags(st);

        described_ = stmt_->getInputMetadata(st);
        const unsigned n = described_->getCount(st);
        original_.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Slot& s = original_[i];
            // The low bit only marks a nullable slot; layOut sets it again on every slot, so any
            // parameter may carry NULL.
            s.type = described_->getType(st, i) & ~1u;
            s.length = described_->getLength(st, i);
            s.scale = described_->getScale(st, i);
            s.subType = described_->getSubType(st, i);
            s.charset = described_->getCharSet(st, i);
        }
        slots_ = original_;
        // texts_ keeps each parameter's encoded bytes from the type pass, so the fill pass can
        // copy or blob them.
        texts_.resize(n);

        output_ = stmt_->getOutputMetadata(st);
        // One shared column layout serves every ResultSet this statement opens.
        layout_ = std::make_shared<const ColumnLayout>(output_, st);
    });
    if (traced)
        prepareNs_ = timer.nsecsElapsed();
}

// Frees the statement under a throwaway status; if free reports an error the reference is released
// instead. The three metadata objects are released when set.
PreparedStatement::~PreparedStatement()
{
    CheckStatusWrapper st(FbClient::master()->getStatus());
    if (stmt_) {
        stmt_->free(&st);
        if (st.getState() & IStatus::STATE_ERRORS)
            stmt_->release();
    }
    for (IMessageMetadata* m : {described_, input_, output_}) {
        if (m)
            m->release();
    }
    st.dispose();
}

bool PreparedStatement::isDdl() const
{
    // Both DDL and SET GENERATOR statements count as DDL.
    return type_ == isc_info_sql_stmt_ddl || type_ == isc_info_sql_stmt_set_generator;
}

ITransaction* PreparedStatement::transaction()
{
    // A transaction that was committed or rolled back starts again on first use.
    return session_->start(*tx_);
}

// Only the cursor still registered is forgotten, so an older cursor closing late does not clear a
// newer one.
void PreparedStatement::cursorClosed(const ResultSet::Impl* cursor)
{
    if (openCursor_ == cursor)
        openCursor_ = nullptr;
}

void PreparedStatement::closeOpenCursor()
{
    // Firebird refuses to open a cursor twice; a new run of the statement ends the rows
    // of the previous one, which the caller has not necessarily destroyed yet.
    if (openCursor_)
        const_cast<ResultSet::Impl*>(openCursor_)->close();
    openCursor_ = nullptr;
}

// Throws when the value count differs from the described parameter count; with no parameters
// nothing is laid out and input_ stays null.
void PreparedStatement::bind(const QVariantList& params)
{
    const size_t n = original_.size();
    if (static_cast<size_t>(params.size()) != n) {
        throw DbError(QStringLiteral("The statement has %1 parameter(s) but %2 were given")
                          .arg(n)
                          .arg(params.size()));
    }
    if (n == 0)
        return;

    // Decide the type each value is sent as; NULL keeps whatever the slot has.
    wanted_ = slots_;
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = params[static_cast<qsizetype>(i)];
        const Slot& o = original_[i];
        Slot& w = wanted_[i];
        // Fixed-size types drop the described scale, subtype and charset: the value travels in its
        // own type and the server converts it.
        auto fixed = [&w](unsigned type, unsigned length) {
            w.type = type;
            w.length = length;
            w.scale = 0;
            w.subType = 0;
            w.charset = 0;
        };
        if (isNullValue(v))
            continue;
        switch (v.typeId()) {
        case QMetaType::Bool:
            // BOOLEAN columns take a boolean; flags kept in SMALLINT or CHAR columns take 1/0.
            fixed(o.type == SQL_BOOLEAN ? SQL_BOOLEAN : SQL_INT64, o.type == SQL_BOOLEAN ? 1 : 8);
            continue;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::SChar:
        case QMetaType::UChar:
            // Every integer QVariant type is sent as an 8-byte SQL_INT64.
            fixed(SQL_INT64, 8);
            continue;
        case QMetaType::Double:
        case QMetaType::Float:
            fixed(SQL_DOUBLE, 8);
            continue;
        case QMetaType::QDate:
            fixed(SQL_TYPE_DATE, 4);
            continue;
        case QMetaType::QTime:
            fixed(SQL_TYPE_TIME, 4);
            continue;
        case QMetaType::QDateTime:
            fixed(SQL_TIMESTAMP, 8);
            continue;
        case QMetaType::QByteArray:
            // Byte arrays are sent as they are, without the connection encoding.
            texts_[i] = v.toByteArray();
            break;
        default:
            // Any other value that converts to text, QString included, is encoded in the
            // connection charset; other types throw with the 1-based parameter number.
            if (!v.canConvert<QString>())
                throw DbError(QStringLiteral("Parameter %1 has an unsupported type (%2)").arg(i + 1).arg(QLatin1String(v.typeName())));
            texts_[i] = session_->codec().encode(v.toString());
            break;
        }

        // Text.
        if (o.type == SQL_BLOB) {
            // A BLOB parameter keeps its described subtype and charset, and its 8-byte slot
            // receives the id that writeBlob creates in the fill pass.
            w.type = SQL_BLOB;
            w.length = 8;
            w.scale = 0;
            w.subType = o.subType;
            w.charset = o.charset;
            continue;
        }
        // An empty text still counts one byte, so a slot is never laid out zero long.
        const unsigned need = static_cast<unsigned>(qMax<qsizetype>(1, texts_[i].size()));
        if (need > kMaxVarying)
            throw DbError(QStringLiteral("Parameter %1 is too long (%2 bytes)").arg(i + 1).arg(need));
        // A CHAR or VARCHAR parameter keeps its column charset; a number or date parameter given
        // as text uses the session's charset.
        const unsigned charset = isText(o.type) ? o.charset : session_->charsetId();
        // Grow rather than fit, so that a run of values of varying length settles on one layout.
        unsigned capacity = (w.type == SQL_VARYING && w.charset == charset) ? w.length : 0;
        // The described length is the floor. For a parameter described as 10-byte CHAR, 'AB' is
        // laid out as VARCHAR(10); a later 12-byte value grows it to 12, and 5-byte values after
        // that keep 12.
        if (isText(o.type))
            capacity = qMax(capacity, o.length);
        w.type = SQL_VARYING;
        w.length = qMax(capacity, need);
        w.scale = 0;
        w.subType = 0;
        w.charset = charset;
    }

    // A new layout is built only when no message exists yet or some slot differs in type, length,
    // scale, subtype or charset; offsets are not compared because wanted_ inherits them from
    // slots_.
    bool same = input_ != nullptr;
    for (size_t i = 0; same && i < n; ++i)
        same = wanted_[i].sameLayout(slots_[i]);
    if (!same)
        layOut();

    // Each slot gets its NULL indicator (-1 or 0) at nullOffset, then its value at offset in the
    // type bind chose.
    unsigned char* buf = inBuffer_.data();
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = params[static_cast<qsizetype>(i)];
        const Slot& s = slots_[i];
        unsigned char* p = buf + s.offset;
        const bool null = isNullValue(v);
        put<ISC_SHORT>(buf + s.nullOffset, null ? -1 : 0);
        if (null)
            continue;
        switch (s.type) {
        case SQL_VARYING: {
            const QByteArray& t = texts_[i];
            // VARCHAR data is a 2-byte length followed by the bytes; the slot was laid out at
            // least as long as the text.
            put<ISC_USHORT>(p, static_cast<ISC_USHORT>(t.size()));
            std::memcpy(p + sizeof(ISC_USHORT), t.constData(), static_cast<size_t>(t.size()));
            break;
        }
        case SQL_BLOB: {
            // The blob is created and written in this transaction first, then its id is stored in
            // the slot.
            ISC_QUAD id{};
            writeBlob(&id, texts_[i]);
            put(p, id);
            break;
        }
        case SQL_INT64:
            put<ISC_INT64>(p, v.toLongLong());
            break;
        case SQL_DOUBLE:
            put<double>(p, v.toDouble());
            break;
        case SQL_BOOLEAN:
            put<FB_BOOLEAN>(p, v.toBool() ? FB_TRUE : FB_FALSE);
            break;
        case SQL_TYPE_DATE:
            put(p, FbDate::toIscDate(v.toDate()));
            break;
        case SQL_TYPE_TIME:
            put(p, FbDate::toIscTime(v.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            put(p, ISC_TIMESTAMP{FbDate::toIscDate(dt.date()), FbDate::toIscTime(dt.time())});
            break;
        }
        // bind gives every non-NULL value one of the types above, so this case is not reached for
        // them.
        default:
            break;
        }
    }
}

// Builds a new input message from the server's description with each wanted type, the nullable bit
// set on every slot. It then takes each parameter's offset and null offset and sizes a zeroed
// inBuffer_. The builder is released on both paths, and input_ and slots_ change only after the
// new metadata exists, so a failure leaves the previous layout in place.
void PreparedStatement::layOut()
{
    ThrowStatusWrapper* st = session_->status();
    IMetadataBuilder* builder = described_->getBuilder(st);
    IMessageMetadata* meta = nullptr;
    try {
        for (unsigned i = 0; i < wanted_.size(); ++i) {
            const Slot& w = wanted_[i];
            builder->setType(st, i, w.type | 1);
            builder->setLength(st, i, w.length);
            builder->setScale(st, i, w.scale);
            builder->setSubType(st, i, w.subType);
            builder->setCharSet(st, i, w.charset);
        }
        meta = builder->getMetadata(st);
    } catch (...) {
        builder->release();
        throw;
    }
    builder->release();
    if (input_)
        input_->release();
    input_ = meta;
    for (unsigned i = 0; i < wanted_.size(); ++i) {
        wanted_[i].offset = input_->getOffset(st, i);
        wanted_[i].nullOffset = input_->getNullOffset(st, i);
    }
    slots_ = wanted_;
    inBuffer_.assign(input_->getMessageLength(st), 0);
}

// Writes the bytes in segments of at most 32768, e.g. 70000 bytes as 32768, 32768 and 4464. On
// failure the blob is cancelled under a separate status so the original error is the one rethrown;
// if the cancel fails too, the reference is released.
void PreparedStatement::writeBlob(ISC_QUAD* id, const QByteArray& bytes)
{
    ThrowStatusWrapper* st = session_->status();
    IBlob* blob = session_->attachment()->createBlob(st, transaction(), id, 0, nullptr);
    try {
        constexpr qsizetype kSegment = 32768;
        for (qsizetype pos = 0; pos < bytes.size(); pos += kSegment) {
            const qsizetype len = qMin(kSegment, bytes.size() - pos);
            blob->putSegment(st, static_cast<unsigned>(len), bytes.constData() + pos);
        }
        blob->close(st);
    } catch (...) {
        CheckStatusWrapper quiet(FbClient::master()->getStatus());
        blob->cancel(&quiet);
        if (quiet.getState() & IStatus::STATE_ERRORS)
            blob->release();
        quiet.dispose();
        throw;
    }
}

// Returns the affected row count for INSERT, UPDATE, DELETE and EXECUTE PROCEDURE, and 0
// otherwise. A statement with a cursor is queried instead, read to its end, and returns 0.
int PreparedStatement::execute(const QVariantList& params)
{
    if (flags_ & IStatement::FLAG_HAS_CURSOR) {
        // A SELECT run for its side effects (a selectable procedure that writes).
        ResultSet rows = query(params);
        while (rows.next()) {
        }
        return 0;
    }
    QElapsedTimer timer;
    const bool traced = SqlTrace::active();
    if (traced)
        timer.start();
    const int affected = FbClient::call([&] {
        ThrowStatusWrapper* st = session_->status();
        closeOpenCursor();
        bind(params);
        ITransaction* tra = transaction();
        // execute returns only the count, so the output buffer just gives the server somewhere to
        // write a singleton row.
        const bool hasOutput = layout_->count() > 0;
        if (hasOutput)
            outBuffer_.resize(layout_->messageLength());
        stmt_->execute(st, tra, input_, input_ ? inBuffer_.data() : nullptr, hasOutput ? output_ : nullptr,
                       hasOutput ? outBuffer_.data() : nullptr);
        switch (type_) {
        case isc_info_sql_stmt_insert:
        case isc_info_sql_stmt_update:
        case isc_info_sql_stmt_delete:
        case isc_info_sql_stmt_exec_procedure:
            return static_cast<int>(stmt_->getAffectedRecords(st));
        default:
            return 0;
        }
    });
    // The prepare time goes only into the first traced run, because takePrepareNs resets it.
    if (traced)
        SqlTrace::record(sql_, params, takePrepareNs() + timer.nsecsElapsed(), affected);
    return affected;
}

// Opens a cursor for statements that have one. Otherwise it executes once into the result's row
// buffer and marks that single row as pending for the first next(). The new Impl becomes
// openCursor_, so the next run of this statement closes it first. shared_from_this requires the
// statement to be owned by a shared_ptr.
ResultSet PreparedStatement::query(const QVariantList& params)
{
    QElapsedTimer timer;
    const bool traced = SqlTrace::active();
    if (traced)
        timer.start();
    return FbClient::call([&] {
        ThrowStatusWrapper* st = session_->status();
        closeOpenCursor();
        bind(params);
        ITransaction* tra = transaction();
        auto impl = std::make_unique<ResultSet::Impl>(shared_from_this(), layout_);
        if (flags_ & IStatement::FLAG_HAS_CURSOR) {
            impl->cursor = stmt_->openCursor(st, tra, input_, input_ ? inBuffer_.data() : nullptr, output_, 0);
        } else {
            const bool hasOutput = layout_->count() > 0;
            stmt_->execute(st, tra, input_, input_ ? inBuffer_.data() : nullptr, hasOutput ? output_ : nullptr,
                           hasOutput ? impl->row.data() : nullptr);
            impl->singleRowPending = hasOutput;
        }
        openCursor_ = impl.get();
        if (traced) {
            // Recorded when the cursor closes, with its fetches and rows.
            impl->trace = std::make_unique<ResultSet::Impl::Trace>();
            impl->trace->params = params;
            impl->trace->nanoseconds = takePrepareNs() + timer.nsecsElapsed();
        }
        return ResultSet(std::move(impl));
    });
}

} // namespace db
