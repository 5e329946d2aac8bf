#pragma once

#include "core/UserMessage.h"

#include <QString>
#include <QStringList>
#include <exception>

// How one press of "Gerar Arquivos" ended.
enum class RunResult {
    Generated,         // every generator ran and no error was logged
    NothingToExport,   // every generator ran and no query found data
    IncorrectData,     // every generator ran; errors were logged ("Imprimir Erros")
    Stopped,           // a pre-run check or the verification stopped the run; no file written
    Cancelled,         // the user cancelled; files already finished remain
    Failed             // a database or file error ended the run
};

// The control the window gives the focus to after a stop.
enum class RunControl { None, Mes, Empresa, Unidade, Caminho, Selecao };

struct RunOutcome {
    RunResult result = RunResult::Failed;
    // The message of the stop or the final message; empty when the verification
    // stopped the run (its report says why) and for Failed.
    UserMessage message;
    RunControl focus = RunControl::None;
    // The verification report (Memo1 of TFrmVerifica) when it stopped the run.
    QStringList verificacao;
    // Failed: the error's text, and the error itself for the application's handler.
    QString errorText;
    std::exception_ptr error;

    bool stopped() const { return result == RunResult::Stopped; }
    // "Imprimir Erros" is shown after the run.
    bool showPrintErrors() const { return result == RunResult::IncorrectData; }
};
