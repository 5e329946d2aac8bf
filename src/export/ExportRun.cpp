/*
 * Drives one export run: checks the settings and the database, runs the verification, calls each
 * ticked item's generator in table order, checks the finished files against their SAGRES layout
 * and reports each step to an ExportObserver. run() resets the run's state, calls execute(), turns
 * refused, cancelled or failed runs into a RunOutcome, then frees Impl's transactions and
 * background queries and rewrites the error log file once it was reset. Generators report through
 * ESCREVE_ERRO and ESCREVE_ESTATUS; the latter starts background layout checks that
 * checkGeneratedFiles collects after the last generator. cancel() sets Parar under a mutex and
 * wakes interruptible's watcher thread, which then interrupts the connection's statements.
 */
#include "ExportRun.h"

#include "EntidadeContabil.h"
#include "ExportItems.h"
#include "ExportRunError.h"
#include "ExportRunImpl.h"
#include "LayoutValidator.h"
#include "RecordLayouts.h"
#include "journal/LinhasDoArquivo.h"

#include "core/config/Diretorios.h"
#include "core/config/ExportParameters.h"
#include "core/db/DataPacket.h"
#include "core/db/DataSet.h"
#include "core/db/DbError.h"
#include "core/db/SqlDate.h"
#include "core/text/RecordRoutines.h"
#include "session/Tdm.h"
#include "verify/Verificacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <chrono>
#include <thread>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");

// The layout problems of a finished file, one line each.
QStringList problemasDeLeiaute(const QString& path, const RecordLayout* layout)
{
    // Runs on its own thread through std::async from reportFinal, which only launches it with a
    // non-null layout.
    QStringList problems;
    for (const LayoutProblem& problem : LayoutValidator::checkContents(path, *layout))
        problems << problem.line();
    return problems;
}

UserMessage info(const QString& text)
{
    return {kAtencao, text, UserMessage::Icon::Information};
}

UserMessage warning(const QString& caption, const QString& text)
{
    return {caption, text, UserMessage::Icon::Warning};
}

// File size in Kb as the status list shows it: two decimals at most, no trailing
// zeros, comma as decimal separator.
QString sizeText(qint64 bytes)
{
    // A size that could not be read (reportFinal passes -1 when the file does not exist) is shown
    // as "1 Kb".
    if (bytes < 0)
        return QStringLiteral("1 Kb");
    QString number = Arredonda2(static_cast<double>(bytes) / 1024.0, 2);
    // Zeros are chopped from the end until the comma, which is then dropped: "12,50" becomes
    // "12,5" and "10,00" becomes "10".
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char(',')))
        number.chop(1);
    return number + QStringLiteral(" Kb");
}

FileStatus detailedStatus(const QString& name, FileState state, qint64 lines, qint64 bytes, const QString& path)
{
    // Used only for files that have lines; the date is the day of the run, not the file's own time
    // stamp.
    FileStatus status;
    status.name = name;
    status.state = state;
    status.hasDetails = true;
    status.lines = lines;
    status.date = QDate::currentDate();
    status.size = sizeText(bytes);
    status.fullPath = path;
    return status;
}

// Output folders end with one separator, whoever filled them.
QString comSeparador(const QString& pasta, QChar separador)
{
    // An empty folder comes back empty so prepare can still refuse it.
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta;
    return pasta + separador;
}

// The error log as the data set cdsXML_Erros (SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO).
db::DataSet errorLogDataSet(const QList<ErrorLogRow>& rows)
{
    using db::FieldDef;
    using db::FieldType;
    db::DataSet log({FieldDef(QStringLiteral("SEQ"), FieldType::Integer),
                     FieldDef(QStringLiteral("STATUS"), FieldType::String, 1),
                     FieldDef(QStringLiteral("TIPO"), FieldType::String, 60),
                     FieldDef(QStringLiteral("ID"), FieldType::String, 60),
                     FieldDef(QStringLiteral("ERRO"), FieldType::String, 256),
                     FieldDef(QStringLiteral("SOLUCAO"), FieldType::Memo)});
    log.setName(QStringLiteral("cdsXML_Erros"));
    for (const ErrorLogRow& row : rows)
        log.appendRow({row.seq, row.status, row.tipo.left(60), row.id.left(60), row.erro.left(256), row.solucao});
    log.mergeChangeLog();
    return log;
}

} // namespace


