#include "NumeracaoParalela.h"

#include "NumeracaoDiario.h"
#include "export/ExportObserver.h"

#include "core/db/Transaction.h"

#include <chrono>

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
        std::unique_lock lock(mutex_);
        if (decisao_ == Decisao::Pendente)
            decisao_ = Decisao::Desfazer;
        mudou_.notify_all();
        // A walk still running is interrupted. A cancel that reaches the attachment
        // between two calls is lost: it is repeated until the walk has ended.
        while (estado_ == Estado::Numerando && decisao_ == Decisao::Desfazer) {
            if (aberta_)
                conexao_.cancelOperation();
            mudou_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }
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

bool NumeracaoParalela::numerada()
{
    std::lock_guard lock(mutex_);
    return estado_ != Estado::Numerando;
}

void NumeracaoParalela::muda(Estado estado)
{
    {
        std::lock_guard lock(mutex_);
        estado_ = estado;
    }
    mudou_.notify_all();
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
    }

    std::optional<db::Transaction> tr;
    std::optional<qint64> linhas;
    std::exception_ptr erro;
    try {
        tr.emplace(conexao_, db::Transaction::Mode::ReadWrite);
        SemObservador observador;
        linhas = NumeracaoDiario(conexao_, observador, sDtIni, sDtFim).numera(*tr);
    } catch (...) {
        erro = std::current_exception();
    }

    Decisao decisao;
    {
        std::unique_lock lock(mutex_);
        // No cancel comes after this; one that came as the walk ended is withdrawn below.
        estado_ = Estado::Numerado;
        linhas_ = linhas.value_or(0);
        mudou_.notify_all();
        mudou_.wait(lock, [this] { return decisao_ != Decisao::Pendente; });
        decisao = decisao_;
    }
    conexao_.clearCancel();
    if (!erro && decisao == Decisao::Confirmar) {
        try {
            tr->commit();
        } catch (...) {
            erro = std::current_exception();
        }
    }
    // Whatever was not committed is rolled back here: no line loses its number.
    tr.reset();
    conexao_.close();
    {
        std::lock_guard lock(mutex_);
        erro_ = erro;
        estado_ = erro ? Estado::Falhou : Estado::Concluido;
    }
    mudou_.notify_all();
}
