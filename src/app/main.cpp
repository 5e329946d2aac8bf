#include "app/ui/TFrmPrincipalPB2016.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-PB"));
    TFrmPrincipalPB2016 window;
    window.show();
    return app.exec();
}
