/*
 * Starts the program: it builds the data module and returns 1 after reporting the error when that
 * fails. It then registers every window kind the main window can open, shows the main window
 * maximised and runs the event loop. With "--screenshot FILE", timers drive the window to open one
 * window and save a grab of it to FILE. The exit code is then 0 on success, 2 when the grab cannot
 * be saved or an expected window is missing, and 64 for an unknown window name. The registry and
 * the window live in an inner block, so they are destroyed before the data module.
 */
#include "TFrmPrincipalPB2016.h"
#include "core/UserMessage.h"
#include "core/text/FileSizeSignal.h"
#include "export/ui/JanelaExportacao.h"
#include "relations/ui/JanelasRelacao.h"
#include "reports/ui/JanelaRelatorios.h"
#include "reports/ui/TfrmAnexosTCE.h"
#include "session/Tdm.h"
#include "utils/ui/JanelasUtilitario.h"
#include "widgets/MostraMensagem.h"
#include "widgets/RegistroJanelas.h"
#include "widgets/SagresApplication.h"
#include "widgets/TfrmAppException.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <memory>

namespace {

// "--screenshot FILE [--window NAME]": opens the export window (or the window of that
// class name), saves a picture of it and ends. Used to keep the documentation's
// screenshots current (docs/take-screenshot.sh).
QString optionValue(const QStringList& arguments, const QString& option)
{
    // Returns an empty string when the option is absent or is the last argument. For example,
    // ["app", "--screenshot", "a.png"] gives "a.png", while ["app", "--screenshot"] gives an empty
    // string, which leaves screenshot mode off.
    const qsizetype i = arguments.indexOf(option);
    return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
}

// Message boxes that a window shows while it opens are answered, so that the picture
// shows the window.
void answerMessageBoxes(QObject* owner)
{
    // The timer is parented to owner, so it stops with it. Every 50 ms for the rest of the run, it
    // accepts whatever modal message box is active.
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, owner, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    timer->start(50);
}

} // namespace

int main(int argc, char* argv[])
{
    // This runs before the application object is created.
    FileSizeSignal::ignore();
    SagresApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-PB"));
    QApplication::setApplicationVersion(QStringLiteral(SAGRES_VERSION));
    InstalaAppException();

    // Held in a unique_ptr so the module is freed on every return path.
    std::unique_ptr<Tdm> dm;
    try {
        dm = std::make_unique<Tdm>();
        dm->refreshCliente();   // the first query opens Conexao
        dm->DataModuleCreate();
    } catch (const FatalError& fatal) {
        MostraMensagem(fatal.userMessage());
        return 1;
    } catch (...) {
        reportaExcecao(std::current_exception());
        return 1;
    }
    // The exception handler gets the data module here; it is cleared at the end of the block,
    // before dm is destroyed.
    TfrmAppException::instance()->setDataModule(dm.get());
    SagresApplication::encerraComSinais();

    int result = 0;
    {
        Tdm& modulo = *dm;
        RegistroJanelas registro;
        registraJanelaExportacao(registro, modulo);
        registraJanelasRelacao(registro, modulo);
        registraJanelasUtilitario(registro, modulo);
        registraJanelaRelatorios(registro, modulo);
        // All four registries are filled before the window is built, so its first
        // atualizaHabilitacao already sees every kind.
        TFrmPrincipalPB2016 window(modulo, registro);
        const QString screenshot = optionValue(QApplication::arguments(), QStringLiteral("--screenshot"));
        const QString windowName = optionValue(QApplication::arguments(), QStringLiteral("--window"));
        if (!screenshot.isEmpty())
            window.resize(1280, 800);   // a virtual display has no window manager to maximise it
        window.showMaximized();

        // The reports window opens after 300 ms, and the whole main window is grabbed at 1500 ms.
        if (!screenshot.isEmpty() && windowName == QLatin1String("TfrmAnexosTCE")) {
            QTimer::singleShot(300, &window, [&window] { window.btnRelatoriosClick(); });
            QTimer::singleShot(1500, &window, [&window, screenshot] {
                const bool ok = window.grab().save(screenshot);
                QCoreApplication::exit(ok ? 0 : 2);
            });
        } else if (!screenshot.isEmpty() && windowName == QLatin1String("ReportPreview")) {
            // Annex I of March in its preview, the dialog the reports window opens.
            QTimer::singleShot(300, &window, [&window] { window.btnRelatoriosClick(); });
            // At 800 ms, the reports window is looked up and its month combo set to index 2, the
            // third entry. The next timer is scheduled before lstMunicipaisClick(0), because that
            // call may block in the preview's modal loop, and the timer still fires from inside
            // it.
            QTimer::singleShot(800, &window, [&window, screenshot] {
                auto* anexos = window.findChild<TfrmAnexosTCE*>();
                if (!anexos) {
                    QCoreApplication::exit(2);
                    return;
                }
                anexos->findChild<QComboBox*>(QStringLiteral("CBMES"))->setCurrentIndex(2);
                QTimer::singleShot(2000, &window, [&window, screenshot] {
                    QWidget* preview = QApplication::activeModalWidget();
                    if (!preview) {
                        QCoreApplication::exit(2);
                        return;
                    }
                    preview->resize(window.size());   // no window manager to maximise it
                    // The grab waits another 1000 ms so the resized preview can finish painting.
                    QTimer::singleShot(1000, preview, [preview, screenshot] {
                        QCoreApplication::exit(preview->grab().save(screenshot) ? 0 : 2);
                    });
                });
                anexos->lstMunicipaisClick(0);
            });
        } else if (!screenshot.isEmpty() && !windowName.isEmpty()) {
            // Dialogs may show message boxes while opening, so these are answered for the whole
            // run.
            answerMessageBoxes(&window);
            QTimer::singleShot(300, &window, [&window, &modulo, windowName, screenshot] {
                // The name is tried among the relation windows, then the utility windows. An
                // unknown name prints the valid names and exits with 64.
                QDialog* dialog = criaJanelaRelacao(windowName, modulo, &window);
                if (!dialog)
                    dialog = criaJanelaUtilitario(windowName, modulo, &window);
                if (!dialog) {
                    qWarning("Unknown window %s; one of: %s", qPrintable(windowName),
                             qPrintable((nomesJanelasRelacao() + nomesJanelasUtilitario()).join(QStringLiteral(", "))));
                    QCoreApplication::exit(64);
                    return;
                }
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                dialog->show();
                QTimer::singleShot(1500, dialog, [dialog, screenshot] {
                    const bool ok = dialog->grab().save(screenshot);
                    QCoreApplication::exit(ok ? 0 : 2);
                });
            });
        } else if (!screenshot.isEmpty()) {
            // With no window name, the export window is opened and the main window grabbed at 1500
            // ms.
            QTimer::singleShot(300, &window, [&window] { window.btnGerarArquivosClick(); });
            QTimer::singleShot(1500, &window, [&window, screenshot] {
                const bool ok = window.grab().save(screenshot);
                QCoreApplication::exit(ok ? 0 : 2);
            });
        }
        result = app.exec();
        // Cleared while dm still exists, so the handler never holds a freed data module.
        TfrmAppException::instance()->setDataModule(nullptr);
    }
    return result;
}
