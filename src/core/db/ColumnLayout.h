#pragma once

#include "ColumnKind.h"
#include "TextCodec.h"

#include <firebird/Interface.h>

#include <QHash>
#include <QString>
#include <vector>

namespace db {

// The columns of a statement's output message, read once when the statement is
// prepared and shared by every cursor opened on it.
class ColumnLayout {
public:
    struct Column {
        QString name;          // alias when the query gives one, else the field name
        QByteArray latin1Name;
        unsigned type = 0;     // SQL_TEXT, SQL_VARYING, ... without the nullable bit
        ColumnKind kind = ColumnKind::Other;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned charset = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        TextCodec::Kind text = TextCodec::Kind::Windows1252;
    };

    ColumnLayout() = default;
    ColumnLayout(Firebird::IMessageMetadata* metadata, Firebird::ThrowStatusWrapper* status);

    int count() const { return static_cast<int>(columns_.size()); }
    const Column& at(int i) const { return columns_[static_cast<size_t>(i)]; }
    int indexOf(const QString& name) const;   // case-insensitive, -1 when absent
    int indexOf(QLatin1StringView name) const;
    unsigned messageLength() const { return messageLength_; }

private:
    std::vector<Column> columns_;
    QHash<QString, int> byUpperName_;
    unsigned messageLength_ = 0;
};

} // namespace db
