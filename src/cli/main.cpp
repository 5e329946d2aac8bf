#include "CliInterrupt.h"
#include "CommandLine.h"

#include "core/text/FileSizeSignal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

int main(int argc, char* argv[])
{
    CliInterrupt::install();
    FileSizeSignal::ignore();
    // The report command paints text (fonts need the GUI application), on the offscreen
    // platform unless another one is asked for: no display is needed.
    bool report = false;
    for (int i = 1; i < argc; ++i)
        report = report || QByteArray(argv[i]) == "report";
    std::unique_ptr<QCoreApplication> app;
    if (report) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("sagres-export"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SAGRES_VERSION));
    return CommandLine::run(QCoreApplication::arguments());
}
