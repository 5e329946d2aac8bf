#include "ExportRun.h"

#include "ExportItems.h"
#include "ExportRunError.h"
#include "LayoutValidator.h"
#include "RecordLayouts.h"
#include "core/config/ExportParameters.h"
#include "export/journal/NumeracaoParalela.h"

#include "core/config/Diretorios.h"
#include "core/db/DataPacket.h"
#include "core/db/DbError.h"
#include "core/text/RecordRoutines.h"
#include "session/Tdm.h"
#include "verify/Verificacao.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");

// The layout problems of a finished file, one line each.
QStringList problemasDeLeiaute(const QString& path, const RecordLayout* layout)
{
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

// 'DD.MM.YYYY' (a period literal) without its apostrophes, to be bound as a parameter.
QString literalDate(const QString& sDt)
{
    QString text = sDt;
    text.remove(QLatin1Char('\''));
    return text;
}

// File size in Kb as the status list shows it: two decimals at most, no trailing
// zeros, comma as decimal separator.
QString sizeText(qint64 bytes)
{
    if (bytes < 0)
        return QStringLiteral("1 Kb");
    QString number = Arredonda2(static_cast<double>(bytes) / 1024.0, 2);
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char(',')))
        number.chop(1);
    return number + QStringLiteral(" Kb");
}

FileStatus detailedStatus(const QString& name, FileState state, qint64 lines, qint64 bytes, const QString& path)
{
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

} // namespace

ExportRun::ExportRun(Tdm& dm, ExportObserver& observer)
    : dm_(dm), observer_(observer)
{
}

ExportRun::~ExportRun() = default;

void ExportRun::setMes(int mes)
{
    settings_.mes = mes;
    const int year = EXERCICIO.toInt();
    const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    const int lastDay = Retorna_ultimo_dia_mes(mes, year);
    DtIni = QDate(year, mes, mes == 1 ? 2 : 1);
    DtFim = QDate(year, mes, lastDay);
    sDtIni = QStringLiteral("'01.") + mm + QLatin1Char('.') + EXERCICIO + QLatin1Char('\'');
    sDtFim = QStringLiteral("'%1.").arg(lastDay, 2, 10, QLatin1Char('0')) + mm + QLatin1Char('.') + EXERCICIO
        + QLatin1Char('\'');
}

void ExportRun::runGenerators()
{
    filesDone = 0;
    filesTotal = 0;
    for (const ExportItem& item : exportItems())
        if (settings_.itens.contains(item.number))
            ++filesTotal;
    observer_.fileProgress(0, filesTotal);
    bool antecipou = false;
    for (const ExportItem& item : exportItems()) {
        if (!settings_.itens.contains(item.number))
            continue;
        // Once the numbering has walked the month, its core is free until the journal
        // file's turn: the reconciliation's statements, slow by the year's end, start.
        if (!antecipou && numeracaoParalela_ && numeracaoParalela_->numerada()) {
            antecipou = true;
            antecipaConciliacao(item.number);
        }
        if (const auto it = generators_.constFind(item.number); it != generators_.constEnd())
            (*it)(*this);
        else
            (this->*item.generator)();
    }
    endReading();
}

void ExportRun::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao)
{
    HOUVE_ERRO = true;
    for (const ErrorLogRow& row : std::as_const(errorLog_))
        if (row.tipo.compare(TIPO, Qt::CaseInsensitive) == 0 && row.id.compare(ID, Qt::CaseInsensitive) == 0)
            return;
    ErrorLogRow row{SEQ, QStringLiteral("E"), TIPO, ID, Erro, Solucao};
    errorLog_.append(row);
    observer_.errorLogged(row);
}

void ExportRun::ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO)
{
    const QString path = settings_.caminho + ARQ;
    if (CONDICAO == QLatin1String("2")) {
        observer_.fileStatusAdded(FileStatus{ARQ, FileState::SendoPreenchido, false, 0, {}, {}, {}});
        observer_.processEvents();
        return;
    }
    const QFileInfo info(path);
    const qint64 lines = info.exists() && CONDICAO != QLatin1String("3") ? QuantidadeLinhas(path) : 0;
    reportFinal(ARQ, path, CONDICAO, lines, info.exists() ? info.size() : -1);
}

