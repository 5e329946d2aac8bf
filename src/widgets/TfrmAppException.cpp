#include "TfrmAppException.h"

#include "MostraMensagem.h"
#include "SagresApplication.h"
#include "core/db/DbError.h"
#include "session/DadosFornecedor.h"
#include "session/Tdm.h"
#include "session/TrataErros.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtDebug>

namespace {

QPointer<TfrmAppException> handler;

void reconecta(Tdm& dm)
{
    try {
        // Conexao() opens on demand and runs the before-connect step each time.
        dm.Conexao().close();
        dm.Conexao();
    } catch (const db::DbError& e) {
        MostraMensagem(falhaReconexao(e.message()));
    } catch (const FatalError&) {
        // The database cannot be found now; the text of that start-up failure speaks of
        // ending the program, which does not happen here.
        MostraMensagem(falhaReconexao({}));
    } catch (const std::exception& e) {
        MostraMensagem(falhaReconexao(QString::fromStdString(e.what())));
    }
}

} // namespace

TfrmAppException::TfrmAppException(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("frmAppException"));
}

TfrmAppException* TfrmAppException::instance()
{
    return handler.data();
}

void TfrmAppException::AppException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FatalError& fatal) {
        MostraMensagem(fatal.userMessage());
        SagresApplication::finaliza();
        return;
    } catch (...) {
    }

    const ErroTraduzido report = ::AppException(classificaErro(error), DadosFornecedor::atual());
    if (report.message)
        MostraMensagem(*report.message);
    if (report.reconnect && dm_)
        reconecta(*dm_);
}

void InstalaAppException()
{
    if (!handler)
        handler = new TfrmAppException(QCoreApplication::instance());
}

void reportaExcecao(std::exception_ptr error)
{
    if (TfrmAppException* h = TfrmAppException::instance()) {
        try {
            h->AppException(error);
        } catch (...) {
            // Nothing may leave the handler: it runs inside the event dispatch.
            qCritical("An error occurred while an error was being reported");
        }
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCritical("Unhandled exception: %s", e.what());
    } catch (...) {
        qCritical("Unhandled exception");
    }
}
