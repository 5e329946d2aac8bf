#include "CliInterrupt.h"
#include "CommandLine.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    CliInterrupt::install();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sagres-export"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SAGRES_VERSION));
    return CommandLine::run(QCoreApplication::arguments());
}
