/*
 * Loads a data-packet file into an optional data set indexed on the given key fields and answers
 * key lookups against it.
 */
#include "CodeTable.h"

#include "core/db/DataPacket.h"
#include "core/db/DataSetError.h"

#include <QFileInfo>

void CodeTable::load(const QString& path, const QStringList& keyFields)
{
    // Resetting first means an absent file or a throw leaves the table unloaded instead of keeping
    // an earlier load.
    data_.reset();
    if (!QFileInfo::exists(path))
        return;
    db::DataSet table = db::DataPacket::load(path);
    try {
        table.addIndex(QStringLiteral("idxChave"), keyFields);
        table.setIndex(QStringLiteral("idxChave"));
    } catch (const db::DataSetError& e) {
        throw db::DataPacketError(path, e.message());
    }
    data_ = std::move(table);
}

bool CodeTable::contains(const QVariantList& key) const
{
    return data_ && data_->findKey(key) >= 0;
}
