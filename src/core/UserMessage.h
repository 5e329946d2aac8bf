#pragma once

#include "SagresError.h"

#include <QString>

// A message for the user as the windows show it (caption, icon, text whose lines are
// separated by "\r") and as the command line prints it.
struct UserMessage {
    enum class Icon { Information, Warning, Error };

    QString caption;
    QString text;
    Icon icon = Icon::Information;
};

// Thrown by start-up steps that end the program after their message.
class FatalError : public SagresError {
public:
    explicit FatalError(UserMessage message) : SagresError(message.text), userMessage_(std::move(message)) {}

    const UserMessage& userMessage() const { return userMessage_; }

private:
    UserMessage userMessage_;
};
