/*
 * Runs the export window: the month, entity, unit, folder and selection controls are gathered into
 * ExportSettings, ExportRun is started on a QThread, and the run's observer calls come back
 * through the QueuedObserver relay on the window's thread to fill the status list, the two
 * progress bars, the error log and the message boxes. emExecucao_ marks a run from the press of
 * "Gerar Arquivos" until runEnded. execucao_ stays set until the thread's finished signal reaches
 * execucaoTerminada. Both flags guard starting another run and closing the window. The folder,
 * unit, splitter share and grid layout are read from the parameters file in FormShow and written
 * back in closeEvent.
 */
#include "TfrmGeraArquivoTXT.h"

#include "PainelSelecaoArquivos.h"

#include "ErrorLogGrid.h"
#include "ErrorLogModel.h"
#include "ErrorReportPreview.h"
#include "GridLayoutFile.h"
#include "StatusIcons.h"
#include "StatusListModel.h"

#include "core/config/Diretorios.h"
#include "core/config/ExportParameters.h"
#include "core/db/Transaction.h"
#include "export/EntidadeContabil.h"
#include "export/ErrorReport.h"
#include "export/ExportItems.h"
#include "export/ExportRun.h"
#include "export/QueuedObserver.h"
#include "relations/ui/TFrmPesquisaEmpresa.h"
#include "session/Tdm.h"
#include "utils/ui/TfrmOpenDiretorio.h"
#include "verify/ui/TFrmVerifica.h"
#include "widgets/AbreAjuda.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TfrmAppException.h"
#include "widgets/TFrmFundo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

namespace {

// Fits 64-bit progress into the bar's int range. The maximum is clamped to 1..INT_MAX and the
// value to 0..max, so value 7 with maximum 0 gives a 0-1 range with the bar full.
void setRange(QProgressBar* bar, qint64 value, qint64 maximum)
{
    // A maximum of 0 would turn the bar into a busy indicator.
    const int max = static_cast<int>(std::clamp<qint64>(maximum, 1, INT_MAX));
    bar->setRange(0, max);
    bar->setValue(static_cast<int>(std::clamp<qint64>(value, 0, max)));
}

} // namespace

// relay_ must exist before run_ receives *relay_; members initialise in declaration order, and
// relay_ is declared first. The static_cast hands over the private ExportObserver base of this
// window.
TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Tdm& dm, QWidget* parent)
    : QWidget(parent), dm_(dm), relay_(std::make_unique<QueuedObserver>(static_cast<ExportObserver&>(*this), this)),
      run_(std::make_unique<ExportRun>(dm, *relay_)), arquivoLayout_(GridLayoutFile::pathFor(ErrorLogGrid::kName))
{
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QStringLiteral("Gerar Arquivos SAGRES"));
    // Every widget exists before any handler or observer call can reach it.
    criaControles();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    // Only a window whose thread object still exists has anything to stop.
    if (!execucao_)
        return;
    // Destroyed with a run on (the program is ending): it stops at its next check, and
    // whatever it still asks of this window is dropped so that it is not left waiting.
    relay_->detach();
    run_->cancel();
    // Waits in 20 ms slices and discards the queued calls (MetaCall events) posted to this window
    // in between; the loop ends only once the thread has finished.
    while (!execucao_->wait(QDeadlineTimer(20)))
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

QString TfrmGeraArquivoTXT::arquivoParametros() const
{
    // Callers build ExportParameters from this path each time, so every read sees what was last
    // saved.
    return ExportParameters::iniPath(dm_.voraIni(), dm_.separator());
}

void TfrmGeraArquivoTXT::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showEvent fires on every show; mostrado_ limits FormShow to the first one.
    if (mostrado_)
        return;
    mostrado_ = true;
    FormShow();
}

