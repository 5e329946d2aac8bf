#include "TextCodec.h"

#include "core/text/Windows1252.h"

namespace db {

namespace {

constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;

} // namespace

TextCodec::Kind TextCodec::kindForCharset(const QString& charset)
{
    const QString c = charset.trimmed().toUpper();
    return (c == u"UTF8" || c == u"UNICODE_FSS") ? Kind::Utf8 : Kind::Windows1252;
}

TextCodec::Kind TextCodec::kindForCharsetId(unsigned id)
{
    // The low byte is the character set; the high byte is the collation.
    const unsigned cs = id & 0xFF;
    return (cs == kCharsetUtf8 || cs == kCharsetUnicodeFss) ? Kind::Utf8 : Kind::Windows1252;
}

QString TextCodec::decode(QByteArrayView bytes) const
{
    if (bytes.isEmpty())
        return QStringLiteral("");   // an empty column is not NULL
    return kind_ == Kind::Utf8 ? QString::fromUtf8(bytes) : Windows1252::decode(bytes);
}

QByteArray TextCodec::encode(QStringView text) const
{
    return kind_ == Kind::Utf8 ? text.toUtf8() : Windows1252::encode(text);
}

} // namespace db
