#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// Converts the texts exchanged with the server. Databases of charset NONE or WIN1252
// hold Windows-1252 bytes; UTF8 columns (and UTF8 connections) hold UTF-8.
class TextCodec {
public:
    enum class Kind { Windows1252, Utf8 };

    explicit TextCodec(Kind kind = Kind::Windows1252) : kind_(kind) {}
    static Kind kindForCharset(const QString& charset);
    // From a Firebird character-set id, as the metadata of a column reports it.
    static Kind kindForCharsetId(unsigned id);

    Kind kind() const { return kind_; }
    QString decode(QByteArrayView bytes) const;
    QByteArray encode(QStringView text) const;

private:
    Kind kind_;
};

} // namespace db
