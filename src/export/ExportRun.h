#pragma once

#include "ExportObserver.h"
#include "ExportSettings.h"
#include "RunOutcome.h"
#include "export/journal/LinhasDoArquivo.h"

#include "core/db/BackgroundQuery.h"
#include "core/db/DataSet.h"
#include "core/db/Transaction.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QHash>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

class NumeracaoParalela;
class Tdm;

// One export: the run values the generators read, the error log of the run, the
// status of each file and one method per SAGRES file. No widgets: the export window
// and the command line follow it through an ExportObserver.
class ExportRun {
public:
    ExportRun(Tdm& dm, ExportObserver& observer);
    ~ExportRun();

    Tdm& dm() { return dm_; }
    ExportObserver& observer() { return observer_; }
    const ExportSettings& settings() const { return settings_; }
    void setSettings(const ExportSettings& settings) { settings_ = settings; }

    // Month change: period values for month `mes` of `EXERCICIO`.
    void setMes(int mes);

    // EXERCICIO from CADCLI.MEXER (window show). run() reads it again.
    void loadEXERCICIO();

    // One press of "Gerar Arquivos" with the current settings: the pre-run checks,
    // the January updates, TCEPBPARAM.INI, the run values, the verification and the
    // generators of the ticked items; every message goes to the observer and the
    // outcome says how it ended. Never throws: a database or file error ends the run
    // as RunResult::Failed with the error kept in the outcome.
    RunOutcome run();

    // The run values of a run (EXERCICIO, period, TipoNEMPG, EMPRESAS_UG, COMPETENCIA,
    // PREFIXO, CaminhoTXT, PREFEITURA) from the settings, without the checks, the
    // messages or the verification: for calling one generator directly. Throws
    // std::invalid_argument when the month, entity or unit is not valid.
    void prepare();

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
    // A code typed for an entity or unit: a whole number from 0 up, blanks around
    // allowed. Anything else never reaches SQL.
    static bool codigoValido(const QString& codigo);
    // The unit code is the first field of several files and the head of every file
    // name: six digits at most.
    static constexpr int kMaxDigitosUnidade = 6;

    // LOG_ERROS.XML of the run: settings().pastaLog (or the program folder).
    QString logPath() const;
    // The error log as the data set cdsXML_Erros (SEQ, STATUS, TIPO, ID, ERRO,
    // SOLUCAO), and saved in the data-packet format. Throws db::DataPacketError.
    db::DataSet errorLogDataSet() const;
    void saveErrorLog(const QString& path) const;

    // Request cancellation, from any thread: seen after the current file; while the
    // verification runs, its running statement is interrupted and no file is begun.
    void cancel();

    // The generator of each ticked item, in item order, with the run values already
    // prepared. Returns normally, or throws ExportCancelled / db::DbError / std::exception.
    void runGenerators();

    // Adds an error-log row unless one with the same TIPO and ID (any case) exists.
    void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao);
    void ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO);
    // ESCREVE_ESTATUS for a final CONDICAO ("1", "3" or "0") when the line count and
    // size are already known: a generator does not read its own file back.
    void reportFinal(const QString& ARQ, const QString& path, const QString& CONDICAO, qint64 lines, qint64 bytes);
    const QList<ErrorLogRow>& errorLog() const { return errorLog_; }

    // "(coluna >= sDtIni AND coluna <= sDtFim)": the reference month.
    QString periodo(const QString& coluna) const;
    // " AND (alias.EMPRESA IN(EMPRESAS_UG))", or nothing with consolidated data.
    QString filtroEmpresa(const QString& alias) const;
    // CodigoUnidadeGestora of the data module with this run's unit code.
    QString CodigoUnidadeGestora(qint64 empresa);

    // Read-only read-committed transaction shared by the generators of a run.
    db::Transaction& leitura();
    void endReading();

    // Starts file `item`'s statement `sql` (or `producer`, which makes the rows that
    // stand for it) on an attachment and a thread of its own, beside the files before
    // it, when the run makes that file with its own generator. Whatever keeps it from
    // starting is left to the file's turn.
    void antecipa(int item, const QString& sql, db::BackgroundQuery::Producer producer = {});
    // The statement started for file `item`, taken over (null when none was).
    std::unique_ptr<db::BackgroundQuery> antecipada(int item);
    // The rows of file `item`'s statement `sql`: those of the statement started beside
    // the files before it when there is one, else read in leitura().
    LinhasDoArquivo linhas(int item, const QString& sql);

    // Run values.
    QString EXERCICIO;
    QDate DtIni;
    QDate DtFim;
    QString sDtIni;
    QString sDtFim;
    QString COMPETENCIA;
    QString PREFIXO;
    QString CaminhoTXT;
    QString zeros = QStringLiteral("000000");
    QString TipoNEMPG = QStringLiteral("P");
    QString TipoGeracao = QStringLiteral("1");
    bool PREFEITURA = false;
    QString EMPRESAS_UG;
    QString CODIGO_REC;
    QString CODIGO_DEP;
    bool ARQUIVOEXPORTAR = false;
    std::atomic_bool Parar{false};
    bool HOUVE_ERRO = false;
    // The journal numbering of this run failed and was rolled back: the accounting
    // entries must not be written from the numbers of an earlier run.
    bool numeracaoFalhou = false;
    int filesDone = 0;
    int filesTotal = 0;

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
    // Starts the statements of the registry files after the accounting entries' beside it.
    void antecipaCadastros();
    // Starts the statements of the reconciliation files that come after item `atual`
    // beside the files before them.
    void antecipaConciliacao(int atual);

private:
    RunOutcome execute();
    RunOutcome stop(const UserMessage& message, RunControl focus = RunControl::None,
                    RunResult result = RunResult::Stopped);
    void resetErrorLog();
    // The layout check of every file this run generated; a file that fails it is
    // removed and the run ends with the problems (throws std::runtime_error).
    void checkGeneratedFiles();
    void saveCaminhoUnidade();
    // Runs `work` with cancel() allowed to interrupt its statements.
    template <typename Work>
    auto interruptible(Work&& work);

    Tdm& dm_;
    ExportObserver& observer_;
    ExportSettings settings_;
    QList<ErrorLogRow> errorLog_;
    std::unique_ptr<db::Transaction> leitura_;
    // Starts the journal numbering beside the run (NumeracaoParalela), once.
    void iniciaNumeracao();
    // The journal numbering of a run with item 33, under way from the verification's
    // reading of the journal on; committed by the journal file's generator.
    std::unique_ptr<NumeracaoParalela> numeracaoParalela_;
    // Statements started beside the files before their own, by item: the reconciliation
    // files' once the numbering has walked the month, the accounting entries' once the
    // numbers are committed, the registry files' beside the accounting entries.
    std::map<int, std::unique_ptr<db::BackgroundQuery>> antecipadas_;
    bool logReset_ = false;
    QHash<int, Generator> generators_;
    // Each file this run generated with records and a SAGRES layout: its status name,
    // its path and the problems of its layout, checked on a thread of its own as soon
    // as the file is finished (the check of one file overlaps the making of the next).
    struct GeneratedFile {
        QString name;
        QString path;
        std::future<QStringList> problems;
    };
    std::vector<GeneratedFile> generated_;
    // Guard Parar for the interruptible work, which is told of a cancel.
    std::mutex cancelMutex_;
    std::condition_variable cancelChanged_;
};
