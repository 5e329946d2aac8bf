#pragma once

#include "RunOutcome.h"

#include "core/UserMessage.h"

#include <QDate>
#include <QStringList>
#include <QString>

// State image of a status row; the values are the status codes and image indexes.
enum class FileState { DadosIncorretos = 0, GeradoComSucesso = 1, SendoPreenchido = 2, NenhumaInformacao = 3, NaoGerado = 4 };

// The legend label of a state.
inline QString fileStateLabel(FileState state)
{
    switch (state) {
    case FileState::DadosIncorretos: return QStringLiteral("Dados incorretos");
    case FileState::GeradoComSucesso: return QStringLiteral("Gerado com Sucesso");
    case FileState::SendoPreenchido: return QStringLiteral("Sendo Preenchido");
    case FileState::NenhumaInformacao: return QStringLiteral("Nenhuma Informação");
    case FileState::NaoGerado: break;
    }
    return QStringLiteral("Não Gerado");
}

// The status code of a state as the run's JSON report writes it, "0" to "4".
inline QString fileStateCode(FileState state)
{
    return QString::number(static_cast<int>(state));
}

struct FileStatus {
    QString name;        // prefix + file name, no folder
    FileState state = FileState::SendoPreenchido;
    bool hasDetails = false;
    qint64 lines = 0;
    QDate date;
    QString size;        // "12,5 Kb"
    QString fullPath;
};

struct ErrorLogRow {
    int seq = 0;
    QString status;      // always "E"
    QString tipo;
    QString id;
    QString erro;
    QString solucao;

    bool operator==(const ErrorLogRow&) const = default;
};

// What a run tells whoever shows it (the export window, the command line). Every
// call happens on the thread that runs the export.
class ExportObserver {
public:
    virtual ~ExportObserver() = default;

    virtual void fileStatusAdded(const FileStatus&) {}
    virtual void fileStatusChanged(const FileStatus&) {}
    virtual void progressCaption(const QString&) {}
    virtual void recordProgress(qint64 /*value*/, qint64 /*maximum*/) {}
    virtual void fileProgress(int /*value*/, int /*maximum*/) {}
    virtual void errorLogged(const ErrorLogRow&) {}
    virtual void showMessage(const UserMessage&) {}
    // A message a generator shows in the middle of the run, which then goes on. The
    // window shows it like any other; the command line, which prints the run's own
    // messages from the outcome at the end, prints it at once.
    virtual void generatorMessage(const UserMessage& message) { showMessage(message); }
    // The layout check of a file the run generated, before the run reports success:
    // `problems` (one line each, file, record and field) is empty when it passed.
    virtual void fileChecked(const QString& /*name*/, const QStringList& /*problems*/) {}
    // The fixed points where a window repaints and lets "Cancelar" be pressed.
    virtual void processEvents() {}

    // The steps of a run that a window reflects, in the order they happen.
    // Start: clear the status list, both progress bars to 0, clear the progress
    // caption, hide "Imprimir Erros".
    virtual void runStarted() {}
    // The selection panel is hidden before the checks and opened again when no
    // item is ticked.
    virtual void selectionPanel(bool /*visible*/) {}
    // The error log was emptied: the whole splitter goes to the status list.
    virtual void errorLogReset() {}
    // The checks that write nothing passed: "Gerar Arquivos" and "Imprimir Erros"
    // are disabled until runEnded.
    virtual void generationStarted() {}
    // The waiting window ("Aguarde...") while the verification runs.
    virtual void waiting(bool /*shown*/) {}
    // The verification found problems: show its report (the lines of TFrmVerifica's
    // Memo1) modally; the run then stops.
    virtual void verificationFailed(const QStringList& /*report*/) {}
    // Whatever happened after runStarted: progress bars to their maximum, progress
    // caption cleared, buttons enabled again, the focus to outcome.focus.
    virtual void runEnded(const RunOutcome&) {}
};