void TfrmGeraArquivoTXT::FormShow()
{
    lblLog_->hide();
    // If the read fails, the error is reported and the title is built with whatever exercicio_
    // already held.
    try {
        exercicio_ = run_->loadEXERCICIO();
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
    pTitulo_->setText(QStringLiteral("S A G R E S  -  ") + exercicio_);

    const ExportParameters parametros(arquivoParametros());
    edCaminho_->setText(parametros.CAMINHO());
    edUnidade_->setText(parametros.UNIDADE());

    // The log stays hidden until errorLogged sees the first error of a run.
    mostraLog(false);
    dbGridLog_->loadLayout(arquivoLayout_);
    painel_->hide();
    // Index -1 shows the placeholder and makes mesEscolhido return 0; the change handler this
    // triggers returns at once.
    cboMesSAGRES_->setCurrentIndex(-1);
}

void TfrmGeraArquivoTXT::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // painel_ is a child of the window that is not in any layout, so it is placed by hand on each
    // resize.
    painel_->posiciona();
}

bool TfrmGeraArquivoTXT::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed only on edEmpresa_. During a run, leaving the field looks nothing
    // up.
    if (watched == edEmpresa_ && event->type() == QEvent::FocusOut && !emExecucao_) {
        // Leaving the field for another control of the window; switching to another
        // window or opening a menu is not leaving it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            edEmpresaExit();
    }
    // The event is passed on unchanged, so the field still loses its focus normally.
    return QWidget::eventFilter(watched, event);
}

int TfrmGeraArquivoTXT::mesEscolhido() const
{
    // The items are the months in order, January first; none chosen shows the prompt.
    return cboMesSAGRES_->currentIndex() + 1;
}

void TfrmGeraArquivoTXT::cboMesSAGRESChange()
{
    const int mes = mesEscolhido();
    // Going back to no month changes neither the settings nor the ticks.
    if (mes == 0)
        return;
    ExportSettings settings = run_->settings();
    settings.mes = mes;
    run_->setSettings(settings);
    // January-only items are ticked for month 1 and unticked for any other month, so picking "03 -
    // Março" clears them.
    marcaItens(ExportRun::itensSoJaneiro(), mes == 1);
}

QFrame* TfrmGeraArquivoTXT::pnselecao() const
{
    return painel_;
}

QListWidget* TfrmGeraArquivoTXT::checklistarq() const
{
    return painel_->lista();
}

QPushButton* TfrmGeraArquivoTXT::BtnMarcaTodos() const
{
    return painel_->btnMarcaTodos();
}

QPushButton* TfrmGeraArquivoTXT::BtnDesmarcaTodos() const
{
    return painel_->btnDesmarcaTodos();
}

QPushButton* TfrmGeraArquivoTXT::BtnFecharSelecao() const
{
    return painel_->btnFecharSelecao();
}

QListWidgetItem* TfrmGeraArquivoTXT::itemLista(int number) const
{
    return painel_->item(number);
}

void TfrmGeraArquivoTXT::marcaItens(const QSet<int>& itens, bool marcado)
{
    painel_->marca(itens, marcado);
}

QSet<int> TfrmGeraArquivoTXT::itensMarcados() const
{
    return painel_->marcados();
}

void TfrmGeraArquivoTXT::avisoUnidadeGestora()
{
    // The text breaks lines with \r.
    MostraMensagem({QStringLiteral("Atenção"),
                    QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da "
                                   "\"Unidade Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E S!\r\r"
                                   "Para isso Utilize o Menu:\r"
                                   "     Relacionamento das Tabelas\r"
                                   "     Relacionamento das Entidades Contábeis (VORA - SAGRES)"),
                    UserMessage::Icon::Warning},
                   this);
}

