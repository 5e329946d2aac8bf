#pragma once

#include "ErrorLogGrid.h"
#include "export/ExportObserver.h"

#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>

class ErrorLogModel;
class PainelSelecaoArquivos;
class ExportRun;
class QueuedObserver;
class QThread;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;
class QTreeView;
class StatusListModel;
class Tdm;

// The export window: reference month, accounting entity, managing unit, output folder
// and the SAGRES files to produce; one press of "Gerar Arquivos" is one run of
// ExportRun, followed here through the observer interface: the status list, the two
// progress bars, the error log below the splitter and the run's messages.
//
// The run works on a thread of its own, so that the window repaints and "Cancelar"
// answers at any moment; its observer calls reach the widgets queued on the window's
// thread, and a message it shows holds the run until the user answers it. While a run
// is on, the month, entity, unit, folder and selection controls are locked, and closing
// the window only asks the run to stop (it closes when the run has ended).
class TfrmGeraArquivoTXT : public QWidget, private ExportObserver {
    Q_OBJECT
    // Read by the main window: Esc does not close the window during a run.
    Q_PROPERTY(bool emExecucao READ emExecucao)
public:
    explicit TfrmGeraArquivoTXT(Tdm& dm, QWidget* parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    ExportRun& run() { return *run_; }
    bool emExecucao() const { return emExecucao_; }

signals:
    // A run began (true) or has ended and the window is free again (false).
    void execucaoAlterada(bool emExecucao);

public:
    // The percentage of the splitter given to the status list (100: log hidden).
    int percentualStatus() const;
    // The grid layout file (SAGRES_DBGridLog.GRD beside the program).
    QString arquivoLayoutGrid() const { return arquivoLayout_; }
    void setArquivoLayoutGrid(const QString& path) { arquivoLayout_ = path; }

    // Event handlers.
    void FormShow();
    void cboMesSAGRESChange();
    // The chosen month, 1-12; 0 while none is chosen.
    int mesEscolhido() const;
    void edEmpresaExit();
    void btnEntidadeClick();
    void btnAbrirClick();
    void btnselecionaarqClick();
    void BtnMarcaTodosClick();
    void BtnDesmarcaTodosClick();
    void BtnFecharSelecaoClick();
    void btnGeraArqClick();
    void BitPararClick();
    void btnVisualizarClick();
    void lstStatusDblClick(const QModelIndex& index);
    void spHelpClick();

    // Opens a generated file with the desktop's application for it when no editor is
    // stored; false when it could not. QDesktopServices unless replaced.
    using AbridorPadrao = std::function<bool(const QString& arquivo)>;
    void setAbridorPadrao(AbridorPadrao abridor) { abridorPadrao_ = std::move(abridor); }

    // Ticked items of the check list.
    QSet<int> itensMarcados() const;
    // The check-list entry of item `number` (1-37).
    QListWidgetItem* itemLista(int number) const;

    QLabel* pTitulo() const { return pTitulo_; }
    QLabel* RzLabel1() const { return rzLabel1_; }
    QComboBox* cboMesSAGRES() const { return cboMesSAGRES_; }
    QLineEdit* edCaminho() const { return edCaminho_; }
    QToolButton* btnAbrir() const { return btnAbrir_; }
    QLineEdit* edUnidade() const { return edUnidade_; }
    QLineEdit* edEmpresa() const { return edEmpresa_; }
    QLabel* lblNome() const { return lblNome_; }
    QToolButton* btnEntidade() const { return btnEntidade_; }
    QCheckBox* chConsolidado() const { return chConsolidado_; }
    QPushButton* btnselecionaarq() const { return btnselecionaarq_; }
    QFrame* pnselecao() const;
    QListWidget* checklistarq() const;
    QPushButton* BtnMarcaTodos() const;
    QPushButton* BtnDesmarcaTodos() const;
    QPushButton* BtnFecharSelecao() const;
    QTreeView* lstStatus() const { return lstStatus_; }
    StatusListModel* statusModel() const { return statusModel_; }
    QProgressBar* GParte() const { return gParte_; }
    QProgressBar* GTodos() const { return gTodos_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QSplitter* splitter() const { return splitter_; }
    QWidget* pnlLog() const { return pnlLog_; }
    QLabel* lblLog() const { return lblLog_; }
    QTableView* DBGridLog() const { return dbGridLog_; }
    ErrorLogModel* logModel() const { return logModel_; }
    QPushButton* BitParar() const { return bitParar_; }
    QPushButton* btnGeraArq() const { return btnGeraArq_; }
    QPushButton* btnVisualizar() const { return btnVisualizar_; }
    QToolButton* spHelp() const { return spHelp_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ExportObserver
    void fileStatusAdded(const FileStatus& status) override;
    void fileStatusChanged(const FileStatus& status) override;
    void fileChecked(const QString& name, const QStringList& problems) override;
    void progressCaption(const QString& caption) override;
    void recordProgress(qint64 value, qint64 maximum) override;
    void fileProgress(int value, int maximum) override;
    void errorLogged(const ErrorLogRow& row) override;
    void showMessage(const UserMessage& message) override;
    void runStarted() override;
    void selectionPanel(bool visible) override;
    void errorLogReset() override;
    void generationStarted() override;
    void waiting(bool shown) override;
    void verificationFailed(const QStringList& report) override;
    void runEnded(const RunOutcome& outcome) override;

    void criaControles();
    QWidget* criaLegenda();
    void marcaItens(const QSet<int>& itens, bool marcado);
    void travaControles(bool travar);
    void mostraLog(bool visivel);
    void avisoUnidadeGestora();
    void preencheEntidade(const QString& empresa, const QString& nome, const QString& codaudesp);
    QString arquivoParametros() const;
    void fechaJanela();
    void execucaoTerminada();

    Tdm& dm_;
    std::unique_ptr<QueuedObserver> relay_;
    std::unique_ptr<ExportRun> run_;
    std::unique_ptr<QThread> execucao_;
    RunOutcome resultado_;
    bool mostrado_ = false;
    QString exercicio_;   // CADCLI.MEXER when the window was shown
    bool emExecucao_ = false;
    bool fecharAoTerminar_ = false;
    bool logReiniciado_ = false;
    bool saindoEmpresa_ = false;
    QString arquivoLayout_;
    std::unique_ptr<QWidget> aguarde_;

    QLabel* pTitulo_ = nullptr;
    QLabel* rzLabel1_ = nullptr;
    QToolButton* spHelp_ = nullptr;
    QComboBox* cboMesSAGRES_ = nullptr;
    QLineEdit* edCaminho_ = nullptr;
    QToolButton* btnAbrir_ = nullptr;
    QLineEdit* edUnidade_ = nullptr;
    QLineEdit* edEmpresa_ = nullptr;
    QLabel* lblNome_ = nullptr;
    QToolButton* btnEntidade_ = nullptr;
    QCheckBox* chConsolidado_ = nullptr;
    QPushButton* btnselecionaarq_ = nullptr;
    PainelSelecaoArquivos* painel_ = nullptr;
    QTreeView* lstStatus_ = nullptr;
    StatusListModel* statusModel_ = nullptr;
    QProgressBar* gParte_ = nullptr;
    QProgressBar* gTodos_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* pnlLog_ = nullptr;
    QLabel* lblLog_ = nullptr;
    ErrorLogGrid* dbGridLog_ = nullptr;
    ErrorLogModel* logModel_ = nullptr;
    QPushButton* bitParar_ = nullptr;
    QPushButton* btnGeraArq_ = nullptr;
    QPushButton* btnVisualizar_ = nullptr;
    AbridorPadrao abridorPadrao_;
};