// Impl keeps a reference back to this run; dm and observer are held by reference and must outlive
// it.
ExportRun::ExportRun(Tdm& dm, ExportObserver& observer)
    : dm_(dm), observer_(observer), impl_(std::make_unique<Impl>(*this))
{
}

ExportRun::~ExportRun() = default;

void ExportRun::runGenerators()
{
    // The ticked items are counted first so the file progress bar gets its maximum before the
    // first generator starts.
    filesDone_ = 0;
    filesTotal_ = 0;
    for (const ExportItem& item : exportItems())
        if (settings_.itens.contains(item.number))
            ++filesTotal_;
    observer_.fileProgress(0, filesTotal_);
    bool antecipou = false;
    for (const ExportItem& item : exportItems()) {
        if (!settings_.itens.contains(item.number))
            continue;
        // Once the numbering has walked the month, its core is free until the journal
        // file's turn: the reconciliation's statements, slow by the year's end, start.
        if (!antecipou && impl_->numeracaoParalela && impl_->numeracaoParalela->numerada()) {
            // Set before the call so the reconciliation is started at most once per run, even
            // though later items pass the same test.
            antecipou = true;
            antecipaConciliacao(item.number);
        }
        // A generator registered with setGenerator for this number replaces the table's member
        // pointer.
        if (const auto it = generators_.constFind(item.number); it != generators_.constEnd())
            (*it)(*this);
        else
            (this->*item.generator)();
    }
    // Commits the shared read transaction after the last generator; a later leitura() opens a new
    // one.
    endReading();
}

void ExportRun::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao)
{
    // The run counts as failed even when the row itself is dropped below as a duplicate.
    HOUVE_ERRO = true;
    // Only the first error per TIPO and ID pair is kept, compared without regard to case: after
    // ("EMPENHO", "12") a call with ("Empenho", "12") adds no row and tells the observer nothing.
    for (const ErrorLogRow& row : std::as_const(errorLog_))
        if (row.tipo.compare(TIPO, Qt::CaseInsensitive) == 0 && row.id.compare(ID, Qt::CaseInsensitive) == 0)
            return;
    ErrorLogRow row{SEQ, QStringLiteral("E"), TIPO, ID, Erro, Solucao};
    errorLog_.append(row);
    observer_.errorLogged(row);
}

void ExportRun::ESCREVE_ESTATUS(const QString& ARQ, FileState CONDICAO)
{
    // A file being filled gets a new status row and no file is read; processEvents lets a window
    // repaint and accept "Cancelar" before the generator starts writing.
    if (CONDICAO == FileState::SendoPreenchido) {
        observer_.fileStatusAdded(FileStatus{ARQ, FileState::SendoPreenchido, false, 0, {}, {}, {}});
        observer_.processEvents();
        return;
    }
    // Before prepare there are no run values, so the raw settings folder is used as typed, without
    // an added separator.
    const QString path = (valores_ ? valores_->pasta : settings_.caminho) + ARQ;
    const QFileInfo info(path);
    // No lines are counted for "Nenhuma Informação"; a missing file gives zero lines and a size of
    // -1.
    const qint64 lines = info.exists() && CONDICAO != FileState::NenhumaInformacao ? QuantidadeLinhas(path) : 0;
    reportFinal(ARQ, path, CONDICAO, lines, info.exists() ? info.size() : -1);
}

