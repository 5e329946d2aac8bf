#include "app/Tdm.h"
#include "app/ui/MostraMensagem.h"
#include "app/ui/SagresApplication.h"
#include "app/ui/TFrmPrincipalPB2016.h"
#include "app/ui/TfrmAppException.h"
#include "core/UserMessage.h"
#include "export/ui/TfrmGeraArquivoTXT.h"

#include <QTimer>
#include <memory>

namespace {

// "--screenshot FILE": opens the export window, saves a picture of the main window and
// ends. Used to keep the documentation's screenshot current (docs/take-screenshot.sh).
QString screenshotFile(const QStringList& arguments)
{
    const qsizetype i = arguments.indexOf(QStringLiteral("--screenshot"));
    return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
}

} // namespace

int main(int argc, char* argv[])
{
    SagresApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-PB"));
    QApplication::setApplicationVersion(QStringLiteral(SAGRES_VERSION));
    InstalaAppException();

    std::unique_ptr<Tdm> dm;
    try {
        dm = std::make_unique<Tdm>();
        dm->refreshCliente();   // the first query opens Conexao
        dm->DataModuleCreate();
    } catch (const FatalError& fatal) {
        MostraMensagem(fatal.message);
        return 1;
    } catch (...) {
        reportaExcecao(std::current_exception());
        return 1;
    }
    TfrmAppException::instance()->setDataModule(dm.get());

    int result = 0;
    {
        TFrmPrincipalPB2016 window(*dm);
        Tdm& modulo = *dm;
        window.setFabricaExportacao([&modulo](QWidget* parent) -> QWidget* {
            return new TfrmGeraArquivoTXT(modulo, parent);
        });
        const QString screenshot = screenshotFile(QApplication::arguments());
        if (!screenshot.isEmpty())
            window.resize(1280, 800);   // a virtual display has no window manager to maximise it
        window.showMaximized();

        if (!screenshot.isEmpty()) {
            QTimer::singleShot(300, &window, [&window] { window.btnGerarArquivosClick(); });
            QTimer::singleShot(1500, &window, [&window, screenshot] {
                const bool ok = window.grab().save(screenshot);
                QCoreApplication::exit(ok ? 0 : 2);
            });
        }
        result = app.exec();
        TfrmAppException::instance()->setDataModule(nullptr);
    }
    return result;
}
