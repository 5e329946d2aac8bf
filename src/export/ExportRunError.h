#pragma once

#include "RunOutcome.h"

#include "core/UserMessage.h"

// Raised after a cancel request once the current file is finished; ends the run with
// "Operação Cancelada pelo Usuário!".
class ExportCancelled : public SagresError {
public:
    ExportCancelled() : SagresError(QStringLiteral("Operação Cancelada pelo Usuário!")) {}
};

// A setting the run does not accept: the run stops with this message and gives the focus
// to the control that holds the setting.
class RunRefused : public SagresError {
public:
    RunRefused(UserMessage message, RunControl focus)
        : SagresError(message.text), userMessage_(std::move(message)), focus_(focus) {}

    const UserMessage& userMessage() const { return userMessage_; }
    RunControl focus() const { return focus_; }

private:
    UserMessage userMessage_;
    RunControl focus_;
};