void ExportRun::reportFinal(const QString& ARQ, const QString& path, const QString& CONDICAO, qint64 lines,
                            qint64 bytes)
{
    FileState state = FileState::GeradoComSucesso;
    const bool semArquivo = CONDICAO == QLatin1String("0") || CONDICAO == QLatin1String("4");
    // Whatever an earlier run left under this name is not this run's result either.
    if (semArquivo && QFile::exists(path))
        QFile::remove(path);
    if (CONDICAO == QLatin1String("4")) {
        observer_.fileStatusChanged(FileStatus{ARQ, FileState::NaoGerado, false, 0, {}, {}, {}});
        return;
    }
    if (CONDICAO == QLatin1String("0")) {
        state = FileState::DadosIncorretos;
    } else if (CONDICAO == QLatin1String("3") || lines == 0) {
        observer_.fileStatusChanged(FileStatus{ARQ, FileState::NenhumaInformacao, false, 0, {}, {}, {}});
        return;
    }
    const RecordLayout* layout = RecordLayouts::endingName(ARQ);
    if (lines > 0 && state == FileState::GeradoComSucesso && layout)
        generated_.push_back({ARQ, path, std::async(std::launch::async, problemasDeLeiaute, path, layout)});
    if (lines > 0)
        observer_.fileStatusChanged(detailedStatus(ARQ, state, lines, bytes, path));
    else
        observer_.fileStatusChanged(FileStatus{ARQ, state, false, 0, {}, {}, {}});
}

QString ExportRun::periodo(const QString& coluna) const
{
    return QLatin1Char('(') + coluna + QStringLiteral(" >= ") + sDtIni + QStringLiteral(" AND ") + coluna
        + QStringLiteral(" <= ") + sDtFim + QLatin1Char(')');
}

QString ExportRun::filtroEmpresa(const QString& alias) const
{
    if (settings_.consolidado)
        return {};
    return QStringLiteral(" AND (") + alias + QStringLiteral(".EMPRESA IN(") + EMPRESAS_UG + QStringLiteral("))");
}

QString ExportRun::CodigoUnidadeGestora(qint64 empresa)
{
    return dm_.CodigoUnidadeGestora(empresa, settings_.unidade);
}

db::Transaction& ExportRun::leitura()
{
    if (!leitura_ || !leitura_->isActive())
        leitura_ = std::make_unique<db::Transaction>(dm_.Conexao(), db::Transaction::Mode::ReadOnly);
    return *leitura_;
}

void ExportRun::antecipa(int item, const QString& sql, db::BackgroundQuery::Producer producer)
{
    if (!settings_.itens.contains(item) || generators_.contains(item))
        return;
    // These attachments are open beside the run's and each other, and their statements
    // read most pages once: a small page cache (2 MB instead of the engine's 16) keeps
    // the run's memory down without slowing them.
    db::ConnectionParams params = dm_.Conexao().params();
    params.pageBuffers = 256;
    try {
        antecipadas_[item] = producer ? std::make_unique<db::BackgroundQuery>(params, sql, std::move(producer))
                                      : std::make_unique<db::BackgroundQuery>(params, sql);
    } catch (const std::exception&) {
    }
}

std::unique_ptr<db::BackgroundQuery> ExportRun::antecipada(int item)
{
    const auto it = antecipadas_.find(item);
    if (it == antecipadas_.end())
        return nullptr;
    std::unique_ptr<db::BackgroundQuery> consulta = std::move(it->second);
    antecipadas_.erase(it);
    return consulta;
}

LinhasDoArquivo ExportRun::linhas(int item, const QString& sql)
{
    return LinhasDoArquivo(antecipada(item), leitura(), sql);
}

void ExportRun::endReading()
{
    if (leitura_ && leitura_->isActive())
        leitura_->commit();
    leitura_.reset();
}

void ExportRun::loadEXERCICIO()
{
    dm_.refreshCliente();
    EXERCICIO = dm_.MEXER();
}

QSet<int> ExportRun::itensSoJaneiro()
{
    return {1, 11, 31};
}

QSet<int> ExportRun::itensMarcarTodos(int mes)
{
    QSet<int> itens;
    for (const ExportItem& item : exportItems())
        itens.insert(item.number);
    if (mes != 1)
        itens -= itensSoJaneiro();
    return itens;
}

bool ExportRun::apenasContabil(const QSet<int>& itens)
{
    return !itens.isEmpty() && (itens - QSet<int>{33, 34}).isEmpty();
}

void ExportRun::setGenerator(int item, Generator generator)
{
    generators_.insert(item, std::move(generator));
}

bool ExportRun::codigoValido(const QString& codigo)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(codigo.trimmed()).hasMatch();
}

QString ExportRun::logPath() const
{
    const QString folder = settings_.pastaLog.isEmpty() ? programFolder() : settings_.pastaLog;
    return folder + QStringLiteral("LOG_ERROS.XML");
}

