#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A misuse of a DataSet or a value it refuses. The texts follow the wording that the
// error translation recognises ("Field 'X' not found", "Field 'X' must have a value").
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace db
