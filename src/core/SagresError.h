#pragma once

#include <QString>
#include <stdexcept>

// The base of every error the program raises itself: the database's, the data layer's,
// the PCASP service's, a start-up that cannot go on, a cancelled run. Its text is meant
// for the user; the windows and the command line translate errors in one place
// (session/TrataErros).
class SagresError : public std::runtime_error {
public:
    explicit SagresError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};