void TfrmGeraArquivoTXT::preencheEntidade(const QString& empresa, const QString& nome, const QString& codaudesp)
{
    edEmpresa_->setText(empresa);
    lblNome_->setText(nome);
    // A blank code, after trimming, keeps the current unit and warns instead.
    if (!codaudesp.trimmed().isEmpty())
        edUnidade_->setText(codaudesp.trimmed());
    else
        avisoUnidadeGestora();
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    // saindoEmpresa_ blocks a second lookup while a deferred box or search is still pending.
    if (saindoEmpresa_ || emExecucao_)
        return;
    const QString codigo = edEmpresa_->text().trimmed();
    // An empty code only clears the name.
    if (codigo.isEmpty()) {
        lblNome_->clear();
        return;
    }
    std::optional<EntidadeContabil> entidade;
    // On a database error the name and unit are left as they were.
    try {
        db::Transaction tr(dm_.Conexao(), db::Transaction::Mode::ReadOnly);
        entidade = EntidadeContabil::busca(tr, codigo);
        tr.commit();
    } catch (...) {
        reportaExcecao(std::current_exception());
        return;
    }
    const bool encontrada = entidade.has_value();
    const QString nome = entidade ? entidade->nome : QString();
    const QString codaudesp = entidade ? entidade->codaudesp : QString();
    // An unknown code keeps no name: the name beside it would belong to another entity.
    lblNome_->setText(nome);
    // A known entity with a unit code fills the unit and needs no box. A known entity without one
    // gets the warning, and an unknown code opens the search.
    if (encontrada && !codaudesp.isEmpty()) {
        edUnidade_->setText(codaudesp);
        return;
    }
    // Boxes and the search open once the focus has settled: a dialog opened from
    // inside the focus change would swallow the click that caused it.
    saindoEmpresa_ = true;
    // The flag is cleared first so that later exits work. A run may have started before the timer
    // fires, hence the second check.
    QTimer::singleShot(0, this, [this, encontrada] {
        saindoEmpresa_ = false;
        if (emExecucao_)
            return;
        if (encontrada)
            avisoUnidadeGestora();
        else
            btnEntidadeClick();
    });
}

void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    {
        // The scope destroys the dialog before the focus returns. Only an accepted search with a
        // non-empty EMPRESA fills the fields.
        TFrmPesquisaEmpresa pesquisa(dm_, this);
        if (MostraModal(&pesquisa) == QDialog::Accepted && !pesquisa.EMPRESA().isEmpty())
            preencheEntidade(pesquisa.EMPRESA(), pesquisa.NOME(), pesquisa.CODAUDESP());
    }
    // The focus returns to the field in either case, so the next move away runs edEmpresaExit on
    // the code then in it.
    edEmpresa_->setFocus();
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    TfrmOpenDiretorio escolha(this);
    const QString atual = edCaminho_->text().trimmed();
    // The dialog opens at the current folder only if it exists as a directory.
    if (!atual.isEmpty() && QFileInfo(atual).isDir())
        escolha.selecionaPasta(atual);
    MostraModal(&escolha);
    const QString pasta = escolha.DiretorioSelecionado();
    // An empty or non-directory answer leaves the field unchanged.
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
        edCaminho_->setText(pasta);
}

void TfrmGeraArquivoTXT::btnselecionaarqClick()
{
    painel_->abre();
}

void TfrmGeraArquivoTXT::BtnMarcaTodosClick()
{
    const int mes = mesEscolhido();
    QSet<int> todos;
    for (const ExportItem& item : exportItems())
        todos.insert(item.number);
    marcaItens(todos, true);
    // With no month chosen, mes is 0, so the January-only items end up unticked as well.
    marcaItens(ExportRun::itensSoJaneiro(), mes == 1);
}

void TfrmGeraArquivoTXT::BtnDesmarcaTodosClick()
{
    painel_->desmarcaTodos();
}

void TfrmGeraArquivoTXT::BtnFecharSelecaoClick()
{
    painel_->hide();
}