void ExportRun::reportFinal(const QString& ARQ, const QString& path, FileState CONDICAO, qint64 lines, qint64 bytes)
{
    const bool semArquivo = CONDICAO == FileState::DadosIncorretos || CONDICAO == FileState::NaoGerado;
    // Whatever an earlier run left under this name is not this run's result either.
    if (semArquivo && QFile::exists(path))
        QFile::remove(path);
    // Not generated, no information, and success with zero lines are shown without details; a
    // success with no lines is shown as "Nenhuma Informação", so an empty file never shows as
    // generated.
    if (CONDICAO == FileState::NaoGerado || CONDICAO == FileState::NenhumaInformacao
        || (CONDICAO == FileState::GeradoComSucesso && lines == 0)) {
        const FileState state = CONDICAO == FileState::NaoGerado ? FileState::NaoGerado : FileState::NenhumaInformacao;
        observer_.fileStatusChanged(FileStatus{ARQ, state, false, 0, {}, {}, {}});
        return;
    }
    // The layout is found by the ending of the file name; only successful files with lines and a
    // known layout are checked, in the background, and checkGeneratedFiles waits for the results.
    const RecordLayout* layout = RecordLayouts::endingName(ARQ);
    if (lines > 0 && CONDICAO == FileState::GeradoComSucesso && layout)
        impl_->generated.push_back({ARQ, path, std::async(std::launch::async, problemasDeLeiaute, path, layout)});
    if (lines > 0)
        observer_.fileStatusChanged(detailedStatus(ARQ, CONDICAO, lines, bytes, path));
    else
        observer_.fileStatusChanged(FileStatus{ARQ, CONDICAO, false, 0, {}, {}, {}});
}

QString ExportRun::CodigoUnidadeGestora(qint64 empresa)
{
    // Reads the unit from valores(), so this is only valid after prepare has filled the run
    // values.
    return dm_.CodigoUnidadeGestora(empresa, valores().unidade);
}

db::Transaction& ExportRun::leitura()
{
    // The open read transaction is reused; once it was committed or is no longer active, a new
    // read-only one is started on the session's connection.
    if (!impl_->leitura || !impl_->leitura->isActive())
        impl_->leitura = std::make_unique<db::Transaction>(dm_.Conexao(), db::Transaction::Mode::ReadOnly);
    return *impl_->leitura;
}

void ExportRun::Impl::antecipa(int item, const QString& sql, db::BackgroundQuery::Producer producer)
{
    // Nothing is prefetched for an item that is not ticked or whose generator was replaced with
    // setGenerator.
    if (!run.settings_.itens.contains(item) || run.generators_.contains(item))
        return;
    // These attachments are open beside the run's and each other, and their statements
    // read most pages once: a small page cache (2 MB instead of the engine's 16) keeps
    // the run's memory down without slowing them.
    db::ConnectionParams params = run.dm_.Conexao().params();
    params.pageBuffers = 256;
    try {
        antecipadas[item] = producer ? std::make_unique<db::BackgroundQuery>(params, sql, std::move(producer))
                                     : std::make_unique<db::BackgroundQuery>(params, sql);
    } catch (const std::exception&) {
    }
}

void ExportRun::Impl::clear()
{
    leitura.reset();
    numeracaoParalela.reset();
    antecipadas.clear();
    generated.clear();
}

std::unique_ptr<db::BackgroundQuery> ExportRun::antecipada(int item)
{
    // The prefetched query is handed over once: a second call for the same item returns nullptr.
    const auto it = impl_->antecipadas.find(item);
    if (it == impl_->antecipadas.end())
        return nullptr;
    std::unique_ptr<db::BackgroundQuery> consulta = std::move(it->second);
    impl_->antecipadas.erase(it);
    return consulta;
}

LinhasDoArquivo ExportRun::linhas(int item, const QString& sql)
{
    // The read transaction is opened even when a prefetched query exists, so both are given to the
    // reader.
    return LinhasDoArquivo(antecipada(item), leitura(), sql);
}

