#pragma once

#include <QString>
#include <stdexcept>

// Raised by the PCASP service for what it cannot answer: a state code outside the
// 27, an expense code with nothing to split, a fiscal year that is not a number.
// Database errors pass through unchanged as db::DbError.
class PCASPError : public std::runtime_error {
public:
    explicit PCASPError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};
