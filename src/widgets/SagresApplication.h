#pragma once

#include <QApplication>

class QTranslator;

// The application object. An exception that escapes an event handler (a click, a
// timer, a queued call) is caught here and handed to the application-wide handler
// installed by InstalaAppException; the program then goes on with its event loop.
class SagresApplication : public QApplication {
    Q_OBJECT
public:
    SagresApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Ends the program in order: every window is asked to close (so they save what
    // they keep), then every running event loop ends with `returnCode`.
    static void finaliza(int returnCode = 1);

    // SIGTERM (the session ending, a system shutdown) and SIGHUP end the program as
    // "Sair" does: every window is asked to close, and asked again until all have
    // closed (an export window closes once its run has stopped by the cancel rule),
    // then the event loop ends. Installed after the database library, whose own
    // handler would otherwise shut the engine down under a running export.
    static void encerraComSinais();
    // Such an ending is under way.
    static bool encerrando();

    // Installs Qt's own Brazilian Portuguese texts (standard dialogs, print preview)
    // from `folder`, by default Qt's translations folder. Returns the installed
    // translator, or nullptr when the file is missing (Qt then stays in English).
    static QTranslator* instalaTraducoesQt(const QString& folder = QString());
};
