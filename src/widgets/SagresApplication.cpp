/*
 * The application object. notify catches any exception from event delivery and hands it to
 * reportaExcecao. The constructor installs Qt's Brazilian Portuguese texts. SIGTERM and SIGHUP are
 * turned into an orderly ending through a self-pipe: the signal handler only writes one byte, and
 * a QSocketNotifier on the read end runs fechaTudo inside the event loop. fechaTudo keeps asking
 * every window to close on a 100 ms timer until no top-level window is visible, then quits. The
 * file-level flag encerrando links the notifier, fechaTudo and encerrando().
 */
#include "SagresApplication.h"

#include "AppIcon.h"
#include "TfrmAppException.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <csignal>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler only writes a byte here; the event loop does the rest.
int sinalPipe[2] = {-1, -1};

extern "C" void aoSinalDeEncerramento(int)
{
    const char byte = 1;
    // write is async-signal-safe; its result is ignored because the pipe is non-blocking, and a
    // full pipe only drops a byte while the bytes already queued still wake the notifier.
    [[maybe_unused]] const ssize_t written = ::write(sinalPipe[1], &byte, 1);
}

// A window that refuses to close now (an export run stopping) is asked again shortly.
constexpr int kNovaTentativaMs = 100;

bool encerrando = false;

void fechaTudo()
{
    QApplication::closeAllWindows();
    // A window that ignores its close event stays visible; while any does, the whole round is
    // retried later.
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (janela->isVisible()) {
            QTimer::singleShot(kNovaTentativaMs, qApp, fechaTudo);
            return;
        }
    }
    // The flag is cleared before quitting, so a signal arriving after this ending starts a new
    // one.
    encerrando = false;
    QCoreApplication::quit();
}

} // namespace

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
        // The exception stops here; the event counts as unhandled and the event loop goes on.
        return false;
    }
}

void SagresApplication::finaliza(int returnCode)
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(returnCode);
}

void SagresApplication::encerraComSinais()
{
    // A second call returns at once because the read end is already set. If pipe2 fails, no
    // handler is installed and the signals keep their default action.
    if (sinalPipe[0] >= 0 || ::pipe2(sinalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notificador = new QSocketNotifier(sinalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notificador, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        // All pending bytes are drained, so several signals in a burst lead to one pass through
        // the code below.
        while (::read(sinalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // One ending at a time: a second signal finds it already under way.
        if (!::encerrando) {
            ::encerrando = true;
            fechaTudo();
        }
    });
    struct sigaction acao = {};
    acao.sa_handler = aoSinalDeEncerramento;
    sigemptyset(&acao.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGHUP, &acao, nullptr);
}

bool SagresApplication::encerrando()
{
    return ::encerrando;
}

QTranslator* SagresApplication::instalaTraducoesQt(const QString& folder)
{
    const QString path = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The translator is parented to the application, but on a failed load or install it is deleted
    // here at once.
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), path) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