void TfrmGeraArquivoTXT::travaControles(bool travar)
{
    // Only the inputs and the selection panel are locked; Gerar, Cancelar and Imprimir are handled
    // by the observer calls.
    for (QWidget* w : std::initializer_list<QWidget*>{cboMesSAGRES_, edEmpresa_, btnEntidade_, edUnidade_, edCaminho_,
                                                      btnAbrir_, chConsolidado_, btnselecionaarq_, painel_})
        w->setEnabled(!travar);
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    // Also while the thread of the run that has just ended is still finishing.
    if (emExecucao_ || execucao_)
        return;
    // The controls are read at the moment of the press and override what cboMesSAGRESChange
    // stored.
    ExportSettings settings = run_->settings();
    settings.mes = mesEscolhido();
    settings.empresa = edEmpresa_->text();
    settings.unidade = edUnidade_->text();
    settings.caminho = edCaminho_->text();
    settings.consolidado = chConsolidado_->isChecked();
    settings.itens = itensMarcados();
    run_->setSettings(settings);

    // The flag and the lock are set before the thread starts, so no handler sees an idle window
    // while the run is on.
    emExecucao_ = true;
    travaControles(true);
    emit execucaoAlterada(true);
    // The worker writes only resultado_, and the window reads it in execucaoTerminada after
    // wait().
    execucao_.reset(QThread::create([this] { resultado_ = run_->run(); }));
    // finished is emitted on the worker thread, so this connection to the window is queued onto
    // the window's thread.
    connect(execucao_.get(), &QThread::finished, this, &TfrmGeraArquivoTXT::execucaoTerminada);
    execucao_->start();
}

void TfrmGeraArquivoTXT::execucaoTerminada()
{
    // wait() makes sure the thread has returned before reset() destroys the QThread.
    execucao_->wait();
    execucao_.reset();
    // runEnded has already given the controls back; this covers a run that never
    // reached it.
    emExecucao_ = false;
    travaControles(false);
    // Re-enables Cancelar, which BitPararClick disabled.
    bitParar_->setEnabled(true);
    emit execucaoAlterada(false);
    if (resultado_.result == RunResult::Failed && resultado_.error)
        reportaExcecao(resultado_.error);
    // Queued so that the window closes after this handler has returned, when execucao_ is already
    // empty and closeEvent accepts.
    if (fecharAoTerminar_)
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    // The cancel request is always passed on; the button is disabled only while a run is on.
    run_->cancel();
    // Seen at once: the button stays down until the run has stopped.
    if (emExecucao_)
        bitParar_->setEnabled(false);
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    try {
        // The report is built from the client header for exercicio_ and every row now in the log;
        // building it or previewing it may throw, and the exception is reported.
        ErrorReportPreview preview(ErrorReport(ErrorReportHeader::fromCliente(dm_, exercicio_), logModel_->rows()),
                                   this);
        preview.exec();
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
}

void TfrmGeraArquivoTXT::lstStatusDblClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const FileStatus& status = statusModel_->status(index.row());
    // Nothing to open: an empty file, or one removed for incorrect data.
    if (status.state == FileState::NenhumaInformacao || status.fullPath.isEmpty()
        || !QFileInfo(status.fullPath).isFile())
        return;
    // The parameters are read afresh, so a newly stored editor takes effect at once.
    const QString editor = ExportParameters(arquivoParametros()).BLOCO_NOTAS().trimmed();
    if (!editor.isEmpty()) {
        // Both quoted: editors and output folders often live under names with blanks.
        if (QFileInfo::exists(editor))
            ExecutaPrograma(QLatin1Char('"') + editor + QStringLiteral("\" \"") + status.fullPath + QLatin1Char('"'));
        return;
    }
    // Without an editor of its own the desktop's application for the file opens it.
    const bool aberto = abridorPadrao_ ? abridorPadrao_(status.fullPath)
                                       : QDesktopServices::openUrl(QUrl::fromLocalFile(status.fullPath));
    if (aberto)
        return;
    MostraMensagem({QStringLiteral("Atenção"),
                    QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\r"
                                   "Obs.: Para Defini-lo entre no menu \"Utilitários\" e escolha a opção \r"
                                   "\"Caminho do Editor de Textos\"."),
                    UserMessage::Icon::Information},
                   this);
}