void ExportRun::endReading()
{
    if (impl_->leitura && impl_->leitura->isActive())
        impl_->leitura->commit();
    impl_->leitura.reset();
}

QString ExportRun::loadEXERCICIO()
{
    // CADCLI is reloaded first so a fiscal year changed since the last run is the one used.
    dm_.refreshCliente();
    return dm_.MEXER();
}

QSet<int> ExportRun::itensSoJaneiro()
{
    return {1, 11, 31};
}

QSet<int> ExportRun::itensMarcarTodos(int mes)
{
    // Outside January the January-only items 1, 11 and 31 are left out: itensMarcarTodos(3) gives
    // the other 34 item numbers.
    QSet<int> itens;
    for (const ExportItem& item : exportItems())
        itens.insert(item.number);
    if (mes != 1)
        itens -= itensSoJaneiro();
    return itens;
}

bool ExportRun::apenasContabil(const QSet<int>& itens)
{
    // True only for a non-empty selection made of items 33 and 34 alone: {33} and {33, 34} give
    // true, {33, 14} and the empty set give false.
    return !itens.isEmpty() && (itens - QSet<int>{33, 34}).isEmpty();
}

void ExportRun::setGenerator(int item, Generator generator)
{
    generators_.insert(item, std::move(generator));
}

QString ExportRun::logPath() const
{
    // Without a log folder in the settings the log goes to the program's folder.
    const QString folder = settings_.pastaLog.isEmpty() ? programFolder() : comSeparador(settings_.pastaLog, dm_.separator());
    return folder + QStringLiteral("LOG_ERROS.XML");
}