void ExportRun::prepare()
{
    if (settings_.mes < 1 || settings_.mes > 12)
        throw std::invalid_argument("month out of range");
    if (!codigoValido(settings_.empresa) || !codigoValido(settings_.unidade))
        throw std::invalid_argument("entity and unit must be whole numbers");
    if (EXERCICIO.isEmpty())
        loadEXERCICIO();
    setMes(settings_.mes);
    db::Transaction& tr = leitura();

    // Numbering format of commitments.
    db::ResultSet formato = tr.query(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI"));
    TipoNEMPG = formato.next() ? formato.value(0).asTrimmed() : QStringLiteral("P");

    // Every entity whose managing unit is the one of the export.
    QStringList empresas;
    db::ResultSet ug = tr.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ?"),
                                {settings_.unidade.trimmed().toLongLong()});
    while (ug.next())
        empresas << QString::number(ug.value(0).asInt());
    EMPRESAS_UG = empresas.join(QLatin1Char(','));

    zeros = QStringLiteral("000000");
    TipoGeracao = QStringLiteral("1");
    COMPETENCIA = sDtFim.mid(4, 2) + sDtFim.mid(7, 4);
    PREFIXO = settings_.unidade.trimmed() + COMPETENCIA;
    CaminhoTXT = settings_.caminho + PREFIXO;

    db::ResultSet tipo = tr.query(QStringLiteral("select tipo from tabempresa where empresa = ?"),
                                  {settings_.empresa.trimmed().toLongLong()});
    PREFEITURA = tipo.next() && tipo.value(0).asTrimmed() == QLatin1String("1");
}

void ExportRun::cancel()
{
    {
        std::lock_guard lock(cancelMutex_);
        Parar = true;
    }
    cancelChanged_.notify_all();
}

template <typename Work>
auto ExportRun::interruptible(Work&& work)
{
    if (Parar)
        return decltype(work()){};
    // While `work` runs, a cancel interrupts its statements. A request that reaches the
    // attachment between two statements is lost, so it is repeated until `work` ends.
    bool acabou = false;
    std::thread interruptor([this, &acabou] {
        std::unique_lock lock(cancelMutex_);
        cancelChanged_.wait(lock, [&] { return acabou || Parar; });
        while (!acabou) {
            dm_.Conexao().cancelOperation();
            cancelChanged_.wait_for(lock, std::chrono::milliseconds(20), [&] { return acabou; });
        }
    });
    struct Guard {
        ExportRun& run;
        bool& acabou;
        std::thread& interruptor;
        ~Guard()
        {
            {
                std::lock_guard lock(run.cancelMutex_);
                acabou = true;
            }
            run.cancelChanged_.notify_all();
            interruptor.join();
            // A request that came after the last statement must not cancel the next one.
            if (run.Parar)
                run.dm_.Conexao().clearCancel();
        }
    } guard{*this, acabou, interruptor};
    return work();
}

RunOutcome ExportRun::stop(const UserMessage& message, RunControl focus, RunResult result)
{
    observer_.showMessage(message);
    RunOutcome outcome;
    outcome.result = result;
    outcome.message = message;
    outcome.focus = focus;
    return outcome;
}