void TfrmGeraArquivoTXT::spHelpClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic1820.htm"));
}

int TfrmGeraArquivoTXT::percentualStatus() const
{
    // A hidden log counts as 100% status list.
    if (pnlLog_->isHidden())
        return 100;
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // For example, sizes 300 and 100 give round(75.0) = 75; a zero total gives 100.
    return total > 0 ? qRound(100.0 * sizes.value(0) / total) : 100;
}

void TfrmGeraArquivoTXT::mostraLog(bool visivel)
{
    if (!visivel) {
        pnlLog_->hide();
        lblLog_->hide();
        return;
    }
    // The share comes from the saved PNLERRO percentage.
    const int percentual = ExportParameters(arquivoParametros()).PNLERRO();
    lblLog_->show();
    pnlLog_->show();
    // Before the splitter has a height, 1000 is used so that the proportion still holds. With a
    // height of 400 and 70%, the sizes are 280 and 120 (integer division).
    const int total = splitter_->height() > 0 ? splitter_->height() : 1000;
    const int status = total * percentual / 100;
    splitter_->setSizes({status, total - status});
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* event)
{
    // A close during a run is refused; fecharAoTerminar_ makes execucaoTerminada close the window
    // later.
    if (emExecucao_ || execucao_) {
        // The run stops after the current file (or interrupts the verification), and
        // the window closes then.
        fecharAoTerminar_ = true;
        run_->cancel();
        event->ignore();
        return;
    }
    ExportParameters parametros(arquivoParametros());
    // A percentage is only saved while the log shows; a hidden log has none to keep.
    if (!pnlLog_->isHidden())
        parametros.savePNLERRO(percentualStatus());
    dbGridLog_->saveLayout(arquivoLayout_);
    // A log copy is saved only if a run in this window reset the log.
    if (logReiniciado_) {
        try {
            run_->saveErrorLog(run_->logPath());
        } catch (...) {
            // The log of the last run was written when it ended; this copy is a courtesy.
        }
    }
    event->accept();
}

void TfrmGeraArquivoTXT::fechaJanela()
{
    // Cleared first, so each close request fires once. Inside an MDI area the sub-window is closed
    // so that its frame goes too.
    fecharAoTerminar_ = false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Observer of the run.

void TfrmGeraArquivoTXT::runStarted()
{
    // Bars go back to 0 of 1 (empty), and the print button hides until runEnded decides.
    statusModel_->clear();
    setRange(gParte_, 0, 1);
    setRange(gTodos_, 0, 1);
    lblStatus_->clear();
    btnVisualizar_->hide();
}

void TfrmGeraArquivoTXT::selectionPanel(bool visible)
{
    if (visible)
        btnselecionaarqClick();
    else
        painel_->hide();
}

void TfrmGeraArquivoTXT::errorLogReset()
{
    logModel_->clear();
    // logReiniciado_ tells closeEvent to save a copy of the log.
    logReiniciado_ = true;
    mostraLog(false);
}

void TfrmGeraArquivoTXT::generationStarted()
{
    // Both buttons stay disabled until runEnded re-enables them.
    btnGeraArq_->setEnabled(false);
    btnVisualizar_->setEnabled(false);
}

void TfrmGeraArquivoTXT::waiting(bool shown)
{
    if (!shown) {
        // aguarde_ owns the label, so reset() deletes it; a second show replaces the first label.
        aguarde_.reset();
        return;
    }
    // Created without a parent, so it is a top-level tool window of its own.
    auto* label = new QLabel(QStringLiteral("Aguarde..."));
    aguarde_.reset(label);
    label->setObjectName(QStringLiteral("frmAguarde"));
    label->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setLineWidth(2);
    QFont fonte = label->font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.5);
    fonte.setBold(true);
    label->setFont(fonte);
    label->resize(260, 90);
    // Offset by half its 260x90 size, so it sits centred over the window.
    label->move(mapToGlobal(rect().center()) - QPoint(130, 45));
    label->show();
    // repaint() paints it at once instead of waiting for the next paint event.
    label->repaint();
}

