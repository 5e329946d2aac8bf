#pragma once

#include "core/UserMessage.h"

#include <QDate>
#include <QString>

// State image of a status row; the values are the status codes and image indexes.
enum class FileState { DadosIncorretos = 0, GeradoComSucesso = 1, SendoPreenchido = 2, NenhumaInformacao = 3, NaoGerado = 4 };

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
    // The fixed points where a window repaints and lets "Cancelar" be pressed.
    virtual void processEvents() {}
};
