#include "NumeracaoParalela.h"

#include "ExportObserver.h"
#include "NumeracaoDiario.h"

#include "core/db/Transaction.h"

namespace {

// Progress of a numbering nobody watches: the run reports it when it waits for it.
class SemObservador : public ExportObserver {};

} // namespace

NumeracaoParalela::NumeracaoParalela(db::ConnectionParams params, QString sDtIni, QString sDtFim)
    : params_(std::move(params))
{
    thread_ = std::thread(&NumeracaoParalela::trabalha, this, std::move(sDtIni), std::move(sDtFim));
}

NumeracaoParalela::~NumeracaoParalela()
{
    {
        std::lock_guard lock(mutex_);
        if (decisao_ == Decisao::Pendente)
            decisao_ = Decisao::Desfazer;
        // A walk still running is interrupted; a request that arrives as it ends is
        // withdrawn by the thread before its rollback.
        if (estado_ == Estado::Numerando && aberta_)
            conexao_.cancelOperation();
    }
    mudou_.notify_all();
    thread_.join();
}

std::optional<qint64> NumeracaoParalela::conclui()
{
    std::unique_lock lock(mutex_);
    decisao_ = Decisao::Confirmar;
    mudou_.notify_all();
    mudou_.wait(lock, [this] {
        return estado_ == Estado::Concluido || estado_ == Estado::SemConexao || estado_ == Estado::Falhou;
    });
    if (estado_ == Estado::SemConexao)
        return std::nullopt;
    if (estado_ == Estado::Falhou)
        std::rethrow_exception(erro_);
    return linhas_;
}

void NumeracaoParalela::muda(Estado estado)
{
    {
        std::lock_guard lock(mutex_);
        estado_ = estado;
    }
    mudou_.notify_all();
}

NumeracaoParalela::Decisao NumeracaoParalela::aguardaDecisao()
{
    std::unique_lock lock(mutex_);
    mudou_.wait(lock, [this] { return decisao_ != Decisao::Pendente; });
    return decisao_;
}

void NumeracaoParalela::trabalha(const QString& sDtIni, const QString& sDtFim)
{
    try {
        conexao_.open(params_);
    } catch (...) {
        muda(Estado::SemConexao);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        aberta_ = true;
        if (decisao_ == Decisao::Desfazer) {
            estado_ = Estado::SemConexao;
            conexao_.close();
            return;
        }
    }
    try {
        db::Transaction tr(conexao_, db::Transaction::Mode::ReadWrite);
        SemObservador observador;
        const qint64 linhas = NumeracaoDiario(conexao_, observador, sDtIni, sDtFim).numera(tr);
        {
            std::lock_guard lock(mutex_);
            linhas_ = linhas;
            estado_ = Estado::Numerado;
        }
        mudou_.notify_all();
        if (aguardaDecisao() == Decisao::Confirmar) {
            tr.commit();
            muda(Estado::Concluido);
        } else {
            conexao_.clearCancel();
            // `tr` rolls back as it goes.
        }
    } catch (...) {
        // An interrupted or failed walk has been rolled back by the transaction.
        std::lock_guard lock(mutex_);
        erro_ = std::current_exception();
        estado_ = Estado::Falhou;
    }
    mudou_.notify_all();
    conexao_.close();
}
