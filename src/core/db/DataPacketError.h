#pragma once

#include "core/SagresError.h"

#include <QString>

namespace db {

// A data-packet file that cannot be read or written. Carries the file name so that the
// message tells the user which file is damaged.
class DataPacketError : public SagresError {
public:
    DataPacketError(const QString& fileName, const QString& reason)
        : SagresError(fileName + QStringLiteral(": ") + reason),
          fileName_(fileName), reason_(reason) {}

    const QString& fileName() const { return fileName_; }
    const QString& reason() const { return reason_; }

private:
    QString fileName_;
    QString reason_;
};

} // namespace db