void TfrmGeraArquivoTXT::verificationFailed(const QStringList& report)
{
    // The always-on-top wait label is removed so it does not cover the report dialog.
    aguarde_.reset();
    TFrmVerifica verifica(report, this);
    MostraModal(&verifica);
}

void TfrmGeraArquivoTXT::runEnded(const RunOutcome& outcome)
{
    emExecucao_ = false;
    travaControles(false);
    aguarde_.reset();
    // Both bars show full whatever the outcome.
    gParte_->setValue(gParte_->maximum());
    gTodos_->setValue(gTodos_->maximum());
    lblStatus_->clear();
    btnGeraArq_->setEnabled(true);
    bitParar_->setEnabled(true);
    btnVisualizar_->setEnabled(true);
    // Also after a cancelled or failed run: the errors it did log can be printed.
    btnVisualizar_->setVisible(outcome.showPrintErrors() || logModel_->rowCount() > 0);
    // The focus goes to the control that the outcome names, or stays where it is.
    switch (outcome.focus) {
    case RunControl::Mes:
        cboMesSAGRES_->setFocus();
        break;
    case RunControl::Empresa:
        edEmpresa_->setFocus();
        break;
    case RunControl::Unidade:
        edUnidade_->setFocus();
        break;
    case RunControl::Caminho:
        edCaminho_->setFocus();
        break;
    case RunControl::Selecao:
        painel_->lista()->setFocus();
        break;
    case RunControl::None:
        break;
    }
}

void TfrmGeraArquivoTXT::fileStatusAdded(const FileStatus& status)
{
    const int row = statusModel_->add(status);
    const QModelIndex index = statusModel_->index(row, 0);
    // The newest row is selected, scrolled into view and focused, so the file being produced stays
    // visible.
    lstStatus_->setCurrentIndex(index);
    lstStatus_->scrollTo(index);
    lstStatus_->setFocus();
}

void TfrmGeraArquivoTXT::fileStatusChanged(const FileStatus& status)
{
    statusModel_->update(status);
}

void TfrmGeraArquivoTXT::fileChecked(const QString& name, const QStringList& problems)
{
    // The verdict becomes the tooltip: a confirmation when there are no problems, otherwise one
    // problem per line.
    statusModel_->setLayoutVerdict(name, problems.isEmpty() ? QStringLiteral("Leiaute do SAGRES conferido.")
                                                            : problems.join(QLatin1Char('\n')));
}

void TfrmGeraArquivoTXT::progressCaption(const QString& caption)
{
    lblStatus_->setText(caption);
    // Painted at once, so each caption shows as soon as it arrives.
    lblStatus_->repaint();
}

void TfrmGeraArquivoTXT::recordProgress(qint64 value, qint64 maximum)
{
    // gParte_ is the "Registros" bar, gTodos_ the "Arquivos" bar.
    setRange(gParte_, value, maximum);
}

void TfrmGeraArquivoTXT::fileProgress(int value, int maximum)
{
    setRange(gTodos_, value, maximum);
}

void TfrmGeraArquivoTXT::errorLogged(const ErrorLogRow& row)
{
    logModel_->append(row);
    // The log appears with the first error of the run; later rows leave the splitter
    // where the user put it.
    if (pnlLog_->isHidden())
        mostraLog(true);
}

void TfrmGeraArquivoTXT::showMessage(const UserMessage& message)
{
    // The wait label goes first so that the message box is not hidden behind it.
    aguarde_.reset();
    MostraMensagem(message, this);
}

