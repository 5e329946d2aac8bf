#include "ColumnLayout.h"

namespace db {

namespace {

ColumnKind kindOf(unsigned type)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnKind::Text;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return ColumnKind::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnKind::Real;
    case SQL_TYPE_DATE:
        return ColumnKind::Date;
    case SQL_TYPE_TIME:
        return ColumnKind::Time;
    case SQL_TIMESTAMP:
        return ColumnKind::Timestamp;
    case SQL_BOOLEAN:
        return ColumnKind::Boolean;
    case SQL_BLOB:
        return ColumnKind::Blob;
    default:
        return ColumnKind::Other;
    }
}

} // namespace

ColumnLayout::ColumnLayout(Firebird::IMessageMetadata* metadata, Firebird::ThrowStatusWrapper* status)
{
    const unsigned n = metadata->getCount(status);
    columns_.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        Column c;
        const char* alias = metadata->getAlias(status, i);
        const char* field = metadata->getField(status, i);
        // Names are identifiers (ASCII in practice); Latin-1 keeps any other byte visible.
        c.latin1Name = QByteArray(alias && *alias ? alias : field);
        c.name = QString::fromLatin1(c.latin1Name);
        c.type = metadata->getType(status, i) & ~1u;
        c.kind = kindOf(c.type);
        c.subType = metadata->getSubType(status, i);
        c.scale = metadata->getScale(status, i);
        c.length = metadata->getLength(status, i);
        c.charset = metadata->getCharSet(status, i);
        c.offset = metadata->getOffset(status, i);
        c.nullOffset = metadata->getNullOffset(status, i);
        c.text = TextCodec::kindForCharsetId(c.charset);
        columns_.push_back(std::move(c));
    }
    // When two columns share a name, the first one wins, so insert from the last.
    for (int i = count() - 1; i >= 0; --i)
        byUpperName_.insert(columns_[static_cast<size_t>(i)].name.toUpper(), i);
    messageLength_ = metadata->getMessageLength(status);
}

int ColumnLayout::indexOf(const QString& name) const
{
    // Callers nearly always spell names in capitals, as the server reports them, so the
    // exact lookup avoids building an upper-case copy for every value read.
    auto it = byUpperName_.constFind(name);
    if (it == byUpperName_.constEnd())
        it = byUpperName_.constFind(name.trimmed().toUpper());
    return it == byUpperName_.constEnd() ? -1 : it.value();
}

int ColumnLayout::indexOf(QLatin1StringView name) const
{
    // Comparing lengths first rejects nearly every other column at once.
    for (size_t i = 0; i < columns_.size(); ++i) {
        const QByteArray& n = columns_[i].latin1Name;
        if (n.size() == name.size() && qstrnicmp(n.constData(), name.data(), static_cast<size_t>(name.size())) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace db
