#pragma once

#include "core/db/Connection.h"

#include <QString>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

// Renumbers the month's journal (NumeracaoDiario) on an attachment and a thread of its
// own while the run writes the files that come before the journal file, which never read
// the journal. The numbers are committed only when the journal
// file's turn comes (conclui); a run that ends before that rolls them back, so the
// database ends as if the numbering had run at its turn.
//
// Readers of the main attachment do not wait for the uncommitted numbers (read committed,
// record versions); nothing before the journal file writes the journal.
class NumeracaoParalela {
public:
    NumeracaoParalela(db::ConnectionParams params, QString sDtIni, QString sDtFim);
    // Rolls back what was not committed (interrupting a walk still running) and waits
    // for the thread.
    ~NumeracaoParalela();
    NumeracaoParalela(const NumeracaoParalela&) = delete;
    NumeracaoParalela& operator=(const NumeracaoParalela&) = delete;

    // Waits for the numbering, commits it and returns the number of lines numbered; the
    // numbering's db::DbError (or the commit's) is thrown after the rollback. nullopt
    // when the second attachment could not be opened: nothing was done, the caller
    // numbers itself.
    std::optional<qint64> conclui();

    // Whether the walk has ended (or never started): from then on the numbering only
    // waits for the journal file's turn. Does not wait.
    bool numerada();

private:
    enum class Estado { Numerando, Numerado, Concluido, SemConexao, Falhou };
    enum class Decisao { Pendente, Confirmar, Desfazer };

    void trabalha(const QString& sDtIni, const QString& sDtFim);
    void muda(Estado estado);

    db::ConnectionParams params_;
    db::Connection conexao_;   // used by the thread only, but for cancelOperation()
    std::mutex mutex_;
    std::condition_variable mudou_;
    Estado estado_ = Estado::Numerando;
    bool aberta_ = false;   // the attachment may be cancelled
    Decisao decisao_ = Decisao::Pendente;
    qint64 linhas_ = 0;
    std::exception_ptr erro_;
    std::thread thread_;
};
