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

    // Installs Qt's own Brazilian Portuguese texts (standard dialogs, print preview)
    // from `folder`, by default Qt's translations folder. Returns the installed
    // translator, or nullptr when the file is missing (Qt then stays in English).
    static QTranslator* instalaTraducoesQt(const QString& folder = QString());
};
