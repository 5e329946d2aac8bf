#pragma once

#include <QObject>
#include <exception>

class Tdm;

// Carrier of the application-wide exception handler. Never shown; one instance, owned
// by the application, created by the first InstalaAppException.
class TfrmAppException : public QObject {
    Q_OBJECT
public:
    static TfrmAppException* instance();   // nullptr until installed

    // Shows the message the error translates to (at most one box) and goes on. A lost
    // connection is opened again on the data module's Conexao afterwards; a failure to
    // do so is reported, never fatal. A FatalError shows its message and ends the program.
    void AppException(std::exception_ptr error);

    // The data module whose main connection is reopened after a connection loss;
    // nullptr while there is none.
    void setDataModule(Tdm* dm) { dm_ = dm; }
    Tdm* dataModule() const { return dm_; }

private:
    explicit TfrmAppException(QObject* parent);
    friend void InstalaAppException();

    Tdm* dm_ = nullptr;
};

// Creates the handler's instance if none exists yet and makes it the application's
// handler for exceptions that escape event handlers. Safe to call any number of times.
void InstalaAppException();

// Passes an exception to the installed handler (or to the log when there is none).
void reportaExcecao(std::exception_ptr error);