void ExportRun::resetErrorLog()
{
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
    Parar = false;
    // Each run says whether it found data: a run of an empty month after a run of a
    // full one must not report "Arquivos Gerados Com Sucesso!".
    ARQUIVOEXPORTAR = false;
    numeracaoFalhou = false;
    filesDone = 0;
    filesTotal = 0;
    logReset_ = false;
    generated_.clear();

    RunOutcome outcome;
    try {
        outcome = execute();
    } catch (const ExportCancelled&) {
        outcome = stop({QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!"),
                        UserMessage::Icon::Error},
                       RunControl::None, RunResult::Cancelled);
    } catch (const db::DbError& e) {
        outcome.result = RunResult::Failed;
        outcome.errorText = e.message();
        outcome.error = std::current_exception();
    } catch (const FatalError& e) {
        outcome.result = RunResult::Failed;
        outcome.errorText = e.message.text;
        outcome.error = std::current_exception();
    } catch (const std::exception& e) {
        outcome.result = RunResult::Failed;
        outcome.errorText = QString::fromUtf8(e.what());
        outcome.error = std::current_exception();
    }

    // The read transaction of a run ended by an error is not committed; a numbering
    // the journal file did not take is rolled back, a statement started for a file the
    // run did not reach is stopped.
    leitura_.reset();
    numeracaoParalela_.reset();
    antecipadas_.clear();
    generated_.clear();   // waits for the layout checks of a run that ended before them
    // The log file holds this run's rows as soon as the run has reset it.
    if (logReset_) {
        try {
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
    if (settings_.itens.contains(33) && !generators_.contains(33) && !numeracaoParalela_)
        numeracaoParalela_ = std::make_unique<NumeracaoParalela>(dm_.Conexao().params(), sDtIni, sDtFim);
}

RunOutcome ExportRun::execute()
{
    const int mes = settings_.mes;
    if (mes < 1 || mes > 12)
        return stop(info(QStringLiteral("Escolha o Mês de Referência !")), RunControl::Mes);

    observer_.selectionPanel(false);
    resetErrorLog();

    loadEXERCICIO();
    setMes(mes);
    const VoraIni& ini = dm_.voraIni();
    const QChar sep = dm_.separator();

    if (!QFile::exists(RetornaDiretorio(QStringLiteral("TD"), ini, sep) + QStringLiteral("TCEPB_SUBELEMDESP_2013.XML")))
        return stop(warning(kInterrompido,
                            QStringLiteral("Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi "
                                           "encontrado!\rAtualize o sistema baixando o módulo: \"VORA - Auxiliares (Tabdef)\"")));

    {
        db::Transaction& tr = leitura();
        db::ResultSet semRateio = tr.query(
            QStringLiteral("SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG "
                           "WHERE ID IS NULL AND ORDPAG.COMP='S' AND  ORDPAG.DTPAG>=? AND  ORDPAG.DTPAG<=?"),
            {literalDate(sDtIni), literalDate(sDtFim)});
        if (semRateio.next())
            return stop(warning(kInterrompido,
                                QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                                               "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de "
                                               "pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"")));
    }

    // The year goes into every period literal: four digits and nothing else.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(EXERCICIO).hasMatch())
        return stop(info(QStringLiteral("O Exercício (") + EXERCICIO + QStringLiteral(") não é Válido!")));

    if (settings_.empresa.trimmed().isEmpty())
        return stop(info(QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!")), RunControl::Empresa);
    if (!codigoValido(settings_.empresa))
        return stop(info(QStringLiteral("Entidade Contábil \"") + settings_.empresa.trimmed()
                         + QStringLiteral("\" inválida!\rInforme o código numérico da entidade (TABEMPRESA).")),
                    RunControl::Empresa);
    // A code the search did not resolve names no entity: nothing is exported for it.
    if (!leitura().query(QStringLiteral("select empresa from TABEMPRESA where empresa = ?"),
                         {settings_.empresa.trimmed().toLongLong()}).next())
        return stop(info(QStringLiteral("Entidade Contábil \"") + settings_.empresa.trimmed()
                         + QStringLiteral("\" não encontrada!\rInforme o código de uma entidade cadastrada (TABEMPRESA).")),
                    RunControl::Empresa);

    {
        db::ResultSet rel = leitura().query(QStringLiteral(
            "SELECT DISTINCT    COUNT(*) AS TOT  FROM TABUNIDADE T    INNER JOIN DESDIS D ON D.CODLO   = T.CODLO    "
            "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND "
            "(T.CODLO <> '')) AND T.CODAUDESP IS NULL"));
        if (rel.next() && rel.value(0).asInt() >= 1)
            return stop(warning(kInterrompido,
                                QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está Completo!\r"
                                               "Acesse o Menu \"Relacionamento das Tabelas\" > \"Relacionamento das "
                                               "Unidades Orçamentárias (VORA - SAGRES)\"")));
    }
    endReading();

    if (mes == 1) {
        // Outside January the registry files export only rows inserted in the month;
        // January takes the whole chart.
        db::Transaction tr(dm_.Conexao(), db::Transaction::Mode::ReadWrite);
        const QString inicio = QStringLiteral("01.01.") + EXERCICIO;
        tr.execute(QStringLiteral("UPDATE DESDIS SET DT_INSERIR = ?"), {inicio});
        tr.execute(QStringLiteral("UPDATE DESCON SET DT_INSERIR = ?"), {inicio});
        tr.execute(QStringLiteral("UPDATE CONPLA_VORA SET DT_INSERIR = ?"), {inicio});
        tr.commit();
    }

    observer_.generationStarted();

    if (settings_.unidade.trimmed().isEmpty())
        return stop(info(QStringLiteral("Unidade Gestora,\rNão Pode Ficar Vázio!")), RunControl::Unidade);
    if (!codigoValido(settings_.unidade))
        return stop(info(QStringLiteral("Unidade Gestora \"") + settings_.unidade.trimmed()
                         + QStringLiteral("\" inválida!\rInforme o código numérico da unidade gestora do SAGRES.")),
                    RunControl::Unidade);
    if (settings_.unidade.trimmed().size() > kMaxDigitosUnidade)
        return stop(info(QStringLiteral("Unidade Gestora \"") + settings_.unidade.trimmed()
                         + QStringLiteral("\" inválida!\rO código da unidade gestora do SAGRES tem no máximo 6 dígitos.")),
                    RunControl::Unidade);

    observer_.recordProgress(0, 0);
    prepare();
    // A consolidated run exports every entity and never reads the unit's list.
    if (EMPRESAS_UG.isEmpty() && !settings_.consolidado)
        return stop(warning(kAtencao,
                            QStringLiteral("Nenhuma Entidade Contábil está relacionada à Unidade Gestora ")
                                + settings_.unidade.trimmed()
                                + QStringLiteral("!\rNenhum arquivo foi gerado.\r\rVerifique o Menu \"Relacionamento das "
                                                 "Tabelas\" > \"Relacionamento das Entidades Contábeis (VORA - SAGRES)\"")),
                    RunControl::Unidade);

    observer_.processEvents();
    if (Parar)
        return stop(info(QStringLiteral("Operação Cancelada!!")), RunControl::None, RunResult::Cancelled);

    observer_.waiting(true);
    {
        Verificacao verifica(dm_.Conexao());
        verifica.apenas_contabil = apenasContabil(settings_.itens);
        verifica.aposDiario = [this] { iniciaNumeracao(); };
        const QString mm = sDtIni.mid(4, 2);
        const bool problemas = interruptible([&] { return verifica.verificacao_inicial(mm, sDtFim, settings_.empresa); });
        if (Parar) {
            // Whatever the interrupted statement left (an error, a partial report) is
            // the cancel's doing, not the data's.
            observer_.waiting(false);
            return stop(info(QStringLiteral("Operação Cancelada!!")), RunControl::None, RunResult::Cancelled);
        }
        if (problemas) {
            if (verifica.erroBanco()) {
                observer_.waiting(false);
                std::rethrow_exception(verifica.erroBanco());
            }
            if (verifica.erro())
                observer_.showMessage(*verifica.erro());
            observer_.verificationFailed(verifica.Memo1());
            observer_.waiting(false);
            RunOutcome outcome;
            outcome.result = RunResult::Stopped;
            outcome.verificacao = verifica.Memo1();
            return outcome;
        }
    }
    observer_.waiting(false);

    if (settings_.itens.isEmpty()) {
        RunOutcome outcome = stop(warning(kAtencao, QStringLiteral("Selecione pelo menos um Arquivo para Gerar!")),
                                  RunControl::Selecao);
        observer_.selectionPanel(true);
        return outcome;
    }

    iniciaNumeracao();
    runGenerators();
    checkGeneratedFiles();
    // Only a run that got through every check and to its end remembers its folder and
    // unit: a refused or cancelled one must not replace what the user saved before.
    saveCaminhoUnidade();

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
    for (GeneratedFile& file : generated_) {
        const QStringList problems = file.problems.get();
        observer_.fileChecked(file.name, problems);
        if (!problems.isEmpty()) {
            // The collector would refuse it: it is not left under its SAGRES name.
            QFile::remove(file.path);
            failed << problems;
        }
    }
    generated_.clear();
    if (!failed.isEmpty())
        throw std::runtime_error((QStringLiteral("Arquivos fora do leiaute do SAGRES foram removidos:\r")
                                  + failed.join(QLatin1Char('\r')))
                                     .toStdString());
}

void ExportRun::saveCaminhoUnidade()
{
    ExportParameters parametros(ExportParameters::iniPath(dm_.voraIni(), dm_.separator()));
    if (!parametros.saveCaminhoUnidade(settings_.caminho, settings_.unidade))
        observer_.generatorMessage(warning(kAtencao, QStringLiteral("Não foi possível gravar a pasta e a unidade gestora em ")
                                                         + parametros.path() + QStringLiteral(":\r")
                                                         + parametros.errorString()));
}

db::DataSet ExportRun::errorLogDataSet() const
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
    for (const ErrorLogRow& row : errorLog_)
        log.appendRow({row.seq, row.status, row.tipo.left(60), row.id.left(60), row.erro.left(256), row.solucao});
    log.mergeChangeLog();
    return log;
}

void ExportRun::saveErrorLog(const QString& path) const
{
    db::DataPacket::save(errorLogDataSet(), path);
}
