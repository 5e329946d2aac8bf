#include "SagresApplication.h"

#include "TfrmAppException.h"

#include <exception>

SagresApplication::SagresApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool SagresApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportaExcecao(std::current_exception());
        return false;
    }
}

void SagresApplication::finaliza(int returnCode)
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(returnCode);
}
