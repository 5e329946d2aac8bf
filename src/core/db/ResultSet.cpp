/*
 * Reads the rows of a Firebird cursor and turns the fields of the current row into Values.
 * Impl::next fetches each row into one buffer sized to the layout's message length. Impl::value
 * and the raw readers look up a column's offsets in the shared layout, check its null indicator
 * and decode its bytes by SQL type; blobs are read through the statement's current transaction.
 * Impl::close releases the cursor, tells the statement and writes the trace record; it runs at the
 * end of the rows and on destruction. A ResultSet without an Impl reports no columns and throws on
 * reads.
 */
#include "ResultSet.h"

#include "FbDate.h"
#include "PreparedStatement.h"
#include "ResultSetImpl.h"
#include "SqlTrace.h"

#include <QElapsedTimer>

#include <cstring>

namespace db {

using namespace Firebird;

namespace {

// Copies sizeof(T) bytes from p, so a field at an unaligned offset in the row buffer is read
// without dereferencing a misaligned pointer.
template <typename T>
T get(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

// NUMERIC and DECIMAL come as integers with a decimal scale. Dividing by an exact power
// of ten gives the double nearest to the decimal value (123450 / 100 is exactly the
// double of 1234.50), which multiplying by 0.01 would not.
QVariant scaledNumber(qint64 v, int scale)
{
    if (scale == 0)
        return QVariant(v);
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    // The exponent is capped at 18, the last entry of the table, so any scale indexes inside it.
    // Example: scale -2 gives e = 2, so 123450 becomes 123450 / 100 = 1234.5; a positive scale
    // multiplies instead.
    const int e = qMin(scale < 0 ? -scale : scale, 18);
    return QVariant(scale < 0 ? static_cast<double>(v) / kPowers[e] : static_cast<double>(v) * kPowers[e]);
}

namespace {

// A text column's bytes as the server sends them (CHAR with its padding).
QByteArrayView textAt(const ColumnLayout::Column& c, const unsigned char* p)
{
    // CHAR data has the column's declared byte length, padding included; VARCHAR data starts with
    // a 16-bit byte count followed by that many bytes.
    if (c.type == SQL_TEXT)
        return QByteArrayView(reinterpret_cast<const char*>(p), c.length);
    return QByteArrayView(reinterpret_cast<const char*>(p) + sizeof(ISC_USHORT), get<ISC_USHORT>(p));
}

// An exact number's unscaled integer.
qint64 integerAt(const ColumnLayout::Column& c, const unsigned char* p)
{
    // The width follows the SQL type: 2 bytes for SMALLINT, 4 for INTEGER, 8 for any other type
    // that reaches here.
    switch (c.type) {
    case SQL_SHORT:
        return get<ISC_SHORT>(p);
    case SQL_LONG:
        return get<ISC_LONG>(p);
    default:
        return get<ISC_INT64>(p);
    }
}

} // namespace

// The row buffer is allocated once at the layout's message length and reused by every fetch.
ResultSet::Impl::Impl(std::shared_ptr<PreparedStatement> s, std::shared_ptr<const ColumnLayout> l)
    : statement(std::move(s)), layout(std::move(l)), row(layout->messageLength())
{
}

ResultSet::Impl::~Impl()
{
    close();
}

void ResultSet::Impl::close() noexcept
{
    if (cursor) {
        if (statement && !statement->session().isOpen()) {
            // The attachment is gone and took the cursor with it: closing it now
            // would wait on the detached attachment forever.
            cursor->release();
        } else {
            // A successful close releases the cursor interface; after a failure it is still held
            // here, so it is released explicitly.
            CheckStatusWrapper st(FbClient::master()->getStatus());
            cursor->close(&st);
            if (st.getState() & IStatus::STATE_ERRORS)
                cursor->release();
            st.dispose();
        }
        cursor = nullptr;
    }
    singleRowPending = false;
    onRow = false;
    // Runs on every close, even when no cursor was open, such as after a single output row.
    if (statement)
        statement->cursorClosed(this);
    if (trace) {
        // The trace is moved out first, so a second close records nothing; the record carries the
        // time and rows accumulated by next().
        const std::unique_ptr<Trace> done = std::move(trace);
        SqlTrace::record(statement ? statement->sql() : QString(), done->params, done->nanoseconds, done->rows);
    }
}

bool ResultSet::Impl::next()
{
    // The single output row of a statement without a cursor is delivered by the first call,
    // without a fetch, and only once.
    if (singleRowPending) {
        singleRowPending = false;
        onRow = true;
        if (trace)
            ++trace->rows;
        return true;
    }
    if (!cursor) {
        onRow = false;
        return false;
    }
    // A cursor of a closed attachment waits forever inside the client library.
    statement->session().attachment();
    QElapsedTimer timer;
    if (trace)
        timer.start();
    // fetchNext writes the row into the buffer; any result other than RESULT_OK closes the cursor,
    // so later calls stop at the !cursor check.
    const int r = FbClient::call([&] { return cursor->fetchNext(statement->session().status(), row.data()); });
    // Only the time spent inside the fetch is added; decoding values is not counted.
    if (trace)
        trace->nanoseconds += timer.nsecsElapsed();
    if (r == IStatus::RESULT_OK) {
        onRow = true;
        if (trace)
            ++trace->rows;
        return true;
    }
    close();
    return false;
}

QByteArray ResultSet::Impl::readBlob(const unsigned char* data) const
{
    Session& session = statement->session();
    ThrowStatusWrapper* st = session.status();
    // The column's data is the blob id; the blob itself is read in the statement's current
    // transaction, which must still be running.
    ISC_QUAD id = get<ISC_QUAD>(data);
    return FbClient::call([&] {
        ITransaction* tra = statement->tx().tra;
        if (!tra)
            throw DbError(QStringLiteral("Cannot read a blob after its transaction has ended"));
        IBlob* blob = session.attachment()->openBlob(st, tra, &id, 0, nullptr);
        QByteArray bytes;
        try {
            char chunk[32768];
            for (;;) {
                unsigned len = 0;
                // Segments are read in 32 KB chunks; RESULT_SEGMENT means only part of a segment
                // fit, and the rest comes with the next call. Any other result ends the loop.
                const int r = blob->getSegment(st, sizeof chunk, chunk, &len);
                if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT)
                    break;
                bytes.append(chunk, len);
            }
            blob->close(st);
        } catch (...) {
            // On an error the blob is released without closing, then the error propagates.
            blob->release();
            throw;
        }
        return bytes;
    });
}

QDateTime ResultSet::Impl::timestamp(ISC_TIMESTAMP ts) const
{
    // The date fills the high 32 bits and the time the low 32, so each distinct timestamp has its
    // own key.
    const qint64 key = (static_cast<qint64>(ts.timestamp_date) << 32) | ts.timestamp_time;
    auto it = timestamps.constFind(key);
    if (it != timestamps.constEnd())
        return it.value();
    // The cache is emptied once it holds 4096 entries, which bounds its memory for results with
    // many distinct timestamps.
    if (timestamps.size() >= 4096)
        timestamps.clear();
    const QDateTime dt(FbDate::fromIscDate(ts.timestamp_date), FbDate::fromIscTime(ts.timestamp_time));
    timestamps.insert(key, dt);
    return dt;
}

const unsigned char* ResultSet::Impl::currentRow(int column) const
{
    // The column range is checked before the current row, so a bad index is reported even before
    // next().
    if (column < 0 || column >= layout->count())
        throw DbError(QStringLiteral("Column index %1 out of range").arg(column));
    if (!onRow)
        throw DbError(QStringLiteral("No current row"));
    return row.data();
}

Value ResultSet::Impl::value(int column) const
{
    const unsigned char* base = currentRow(column);
    const ColumnLayout::Column& c = layout->at(column);
    // A non-zero null indicator means NULL, whatever the data bytes hold.
    if (get<ISC_SHORT>(base + c.nullOffset) != 0)
        return Value();
    const unsigned char* p = base + c.offset;
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        // Text is decoded with the codec kind stored for the column itself, not the connection's.
        return Value(TextCodec(c.text).decode(textAt(c, p)));
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // NUMERIC(14,2) holding 1234.50 arrives as 123450 with scale -2 and yields the double
        // 1234.5; scale 0 stays a qint64.
        return Value(scaledNumber(integerAt(c, p), c.scale));
    case SQL_FLOAT:
        return Value(QVariant(static_cast<double>(get<float>(p))));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Value(QVariant(get<double>(p)));
    case SQL_TYPE_DATE:
        return Value(QVariant(FbDate::fromIscDate(get<ISC_DATE>(p))));
    case SQL_TYPE_TIME:
        return Value(QVariant(FbDate::fromIscTime(get<ISC_TIME>(p))));
    case SQL_TIMESTAMP:
        return Value(QVariant(timestamp(get<ISC_TIMESTAMP>(p))));
    case SQL_BOOLEAN:
        return Value(QVariant(*p != 0));
    case SQL_BLOB: {
        QByteArray bytes = readBlob(p);
        // Blob subtype 1 is text and is decoded like a text column; any other subtype is returned
        // as raw bytes.
        if (c.subType == 1)
            return Value(QVariant(TextCodec(c.text).decode(bytes)));
        return Value(QVariant(std::move(bytes)));
    }
    default:
        throw DbError(QStringLiteral("Column %1 has an unsupported type (%2)").arg(c.name).arg(c.type));
    }
}

ResultSet::ResultSet() = default;
ResultSet::ResultSet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ResultSet::ResultSet(ResultSet&&) noexcept = default;
ResultSet& ResultSet::operator=(ResultSet&&) noexcept = default;
ResultSet::~ResultSet() = default;

bool ResultSet::next()
{
    // A default-constructed or moved-from ResultSet has no Impl and yields no rows.
    return impl_ && impl_->next();
}

int ResultSet::columnCount() const
{
    return impl_ ? impl_->layout->count() : 0;
}

QStringList ResultSet::columnNames() const
{
    QStringList names;
    for (int i = 0; i < columnCount(); ++i)
        names << impl_->layout->at(i).name;
    return names;
}

std::shared_ptr<const ColumnLayout> ResultSet::columnLayout() const
{
    return impl_ ? impl_->layout : nullptr;
}

std::vector<Value> ResultSet::values() const
{
    std::vector<Value> row;
    // Each column is read through value(), so this throws in the same cases as a single read.
    row.reserve(static_cast<std::size_t>(columnCount()));
    for (int i = 0; i < columnCount(); ++i)
        row.push_back(value(i));
    return row;
}

int ResultSet::columnIndex(const QString& name) const
{
    return impl_ ? impl_->layout->indexOf(name) : -1;
}

const ResultSet::Impl& ResultSet::opened() const
{
    // Without an Impl there can be no current row, so it reports the same error as
    // Impl::currentRow.
    if (!impl_)
        throw DbError(QStringLiteral("No current row"));
    return *impl_;
}

Value ResultSet::value(int column) const
{
    return opened().value(column);
}

Value ResultSet::value(const QString& name) const
{
    const int i = columnIndex(name);
    // The name is checked before the current row; impl_ is reached only when columnIndex found the
    // column, which requires an Impl.
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(name));
    return impl_->value(i);
}