EntidadeContabil ExportRun::checaEntidade()
{
    // Checks in order: empty, not a valid code, not found; each refusal puts the focus on the
    // entity field.
    const QString codigo = settings_.empresa.trimmed();
    if (codigo.isEmpty())
        throw RunRefused(info(QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!")), RunControl::Empresa);
    if (!EntidadeContabil::codigoValido(codigo))
        throw RunRefused(info(QStringLiteral("Entidade Contábil \"") + codigo
                              + QStringLiteral("\" inválida!\rInforme o código numérico da entidade (TABEMPRESA).")),
                         RunControl::Empresa);
    // A code the search did not resolve names no entity: nothing is exported for it.
    std::optional<EntidadeContabil> entidade = EntidadeContabil::busca(leitura(), codigo);
    if (!entidade)
        throw RunRefused(info(QStringLiteral("Entidade Contábil \"") + codigo
                              + QStringLiteral("\" não encontrada!\rInforme o código de uma entidade cadastrada (TABEMPRESA).")),
                         RunControl::Empresa);
    return *entidade;
}

void ExportRun::checaUnidade()
{
    // Checks in order: empty, not a valid code, longer than kMaxDigitosUnidade; each refusal
    // focuses the unit field.
    const QString unidade = settings_.unidade.trimmed();
    if (unidade.isEmpty())
        throw RunRefused(info(QStringLiteral("Unidade Gestora,\rNão Pode Ficar Vázio!")), RunControl::Unidade);
    if (!EntidadeContabil::codigoValido(unidade))
        throw RunRefused(info(QStringLiteral("Unidade Gestora \"") + unidade
                              + QStringLiteral("\" inválida!\rInforme o código numérico da unidade gestora do SAGRES.")),
                         RunControl::Unidade);
    if (unidade.size() > kMaxDigitosUnidade)
        throw RunRefused(info(QStringLiteral("Unidade Gestora \"") + unidade
                              + QStringLiteral("\" inválida!\rO código da unidade gestora do SAGRES tem no máximo 6 dígitos.")),
                         RunControl::Unidade);
}

const RunValues& ExportRun::prepare()
{
    // Repeats the month and entity checks so the run values are never built from an invalid
    // setting.
    if (settings_.mes < 1 || settings_.mes > 12)
        throw RunRefused(info(QStringLiteral("Escolha o Mês de Referência !")), RunControl::Mes);
    const EntidadeContabil entidade = checaEntidade();
    checaUnidade();
    const QString pasta = comSeparador(settings_.caminho.trimmed(), dm_.separator());
    if (pasta.isEmpty())
        throw RunRefused(info(QStringLiteral("Pasta dos Arquivos,\rNão Pode Ficar Vázio!")), RunControl::Caminho);
    // A folder that cannot be created is an error rather than a refusal, so the run ends as
    // Failed.
    if (!QDir().mkpath(pasta))
        throw SagresError(QStringLiteral("Não foi possível criar a pasta ") + pasta);

    RunValues v;
    v.mes = settings_.mes;
    v.ano = loadEXERCICIO().toInt();
    v.empresa = settings_.empresa.trimmed().toLongLong();
    v.unidade = settings_.unidade.trimmed();
    v.consolidado = settings_.consolidado;
    v.pasta = pasta;
    // The relationship window may have changed an entity's unit code since the last run.
    dm_.refreshGestora();
    db::Transaction& tr = leitura();

    // Numbering format of commitments.
    db::ResultSet formato = tr.query(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI"));
    // No CADCLI row or a null FORMATO_EMP both give "P".
    v.TipoNEMPG = formato.next() ? formato.value(0).asTrimmed() : QStringLiteral("P");

    // Every entity whose managing unit is the one of the export.
    QStringList empresas;
    db::ResultSet ug = tr.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ?"), {v.unidade.toLongLong()});
    while (ug.next())
        empresas << QString::number(ug.value(0).asInt());
    // The entity numbers joined by commas, for example "3,7"; empty when no entity is related to
    // the unit.
    v.EMPRESAS_UG = empresas.join(QLatin1Char(','));

    v.PREFEITURA = entidade.prefeitura();
    // The values are stored last: any throw above leaves valores_ empty, as run() reset it.
    valores_ = std::move(v);
    return *valores_;
}

void ExportRun::cancel()
{
    {
        // Parar is set under the mutex so the watcher in interruptible cannot miss the wake-up
        // between its check and its wait.
        std::lock_guard lock(impl_->cancelMutex);
        impl_->Parar = true;
    }
    impl_->cancelChanged.notify_all();
}

bool ExportRun::cancelado() const
{
    return impl_->Parar;
}

template <typename Work>
auto ExportRun::Impl::interruptible(Work&& work)
{
    // Once cancelled, `work` is not run at all and the default value of its result type is
    // returned.
    if (Parar)
        return decltype(work()){};
    // While `work` runs, a cancel interrupts its statements. A request that reaches the
    // attachment between two statements is lost, so it is repeated until `work` ends.
    bool acabou = false;
    std::thread interruptor([this, &acabou] {
        std::unique_lock lock(cancelMutex);
        cancelChanged.wait(lock, [&] { return acabou || Parar; });
        // After a cancel the connection is asked to cancel every 20 ms until `work` ends.
        while (!acabou) {
            run.dm_.Conexao().cancelOperation();
            cancelChanged.wait_for(lock, std::chrono::milliseconds(20), [&] { return acabou; });
        }
    });
    // The destructor runs also when `work` throws, so the watcher thread is always told to stop
    // and always joined before returning.
    struct Guard {
        Impl& impl;
        bool& acabou;
        std::thread& interruptor;
        ~Guard()
        {
            {
                std::lock_guard lock(impl.cancelMutex);
                acabou = true;
            }
            impl.cancelChanged.notify_all();
            interruptor.join();
            // A request that came after the last statement must not cancel the next one.
            if (impl.Parar)
                impl.run.dm_.Conexao().clearCancel();
        }
    } guard{*this, acabou, interruptor};
    return work();
}

RunOutcome ExportRun::stop(const UserMessage& message, RunControl focus, RunResult result)
{
    // The message is shown here; runEnded later gets the same outcome with its focus.
    observer_.showMessage(message);
    RunOutcome outcome;
    outcome.result = result;
    outcome.message = message;
    outcome.focus = focus;
    return outcome;
}

void ExportRun::resetErrorLog()
{
    // The old log file is removed and an empty one written at once, so a run that stops early
    // never leaves the previous run's errors on disk.
    errorLog_.clear();
    const QString path = logPath();
    if (QFile::exists(path))
        QFile::remove(path);
    saveErrorLog(path);
    logReset_ = true;
    observer_.errorLogReset();
}

RunOutcome ExportRun::run()
{
    observer_.runStarted();
    HOUVE_ERRO = false;
    // Parar is cleared here, so a cancel that came between runs has no effect on this one.
    impl_->Parar = false;
    // Each run says whether it found data: a run of an empty month after a run of a
    // full one must not report "Arquivos Gerados Com Sucesso!".
    ARQUIVOEXPORTAR = false;
    numeracaoFalhou = false;
    filesDone_ = 0;
    filesTotal_ = 0;
    logReset_ = false;
    valores_.reset();
    impl_->generated.clear();

    RunOutcome outcome;
    try {
        // Refusals and cancels become messages; any other exception ends the run as Failed and is
        // kept in the outcome, with no message shown here.
        outcome = execute();
    } catch (const RunRefused& e) {
        outcome = stop(e.userMessage(), e.focus());
    } catch (const ExportCancelled& e) {
        outcome = stop({QStringLiteral("Gerando Arquivo"), e.message(), UserMessage::Icon::Error}, RunControl::None,
                       RunResult::Cancelled);
    } catch (const std::exception& e) {
        outcome.result = RunResult::Failed;
        outcome.errorText = QString::fromUtf8(e.what());
        outcome.error = std::current_exception();
    }

    // The read transaction of a run ended by an error is not committed.
    impl_->clear();
    // The log file holds this run's rows as soon as the run has reset it.
    if (logReset_) {
        try {
            // A failure to save the log only replaces the outcome when the run had not already
            // failed, so the first error is the one reported.
            saveErrorLog(logPath());
        } catch (const std::exception& e) {
            if (outcome.result != RunResult::Failed) {
                outcome.result = RunResult::Failed;
                outcome.errorText = QString::fromUtf8(e.what());
                outcome.error = std::current_exception();
            }
        }
    }
    observer_.runEnded(outcome);
    return outcome;
}

void ExportRun::iniciaNumeracao()
{
    // The journal numbering runs beside the rest of the verification and the files before
    // its own, none of which reads the journal: two attachments reading and writing the
    // same pages slow each other down many times over.
    if (settings_.itens.contains(33) && !generators_.contains(33) && !impl_->numeracaoParalela)
        impl_->numeracaoParalela
            = std::make_unique<NumeracaoParalela>(dm_.Conexao().params(), valores().sDtIni(), valores().sDtFim());
}

RunOutcome ExportRun::execute()
{
    const int mes = settings_.mes;
    // The checks run from cheapest to most costly; each one stops the run before anything is
    // written.
    if (mes < 1 || mes > 12)
        return stop(info(QStringLiteral("Escolha o Mês de Referência !")), RunControl::Mes);

    observer_.selectionPanel(false);
    resetErrorLog();

    const QString exercicio = loadEXERCICIO();
    const VoraIni& ini = dm_.voraIni();
    const QChar sep = dm_.separator();

    if (!QFile::exists(RetornaDiretorio(QStringLiteral("TD"), ini, sep) + QStringLiteral("TCEPB_SUBELEMDESP_2013.XML")))
        return stop(warning(kInterrompido,
                            QStringLiteral("Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi "
                                           "encontrado!\rAtualize o sistema baixando o módulo: \"VORA - Auxiliares (Tabdef)\"")));

    // The year makes every period date: four digits and nothing else. Without a year
    // there is no month to look for payments in.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    // The year must be exactly four digits, since every period date below is built from it.
    if (!fourDigits.match(exercicio).hasMatch())
        return stop(info(QStringLiteral("O Exercício (") + exercicio + QStringLiteral(") não é Válido!")));
    const int ano = exercicio.toInt();

    {
        // The month's payments run from its first day to addMonths(1).addDays(-1), its last day:
        // for month 2 that is the end of February, 28 or 29 as the year gives.
        const QDate inicio(ano, mes, 1);
        db::ResultSet semRateio = leitura().query(
            QStringLiteral("SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG "
                           "WHERE ID IS NULL AND ORDPAG.COMP='S' AND  ORDPAG.DTPAG>=? AND  ORDPAG.DTPAG<=?"),
            {inicio, inicio.addMonths(1).addDays(-1)});
        if (semRateio.next())
            return stop(warning(kInterrompido,
                                QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                                               "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de "
                                               "pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"")));
    }

    checaEntidade();

    {
        db::ResultSet rel = leitura().query(QStringLiteral(
            "SELECT DISTINCT    COUNT(*) AS TOT  FROM TABUNIDADE T    INNER JOIN DESDIS D ON D.CODLO   = T.CODLO    "
            "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND "
            "(T.CODLO <> '')) AND T.CODAUDESP IS NULL"));
        // Any budget unit used by a non-extra allotment but still without a SAGRES code stops the
        // run.
        if (rel.next() && rel.value(0).asInt() >= 1)
            return stop(warning(kInterrompido,
                                QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está Completo!\r"
                                               "Acesse o Menu \"Relacionamento das Tabelas\" > \"Relacionamento das "
                                               "Unidades Orçamentárias (VORA - SAGRES)\"")));
    }
    // The read transaction is committed before January's write transaction starts.
    endReading();

    if (mes == 1) {
        // Outside January the registry files export only rows inserted in the month;
        // January takes the whole chart.
        db::Transaction tr(dm_.Conexao(), db::Transaction::Mode::ReadWrite);
        const QDate inicio(ano, 1, 1);
        tr.execute(QStringLiteral("UPDATE DESDIS SET DT_INSERIR = ?"), {inicio});
        tr.execute(QStringLiteral("UPDATE DESCON SET DT_INSERIR = ?"), {inicio});
        tr.execute(QStringLiteral("UPDATE CONPLA_VORA SET DT_INSERIR = ?"), {inicio});
        tr.commit();
    }

    observer_.generationStarted();
    checaUnidade();

    observer_.recordProgress(0, 0);
    // From here on the run values exist, so valores() and CodigoUnidadeGestora may be used.
    const RunValues& v = prepare();
    // A consolidated run exports every entity and never reads the unit's list.
    if (v.EMPRESAS_UG.isEmpty() && !v.consolidado)
        return stop(warning(kAtencao,
                            QStringLiteral("Nenhuma Entidade Contábil está relacionada à Unidade Gestora ") + v.unidade
                                + QStringLiteral("!\rNenhum arquivo foi gerado.\r\rVerifique o Menu \"Relacionamento das "
                                                 "Tabelas\" > \"Relacionamento das Entidades Contábeis (VORA - SAGRES)\"")),
                    RunControl::Unidade);

    observer_.processEvents();
    if (impl_->Parar)
        return stop(info(QStringLiteral("Operação Cancelada!!")), RunControl::None, RunResult::Cancelled);

    observer_.waiting(true);
    {
        Verificacao verifica(dm_.Conexao());
        verifica.apenas_contabil = apenasContabil(settings_.itens);
        // The hook lets the journal numbering start while the rest of the verification still runs.
        verifica.aposDiario = [this] { iniciaNumeracao(); };
        const bool problemas
            = impl_->interruptible([&] { return verifica.verificacao_inicial(v.mes, v.DtFim(), settings_.empresa); });
        // Parar is tested before the result, since an interrupted statement can leave a false
        // report.
        if (impl_->Parar) {
            // Whatever the interrupted statement left (an error, a partial report) is
            // the cancel's doing, not the data's.
            observer_.waiting(false);
            return stop(info(QStringLiteral("Operação Cancelada!!")), RunControl::None, RunResult::Cancelled);
        }
        if (problemas) {
            // A database error inside the verification is thrown on, so the run ends as Failed
            // instead of showing a report.
            if (verifica.erroBanco()) {
                observer_.waiting(false);
                std::rethrow_exception(verifica.erroBanco());
            }
            if (verifica.erro())
                observer_.showMessage(*verifica.erro());
            observer_.verificationFailed(verifica.Memo1());
            observer_.waiting(false);
            // A verification with problems ends as Stopped with its report in the outcome and no
            // message from stop.
            RunOutcome outcome;
            outcome.result = RunResult::Stopped;
            outcome.verificacao = verifica.Memo1();
            return outcome;
        }
    }
    observer_.waiting(false);

    // An empty selection is found only after the verification has run.
    if (settings_.itens.isEmpty()) {
        RunOutcome outcome = stop(warning(kAtencao, QStringLiteral("Selecione pelo menos um Arquivo para Gerar!")),
                                  RunControl::Selecao);
        observer_.selectionPanel(true);
        return outcome;
    }

    iniciaNumeracao();
    runGenerators();
    // A file that fails its layout check throws here, before saveCaminhoUnidade, so the folder and
    // unit are not saved.
    checkGeneratedFiles();
    // Only a run that got through every check and to its end remembers its folder and
    // unit: a refused or cancelled one must not replace what the user saved before.
    saveCaminhoUnidade();

    // Logged errors take precedence over generated data when the result is chosen.
    if (HOUVE_ERRO)
        return stop(warning(QStringLiteral("Resultado..."),
                            QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")),
                    RunControl::None, RunResult::IncorrectData);
    if (ARQUIVOEXPORTAR)
        return stop({QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"),
                     UserMessage::Icon::Information},
                    RunControl::None, RunResult::Generated);
    return stop(warning(QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!")),
                RunControl::None, RunResult::NothingToExport);
}

void ExportRun::checkGeneratedFiles()
{
    QStringList failed;
    for (Impl::GeneratedFile& file : impl_->generated) {
        // get() waits for that file's check to finish.
        const QStringList problems = file.problems.get();
        observer_.fileChecked(file.name, problems);
        if (!problems.isEmpty()) {
            // The collector would refuse it: it is not left under its SAGRES name.
            QFile::remove(file.path);
            failed << problems;
        }
    }
    // Emptied so a later run does not wait on these checks again.
    impl_->generated.clear();
    if (!failed.isEmpty())
        throw SagresError(QStringLiteral("Arquivos fora do leiaute do SAGRES foram removidos:\r")
                          + failed.join(QLatin1Char('\r')));
}

void ExportRun::saveCaminhoUnidade()
{
    ExportParameters parametros(ExportParameters::iniPath(dm_.voraIni(), dm_.separator()));
    // A failure to save is only shown; the run goes on to its result.
    if (!parametros.saveCaminhoUnidade(valores().pasta, settings_.unidade))
        observer_.generatorMessage(warning(kAtencao, QStringLiteral("Não foi possível gravar a pasta e a unidade gestora em ")
                                                         + parametros.path() + QStringLiteral(":\r")
                                                         + parametros.errorString()));
}

void ExportRun::saveErrorLog(const QString& path) const
{
    // Any exception from the save reaches run(), which turns it into a Failed outcome.
    db::DataPacket::save(errorLogDataSet(errorLog_), path);
}
