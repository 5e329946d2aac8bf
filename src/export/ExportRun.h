#pragma once

#include "EntidadeContabil.h"
#include "ExportObserver.h"
#include "ExportSettings.h"
#include "RunOutcome.h"
#include "RunValues.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class LinhasDoArquivo;
class Tdm;

namespace db {
class BackgroundQuery;
class Transaction;
} // namespace db

// One export: the settings the window or the command line fill, the run values made from
// them once (prepare), the error log of the run, the status of each file and one method
// per SAGRES file. No widgets: the export window and the command line follow it through
// an ExportObserver. Threads, cancellation and the statements started beside the files
// before their own live in a private implementation (ExportRunImpl.h).
class ExportRun {
public:
    ExportRun(Tdm& dm, ExportObserver& observer);
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    Tdm& dm() const { return dm_; }
    ExportObserver& observer() const { return observer_; }
    const ExportSettings& settings() const { return settings_; }
    void setSettings(const ExportSettings& settings) { settings_ = settings; }

    // EXERCICIO as CADCLI.MEXER holds it, read again (the window's title, the run).
    QString loadEXERCICIO();

    // One press of "Gerar Arquivos" with the current settings: the pre-run checks,
    // the January updates, TCEPBPARAM.INI, the run values, the verification and the
    // generators of the ticked items; every message goes to the observer and the
    // outcome says how it ended. Never throws: a database or file error ends the run
    // as RunResult::Failed with the error kept in the outcome.
    RunOutcome run();

    // The run values from the settings and the database, after the checks of the
    // settings: the month, the entity (a code that names one), the unit code (digits,
    // six at most) and the output folder (made when missing). Throws RunRefused with the
    // message the run shows for a setting that does not pass, SagresError when the folder
    // cannot be made, db::DbError. Also for calling one generator directly.
    const RunValues& prepare();
    // The values of the last prepare(); only valid after it.
    const RunValues& valores() const { return *valores_; }

    // The items "Marcar Todos" ticks for month `mes` (items 1, 11 and 31 only in
    // January), and the items ticked by a month change.
    static QSet<int> itensMarcarTodos(int mes);
    static QSet<int> itensSoJaneiro();
    // The verification skips the bank checks when only the accounting journal files
    // (items 33 and/or 34) are ticked.
    static bool apenasContabil(const QSet<int>& itens);

    // Runs `generator` in place of item `item`'s own (tests and benchmarks that need
    // a generator of known behaviour).
    using Generator = std::function<void(ExportRun&)>;
    void setGenerator(int item, Generator generator);
    // The unit code is the first field of several files and the head of every file
    // name: six digits at most.
    static constexpr int kMaxDigitosUnidade = 6;

    // LOG_ERROS.XML of the run: settings().pastaLog (or the program folder).
    QString logPath() const;
    // The error log saved as the data set cdsXML_Erros in the data-packet format.
    // Throws db::DataPacketError.
    void saveErrorLog(const QString& path) const;

    // Request cancellation, from any thread: seen after the current file; while the
    // verification runs, its running statement is interrupted and no file is begun.
    void cancel();
    bool cancelado() const;

    // The generator of each ticked item, in item order, with the run values already
    // prepared. Returns normally, or throws ExportCancelled / db::DbError / std::exception.
    void runGenerators();

    // Adds an error-log row unless one with the same TIPO and ID (any case) exists.
    void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao);
    void ESCREVE_ESTATUS(const QString& ARQ, FileState CONDICAO);
    // ESCREVE_ESTATUS for a final CONDICAO (GeradoComSucesso, NenhumaInformacao,
    // DadosIncorretos or NaoGerado) when the line count and size are already known: a
    // generator does not read its own file back.
    void reportFinal(const QString& ARQ, const QString& path, FileState CONDICAO, qint64 lines, qint64 bytes);
    const QList<ErrorLogRow>& errorLog() const { return errorLog_; }
    // HOUVE_ERRO: this run logged an error.
    bool houveErro() const { return HOUVE_ERRO; }
    int filesDone() const { return filesDone_; }
    int filesTotal() const { return filesTotal_; }

    // CodigoUnidadeGestora of the data module with this run's unit code.
    QString CodigoUnidadeGestora(qint64 empresa);

    // Read-only read-committed transaction shared by the generators of a run.
    db::Transaction& leitura();
    void endReading();

    // The statement started for file `item` beside the files before it, taken over
    // (null when none was).
    std::unique_ptr<db::BackgroundQuery> antecipada(int item);
    // The rows of file `item`'s statement `sql`: those of the statement started beside
    // the files before it when there is one, else read in leitura().
    LinhasDoArquivo linhas(int item, const QString& sql);

    // Generators, in item order.
    void Orcamento();
    void UnidadeOrcamentaria();
    void Programas();
    void Acao();
    void PPA();
    void Dotacao();
    void CadastroContas();
    void RelacionamentoCCorrenteFontePagadora();
    void RelacionamentoReceitaExtra();
    void RelacionamentoDespesaExtra();
    void ReceitaPrevista();
    void AtualizacaoOrcamentaria();
    void Decretos();
    void Empenhos();
    void Estorno();
    void Liquidacao();
    void EstornoLiquidacao();
    void Pagamentos();
    void EstornoPagamento();
    void Retencao();
    void ReceitaOrcamentaria();
    void ReceitaExtra();
    void DespesaExtra();
    void TransfRecebida();
    void TransfConcedida();
    void CancelamentoRestos();
    void PagamentosRestos();
    void EstornoPagamentoRestos();
    void RetencaoRestos();
    void ConciliacaoBancaria();
    void SaldoInicial();
    void SaldoMensal();
    void DiarioFinanceiro();
    void LancamentoContabil();
    void Fornecedores();
    void Ordenador();
    void CodigoAgrupamentoFolhaPagamento();

private:
    // The file life cycle counts files and marks the run as having found data.
    friend class GeneratorFile;
    struct Impl;

    RunOutcome execute();
    RunOutcome stop(const UserMessage& message, RunControl focus = RunControl::None,
                    RunResult result = RunResult::Stopped);
    void resetErrorLog();
    // The checks of the entity (which it returns) and of the unit code, each where the
    // run makes it; throw RunRefused.
    EntidadeContabil checaEntidade();
    void checaUnidade();
    // The layout check of every file this run generated; a file that fails it is
    // removed and the run ends with the problems (throws SagresError).
    void checkGeneratedFiles();
    void saveCaminhoUnidade();
    // Starts the journal numbering beside the run, once.
    void iniciaNumeracao();
    // Starts the statements of the registry files after the accounting entries' beside it.
    void antecipaCadastros();
    // Starts the statements of the reconciliation files that come after item `atual`
    // beside the files before them.
    void antecipaConciliacao(int atual);

    Tdm& dm_;
    ExportObserver& observer_;
    ExportSettings settings_;
    std::optional<RunValues> valores_;
    QList<ErrorLogRow> errorLog_;
    QHash<int, Generator> generators_;
    std::unique_ptr<Impl> impl_;

    // The counters and flags of a run, set at its start.
    bool HOUVE_ERRO = false;
    bool ARQUIVOEXPORTAR = false;
    // The journal numbering of this run failed and was rolled back: the accounting
    // entries must not be written from the numbers of an earlier run.
    bool numeracaoFalhou = false;
    bool logReset_ = false;
    int filesDone_ = 0;
    int filesTotal_ = 0;
};
