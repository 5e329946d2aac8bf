#pragma once

#include "core/SagresError.h"

#include <QString>

// Raised by the PCASP service for what it cannot answer: a state code outside the
// 27, an expense code with nothing to split, a fiscal year that is not a number.
// Database errors pass through unchanged as db::DbError.
class PCASPError : public SagresError {
public:
    explicit PCASPError(const QString& message) : SagresError(message) {}
};
