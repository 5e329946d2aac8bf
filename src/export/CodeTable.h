#pragma once

#include "core/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// An audit-court code table of the TABDEF folder (a data-packet file), searched by
// its key fields. A table whose file is absent stays unloaded and the generator skips
// the check that needs it.
class CodeTable {
public:
    // A damaged file, or one without the key fields, throws db::DataPacketError
    // naming the file.
    void load(const QString& path, const QStringList& keyFields);

    bool loaded() const { return data_.has_value(); }
    bool contains(const QVariantList& key) const;

private:
    std::optional<db::DataSet> data_;
};