int ResultSet::columnIndex(QLatin1StringView name) const
{
    return impl_ ? impl_->layout->indexOf(name) : -1;
}

Value ResultSet::value(const char* name) const
{
    const QLatin1StringView n(name);
    const int i = columnIndex(n);
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(n));
    return impl_->value(i);
}

ColumnKind ResultSet::columnKind(int column) const
{
    // A missing Impl or an index out of range gives a neutral value (Other, 0) instead of
    // throwing, as in the getters below.
    return impl_ && column >= 0 && column < columnCount() ? impl_->layout->at(column).kind : ColumnKind::Other;
}

int ResultSet::columnScale(int column) const
{
    return impl_ && column >= 0 && column < columnCount() ? impl_->layout->at(column).scale : 0;
}

int ResultSet::columnLength(int column) const
{
    return impl_ && column >= 0 && column < columnCount() ? static_cast<int>(impl_->layout->at(column).length) : 0;
}

unsigned ResultSet::columnCharset(int column) const
{
    return impl_ && column >= 0 && column < columnCount() ? impl_->layout->at(column).charset : 0;
}

bool ResultSet::isNull(int column) const
{
    const Impl& impl = opened();
    // currentRow checks both the column index and the current row before the null indicator is
    // read.
    const unsigned char* base = impl.currentRow(column);
    return get<ISC_SHORT>(base + impl.layout->at(column).nullOffset) != 0;
}

QByteArrayView ResultSet::rawText(int column) const
{
    const Impl& impl = opened();
    const unsigned char* base = impl.currentRow(column);
    const ColumnLayout::Column& c = impl.layout->at(column);
    if (c.kind != ColumnKind::Text)
        throw DbError(QStringLiteral("Column %1 is not a text").arg(c.name));
    return textAt(c, base + c.offset);
}

qint64 ResultSet::rawInteger(int column) const
{
    const Impl& impl = opened();
    const unsigned char* base = impl.currentRow(column);
    const ColumnLayout::Column& c = impl.layout->at(column);
    if (c.kind != ColumnKind::Integer)
        throw DbError(QStringLiteral("Column %1 is not an exact number").arg(c.name));
    // The integer is returned unscaled; applying the scale is left to the caller, through
    // columnScale.
    return integerAt(c, base + c.offset);
}

} // namespace db
