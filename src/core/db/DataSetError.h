#pragma once

#include "core/SagresError.h"

#include <QString>

namespace db {

// A misuse of a DataSet or a value it refuses. The texts follow the wording that the
// error translation recognises ("Field 'X' not found", "Field 'X' must have a value").
class DataSetError : public SagresError {
public:
    explicit DataSetError(const QString& message) : SagresError(message) {}
};

} // namespace db
