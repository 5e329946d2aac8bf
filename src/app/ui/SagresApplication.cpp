/*
 * Sets the window icon and Qt's Brazilian Portuguese texts at startup, routes any exception
 * escaping event delivery to reportaExcecao, and can close every window before ending the event
 * loops.
 */
#include "SagresApplication.h"

#include "AppIcon.h"
#include "TfrmAppException.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

SagresApplication::SagresApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setWindowIcon(AppIcon::icon());
    instalaTraducoesQt();
}

bool SagresApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportaExcecao(std::current_exception());
        // Returning false reports the event as not handled, and the event loop keeps running.
        return false;
    }
}

void SagresApplication::finaliza(int returnCode)
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(returnCode);
}

QTranslator* SagresApplication::instalaTraducoesQt(const QString& folder)
{
    const QString path = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A translator that fails to load or install is deleted; one that succeeds is owned by the
    // application instance.
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), path) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
