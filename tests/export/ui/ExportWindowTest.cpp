/*
 * GUI tests for the export window TfrmGeraArquivoTXT, run against an ExportWorkspace. The
 * parameter directory is pointed at the workspace, so parameters and LOG_ERROS.XML are read and
 * written there. abre opens the window, preenche sets month, entity, unit, folder and ticked
 * items, and gera clicks "Gerar Arquivos" and pumps events until emExecucao turns false while the
 * run works on its own thread. Message boxes and other modals are answered and recorded by
 * ModalAnswerer. Generators can be swapped per item with setGenerator, and the status and error
 * log are fed straight through ESCREVE_ESTATUS and ESCREVE_ERRO.
 */
#include "support/ExportWorkspace.h"
#include "support/ModalAnswerer.h"
#include "support/RecordLengths.h"

#include "app/TFrmPrincipalPB2016.h"
#include "core/config/IniFile.h"
#include "export/ExportItems.h"
#include "export/ExportRun.h"
#include "export/GeneratorFile.h"
#include "export/ui/ErrorLogModel.h"
#include "export/ui/JanelaExportacao.h"
#include "export/ui/StatusListModel.h"
#include "export/ui/TfrmGeraArquivoTXT.h"
#include "relations/ui/TFrmPesquisaEmpresa.h"
#include "widgets/SagresApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTreeView>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Items are numbered 1 to 37, the same count the check list is asserted to hold.
QSet<int> todosOsItens()
{
    QSet<int> itens;
    for (int i = 1; i <= 37; ++i)
        itens.insert(i);
    return itens;
}

// Item 2's file, one record, stays under way until the run is cancelled, then finishes.
void arquivoAteCancelar(ExportRun& run)
{
    // Uses item 2's own file name and caption and writes one record that fits its layout. This
    // puts exactly one status row in place while the generator waits.
    GeneratorFile file(run, 2, exportItem(2)->fileName, exportItem(2)->caption);
    file.beginRow();
    file.record() << recordFittingLayout(exportItem(2)->fileName);
    file.endRecord();
    // Polls every 5 ms on the run's thread. If Cancelar is never pressed the run never ends, and
    // gera fails after its 120 s limit.
    while (!run.cancelado())
        QThread::msleep(5);
    file.finish();
}

class ExportWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder (LOG_ERROS.XML) is the workspace.
        qputenv("VORA_INI_DIR", QDir::toNativeSeparators(ws_.root()).toLocal8Bit());
    }
    // The window is destroyed while the variable still points at the workspace, so any parameter
    // it writes on the way out lands there and not in a real folder.
    void TearDown() override
    {
        window_.reset();
        qunsetenv("VORA_INI_DIR");
    }

    // Assigning to window_ destroys any window still held, which the close test relies on when it
    // opens a second window. The grid layout path is set before show, and the fixed size keeps
    // splitter shares and column widths repeatable between runs.
    TfrmGeraArquivoTXT& abre()
    {
        window_ = std::make_unique<TfrmGeraArquivoTXT>(ws_.dm());
        window_->setArquivoLayoutGrid(layoutPath());
        window_->resize(1100, 760);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    // Closes the window as the user does, running its close handler.
    void fecha() { ASSERT_TRUE(window_->close()); }
    // "Gerar Arquivos": the run works on its own thread while this one goes on
    // serving the window, until the run has ended.
    void gera()
    {
        QTest::mouseClick(window_->btnGeraArq(), Qt::LeftButton);
        // processUntil returns false when the 120 s limit passes, which fails the test instead of
        // hanging it.
        ASSERT_TRUE(processUntil([this] { return !window_->emExecucao(); }, 120000));
    }
    QWidget* aguarde() const
    {
        // The "Aguarde..." form is found only by its object name among visible top-level widgets.
        // It returns null when that form is absent or hidden, which lets tests both wait for it
        // and check that it closed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmAguarde") && w->isVisible())
                return w;
        return nullptr;
    }

    // The layout file lives in the workspace root. The close test deletes it after each case so
    // the next case starts from the default columns.
    QString layoutPath() const { return ws_.root() + QStringLiteral("TEST_DBGridLog.GRD"); }
    void parametro(const QString& section, const QString& key, const QString& value)
    {
        // Saved at once, so a window opened afterwards reads the value, and a failed save stops
        // the test.
        IniFile ini(ws_.parametersPath());
        ini.setValue(section, key, value);
        ASSERT_TRUE(ini.save());
    }
    QString leParametro(const QString& section, const QString& key)
    {
        return IniFile(ws_.parametersPath()).value(section, key);
    }
    // Combo index is month minus one. Index -1 is the state with no month chosen, which shows the
    // placeholder.
    void escolheMes(int mes) { window_->cboMesSAGRES()->setCurrentIndex(mes - 1); }
    void preenche(int mes, const QSet<int>& itens) { preenche(*window_, mes, itens); }
    // Every item is unticked first, so only the given ones end up checked. Generated names in
    // later tests begin with 2010032016, in line with unit 2010, month 03 and the year 2016 in the
    // window title.
    void preenche(TfrmGeraArquivoTXT& w, int mes, const QSet<int>& itens)
    {
        w.cboMesSAGRES()->setCurrentIndex(mes - 1);
        w.BtnDesmarcaTodosClick();
        for (int item : itens)
            w.itemLista(item)->setCheckState(Qt::Checked);
        w.edEmpresa()->setText(QStringLiteral("1"));
        w.edUnidade()->setText(QStringLiteral("2010"));
        w.edCaminho()->setText(ws_.outputFolder());
    }

    ExportWorkspace ws_;
    std::unique_ptr<TfrmGeraArquivoTXT> window_;
};

TEST_F(ExportWindowTest, ShowsTheYearTheLastChoicesAndTheCheckList)
{
    // Both parameters are stored before the window opens, so the fields below show the saved
    // folder and unit.
    parametro(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO"), QStringLiteral("C:\\SAGRES\\"));
    parametro(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QStringLiteral("2010"));
    TfrmGeraArquivoTXT& w = abre();

    EXPECT_EQ(w.pTitulo()->text(), QStringLiteral("S A G R E S  -  2016"));
    EXPECT_EQ(w.RzLabel1()->text(), QStringLiteral("Sagres 2016 - [15.05]"));
    EXPECT_EQ(w.edCaminho()->text(), QStringLiteral("C:\\SAGRES\\"));
    EXPECT_EQ(w.edUnidade()->text(), QStringLiteral("2010"));
    EXPECT_EQ(w.cboMesSAGRES()->currentIndex(), -1);
    EXPECT_EQ(w.cboMesSAGRES()->placeholderText(), QStringLiteral(" <Escolha o Mês>"));
    ASSERT_EQ(w.cboMesSAGRES()->count(), 12);
    EXPECT_EQ(w.cboMesSAGRES()->itemText(2), QStringLiteral("03 - Março"));
    EXPECT_EQ(w.cboMesSAGRES()->itemText(11), QStringLiteral("12 - Dezembro"));
    EXPECT_FALSE(w.pnselecao()->isVisible());
    EXPECT_TRUE(w.pnlLog()->isHidden());
    EXPECT_TRUE(w.btnVisualizar()->isHidden());
    EXPECT_EQ(w.spHelp()->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));
    EXPECT_FALSE(w.spHelp()->icon().isNull());
    // Each progress bar is named by the label beside it.
    QMap<QWidget*, QString> rotulos;
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->buddy())
            rotulos[label->buddy()] = label->text();
    EXPECT_EQ(rotulos.value(w.GParte()), QStringLiteral("Registros"));
    EXPECT_EQ(rotulos.value(w.GTodos()), QStringLiteral("Arquivos"));
    EXPECT_TRUE(w.GParte()->isVisible());

    ASSERT_EQ(w.checklistarq()->count(), 37);
    for (const ExportItem& item : exportItems()) {
        QListWidgetItem* entry = w.itemLista(item.number);
        EXPECT_EQ(entry->text(), item.caption);
        EXPECT_EQ(entry->checkState(), Qt::Unchecked);
        EXPECT_TRUE(entry->flags().testFlag(Qt::ItemIsEnabled)) << item.number;
    }
    const QStringList colunas{QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                              QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")};
    for (int c = 0; c < colunas.size(); ++c)
        EXPECT_EQ(w.statusModel()->headerData(c, Qt::Horizontal).toString(), colunas.at(c));
    EXPECT_EQ(w.lstStatus()->columnWidth(0), 370);
}

TEST_F(ExportWindowTest, MonthChangeTicksTheJanuaryFilesOnlyInJanuary)
{
    struct Case {
        QList<int> meses;
        bool janeiro;
    };
    // Each case chooses its months in order, and only the last one counts. {1, 12} leaves no
    // January files ticked, so leaving January unticks them, while {1, 3, 1} ticks them again.
    const Case cases[] = {{{1}, true}, {{2}, false}, {{1, 12}, false}, {{12, 1}, true}, {{1, 3, 1}, true}};
    TfrmGeraArquivoTXT& w = abre();
    for (const Case& c : cases) {
        w.BtnDesmarcaTodosClick();
        for (int mes : c.meses)
            escolheMes(mes);
        const QSet<int> esperado = c.janeiro ? ExportRun::itensSoJaneiro() : QSet<int>{};
        EXPECT_EQ(w.itensMarcados(), esperado) << c.meses.last();
        EXPECT_EQ(w.run().settings().mes, c.meses.last());
    }
    // A file ticked by hand stays ticked when the month changes.
    w.BtnDesmarcaTodosClick();
    w.itemLista(2)->setCheckState(Qt::Checked);
    escolheMes(1);
    escolheMes(5);
    EXPECT_EQ(w.itensMarcados(), QSet<int>{2});
}

TEST_F(ExportWindowTest, MarcarTodosLeavesTheJanuaryFilesToJanuary)
{
    struct Case {
        int mes;   // 0: none chosen
        bool janeiro;
    };
    const Case cases[] = {{0, false}, {1, true}, {6, false}, {12, false}};
    TfrmGeraArquivoTXT& w = abre();
    w.btnselecionaarqClick();
    EXPECT_TRUE(w.pnselecao()->isVisible());
    for (const Case& c : cases) {
        w.cboMesSAGRES()->setCurrentIndex(c.mes - 1);
        QTest::mouseClick(w.BtnMarcaTodos(), Qt::LeftButton);
        QSet<int> esperado = todosOsItens();
        if (!c.janeiro)
            esperado -= ExportRun::itensSoJaneiro();
        EXPECT_EQ(w.itensMarcados(), esperado) << c.mes;
        QTest::mouseClick(w.BtnDesmarcaTodos(), Qt::LeftButton);
        EXPECT_TRUE(w.itensMarcados().isEmpty());
    }
    QTest::mouseClick(w.BtnFecharSelecao(), Qt::LeftButton);
    EXPECT_FALSE(w.pnselecao()->isVisible());
}

TEST_F(ExportWindowTest, LogPaneAppearsAtTheFirstErrorWithTheSavedShare)
{
    // The stored share of 40 applies only once the log pane appears. Before any error the status
    // list takes the whole window, so the share is 100.
    parametro(QStringLiteral("TCEPB"), QStringLiteral("PNLERRO"), QStringLiteral("40"));
    TfrmGeraArquivoTXT& w = abre();
    EXPECT_EQ(w.percentualStatus(), 100);

    // 300 characters: the SOLUÇÃO cell shows the first 250 and the tooltip holds all 300.
    const QString solucao = QString(300, QLatin1Char('s'));
    w.run().ESCREVE_ERRO(2, QStringLiteral("UNIDADE ORCAMENTARIA"), QStringLiteral("0201"), QStringLiteral("Sem código"),
                         solucao);
    EXPECT_FALSE(w.pnlLog()->isHidden());
    EXPECT_FALSE(w.lblLog()->isHidden());
    EXPECT_EQ(w.lblLog()->text(), QStringLiteral("Loq de Erros - Arquivos Exportados"));
    // Allows ±2 because the splitter divides whole pixels.
    EXPECT_NEAR(w.percentualStatus(), 40, 2);
    ASSERT_EQ(w.logModel()->rowCount(), 1);
    const ErrorLogModel& log = *w.logModel();
    EXPECT_EQ(log.index(0, ErrorLogModel::Status).data().toString(), QStringLiteral("E"));
    EXPECT_EQ(log.index(0, ErrorLogModel::Seq).data().toInt(), 2);
    EXPECT_EQ(log.index(0, ErrorLogModel::Corrigir).data().toString(), solucao.left(250));
    EXPECT_EQ(log.headerData(ErrorLogModel::Id, Qt::Horizontal).toString(), QStringLiteral("CHAVE"));
    EXPECT_EQ(log.headerData(ErrorLogModel::Corrigir, Qt::Horizontal).toString(), QStringLiteral("SOLUÇÃO"));
    // Every cell shows its whole text in a tooltip, SOLUÇÃO beyond the 250 characters it shows.
    const struct {
        ErrorLogModel::Column column;
        QString tooltip;
    } dicas[] = {{ErrorLogModel::Status, QStringLiteral("E")},
                 {ErrorLogModel::Seq, QStringLiteral("2")},
                 {ErrorLogModel::Tipo, QStringLiteral("UNIDADE ORCAMENTARIA")},
                 {ErrorLogModel::Id, QStringLiteral("0201")},
                 {ErrorLogModel::Erro, QStringLiteral("Sem código")},
                 {ErrorLogModel::Corrigir, solucao}};
    for (const auto& d : dicas)
        EXPECT_EQ(log.index(0, d.column).data(Qt::ToolTipRole).toString(), d.tooltip) << d.column;
    // The columns fit the pane and the long SOLUÇÃO wraps into a taller row.
    QTableView* grade = w.DBGridLog();
    // Lets the grid lay out, so header length and row height reflect the fitted columns and the
    // wrapped text.
    QApplication::processEvents();
    EXPECT_LE(grade->horizontalHeader()->length(), grade->viewport()->width());
    EXPECT_GT(grade->rowHeight(0), grade->verticalHeader()->defaultSectionSize());

    // The same TIPO and ID in other letters is the same error.
    w.run().ESCREVE_ERRO(2, QStringLiteral("unidade orcamentaria"), QStringLiteral("0201"), QStringLiteral("Outro"),
                         QString());
    EXPECT_EQ(w.logModel()->rowCount(), 1);
}

TEST_F(ExportWindowTest, CloseKeepsTheSplitterShareOnlyWhenTheLogShowsAndTheGridLayout)
{
    struct Case {
        bool comErro;
        QString esperado;
    };
    // Without an error the log pane never shows, so the stored 35 must survive closing. With an
    // error the test drags the splitter to 60% and expects that share to be saved.
    const Case cases[] = {{false, QStringLiteral("35")}, {true, QStringLiteral("60")}};
    for (const Case& c : cases) {
        parametro(QStringLiteral("TCEPB"), QStringLiteral("PNLERRO"), QStringLiteral("35"));
        TfrmGeraArquivoTXT& w = abre();
        if (c.comErro) {
            w.run().ESCREVE_ERRO(1, QStringLiteral("PPA/LDO"), QString(), QStringLiteral("x"), QStringLiteral("y"));
            // For example, a total of 700 pixels splits into 420 and 280.
            const int total = w.splitter()->sizes().value(0) + w.splitter()->sizes().value(1);
            w.splitter()->setSizes({total * 60 / 100, total - total * 60 / 100});
        }
        QHeaderView* header = w.DBGridLog()->horizontalHeader();
        // The Erro column is resized and moved to the front, and closing must save this grid
        // layout for the next window.
        header->resizeSection(ErrorLogModel::Erro, 123);
        header->moveSection(header->visualIndex(ErrorLogModel::Erro), 0);
        fecha();
        // Allows ±1 for rounding between pixels and percent.
        EXPECT_NEAR(leParametro(QStringLiteral("TCEPB"), QStringLiteral("PNLERRO")).toInt(), c.esperado.toInt(), 1)
            << c.comErro;

        // The next window reads the layout back.
        TfrmGeraArquivoTXT& outra = abre();
        QHeaderView* lido = outra.DBGridLog()->horizontalHeader();
        EXPECT_EQ(lido->sectionSize(ErrorLogModel::Erro), 123);
        EXPECT_EQ(lido->visualIndex(ErrorLogModel::Erro), 0);
        // Deleted so the next case does not read this case's column layout.
        QFile::remove(layoutPath());
    }
}

TEST_F(ExportWindowTest, DoubleClickOpensOnlyAFileThatIsStillThere)
{
    // A stand-in editor that records the file it was asked to open.
    const QString marca = ws_.root() + QStringLiteral("aberto.txt");
    const QString editor = ws_.root() + QStringLiteral("editor.sh");
    {
        QFile script(editor);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its first argument into the marker file, so the marker exists only
        // when this editor was actually started, and it names the file it was given.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(marca).toUtf8());
        script.close();
        // The script is given execute permission so it can be started.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    struct Case {
        const char* name;
        bool apagado;
        bool comEditor;
        bool desktopAbre;   // the desktop's application for the file can be started
        bool aviso;         // "Aplicativo para abrir o Arquivo ainda não foi definido."
        bool abre;          // the stored editor was started
        bool abreNoDesktop;
    };
    const Case cases[] = {
        {"deleted file", true, true, true, false, false, false},
        {"deleted file, no editor", true, false, true, false, false, false},
        {"no editor: the desktop opens it", false, false, true, false, false, true},
        {"no editor, nothing on the desktop either", false, false, false, true, false, true},
        {"editor", false, true, true, false, true, false},
    };
    TfrmGeraArquivoTXT& w = abre();
    QStringList abertosNoDesktop;
    bool desktopAbre = true;
    // The default opener is captured by reference. It records every file handed to it and returns
    // the flag the current case has set, and a false return is what should bring the warning.
    w.setAbridorPadrao([&](const QString& arquivo) {
        abertosNoDesktop << arquivo;
        return desktopAbre;
    });
    ExportSettings settings = ws_.settings(3);
    w.run().setSettings(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(marca);
        abertosNoDesktop.clear();
        desktopAbre = c.desktopAbre;
        // An empty value clears the editor path, so the window falls back to the desktop opener.
        parametro(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"), c.comEditor ? editor : QString());
        const QString nome = QStringLiteral("2010032016Programas.txt");
        const QString caminho = ws_.outputFolder() + nome;
        {
            QFile file(caminho);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Two CRLF lines, which the status row must count as 2.
            file.write("linha 1\r\nlinha 2\r\n");
        }
        // The status passes through "being filled" to "generated", as a real run does. The row for
        // this file is taken as the last row of the model.
        w.run().ESCREVE_ESTATUS(nome, FileState::SendoPreenchido);
        w.run().ESCREVE_ESTATUS(nome, FileState::GeradoComSucesso);
        const int row = w.statusModel()->rowCount() - 1;
        ASSERT_EQ(w.statusModel()->status(row).state, FileState::GeradoComSucesso);
        ASSERT_EQ(w.statusModel()->status(row).lines, 2);
        if (c.apagado)
            QFile::remove(caminho);

        // Created before the double-click, so any message box it raises is recorded and answered
        // instead of blocking.
        ModalAnswerer answerer;
        doubleClickCell(w.lstStatus(), w.statusModel()->index(row, 0));
        if (c.abre) {
            // The shell creates the file before the editor writes into it.
            ASSERT_TRUE(processUntil([&] { return QFileInfo(marca).size() > 0; }));
            QFile aberto(marca);
            ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(aberto.readAll()), caminho);
        } else {
            // Give a wrongly started editor every chance to show up.
            QTest::qWait(200);
            EXPECT_FALSE(QFile::exists(marca));
        }
        if (c.aviso) {
            ASSERT_EQ(answerer.boxes().size(), 1);
            EXPECT_EQ(answerer.boxes().at(0).caption, QStringLiteral("Atenção"));
            EXPECT_EQ(answerer.boxes().at(0).text,
                      QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\n\nObs.: Para Defini-lo "
                                     "entre no menu \"Utilitários\" e escolha a opção \n\"Caminho do Editor de "
                                     "Textos\"."));
        } else {
            EXPECT_TRUE(answerer.boxes().isEmpty());
        }
        EXPECT_EQ(abertosNoDesktop, c.abreNoDesktop ? QStringList{caminho} : QStringList{});
    }
}

TEST_F(ExportWindowTest, StatusRowOfIncorrectDataShowsItsIconEvenWithoutLines)
{
    TfrmGeraArquivoTXT& w = abre();
    w.run().setSettings(ws_.settings(3));
    const QString nome = QStringLiteral("2010032016Acao.txt");
    // An empty output file, which must be gone from disk once the row turns to incorrect data.
    QFile(ws_.outputFolder() + nome).open(QIODevice::WriteOnly);
    w.run().ESCREVE_ESTATUS(nome, FileState::SendoPreenchido);
    EXPECT_EQ(w.statusModel()->status(0).state, FileState::SendoPreenchido);
    w.run().ESCREVE_ESTATUS(nome, FileState::DadosIncorretos);
    ASSERT_EQ(w.statusModel()->rowCount(), 1);
    EXPECT_EQ(w.statusModel()->status(0).state, FileState::DadosIncorretos);
    EXPECT_FALSE(w.statusModel()->status(0).hasDetails);
    EXPECT_FALSE(QFile::exists(ws_.outputFolder() + nome));
}

TEST_F(ExportWindowTest, RunWithoutMonthStopsAtTheMonth)
{
    TfrmGeraArquivoTXT& w = abre();
    ModalAnswerer answerer;
    // No month is chosen, so the run must stop at the month check. Every control is expected to
    // stay usable and the print button to stay hidden.
    gera();
    ASSERT_EQ(answerer.boxes().size(), 1);
    EXPECT_EQ(answerer.boxes().at(0).caption, QStringLiteral("Atenção"));
    EXPECT_EQ(answerer.boxes().at(0).text, QStringLiteral("Escolha o Mês de Referência !"));
    EXPECT_EQ(answerer.boxes().at(0).icon, QMessageBox::Information);
    EXPECT_FALSE(w.emExecucao());
    EXPECT_TRUE(w.cboMesSAGRES()->isEnabled());
    EXPECT_TRUE(w.btnGeraArq()->isEnabled());
    EXPECT_TRUE(w.btnVisualizar()->isHidden());
}

TEST_F(ExportWindowTest, RunLocksTheChoicesAndCancelStopsAfterTheCurrentFile)
{
    TfrmGeraArquivoTXT& w = abre();
    // Month 3 with items 2, 3 and 4. Only item 2's generator is replaced, so it holds the run
    // until Cancelar is pressed.
    preenche(3, {2, 3, 4});
    w.run().setGenerator(2, arquivoAteCancelar);

    // Watches the window while the run works, and presses "Cancelar" once the first
    // file is under way.
    bool viuExecucao = false;
    bool destravado = false;
    bool cancelouJa = false;
    QTimer observa;
    // An interval of 0 fires whenever the event loop is idle, so the checks run as often as
    // possible while gera pumps events.
    observa.setInterval(0);
    QObject::connect(&observa, &QTimer::timeout, [&] {
        // The property is what the main window reads to keep Esc from closing a run.
        if (!w.property("emExecucao").toBool())
            return;
        viuExecucao = true;
        // destravado turns true if any choice control is found enabled at any tick during the run.
        for (QWidget* c : std::initializer_list<QWidget*>{w.cboMesSAGRES(), w.edEmpresa(), w.btnEntidade(),
                                                          w.edUnidade(), w.edCaminho(), w.btnAbrir(),
                                                          w.chConsolidado(), w.btnselecionaarq(), w.pnselecao()})
            destravado = destravado || c->isEnabled();
        // Pressed once, only after the first status row exists and Cancelar is enabled, which
        // means item 2's file is under way.
        if (!cancelouJa && w.statusModel()->rowCount() == 1 && w.BitParar()->isEnabled()) {
            QTest::mouseClick(w.BitParar(), Qt::LeftButton);
            cancelouJa = true;
            // Acknowledged at once, while the file is still being finished.
            EXPECT_FALSE(w.BitParar()->isEnabled());
        }
    });
    observa.start();
    ModalAnswerer answerer;
    gera();
    observa.stop();

    EXPECT_TRUE(viuExecucao);
    EXPECT_TRUE(cancelouJa);
    EXPECT_FALSE(destravado);
    ASSERT_EQ(answerer.boxes().size(), 1) << answerer.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(answerer.boxes().at(0).caption, QStringLiteral("Gerando Arquivo"));
    EXPECT_EQ(answerer.boxes().at(0).text, QStringLiteral("Operação Cancelada pelo Usuário!"));
    // The file under way when "Cancelar" was pressed got its final status; no other began.
    ASSERT_EQ(w.statusModel()->rowCount(), 1);
    EXPECT_EQ(w.statusModel()->status(0).state, FileState::GeradoComSucesso);
    EXPECT_TRUE(QFile::exists(ws_.outputFolder() + QStringLiteral("2010032016UnidadeOrcamentaria.txt")));
    EXPECT_TRUE(w.cboMesSAGRES()->isEnabled());
    EXPECT_TRUE(w.edEmpresa()->isEnabled());
    EXPECT_TRUE(w.btnGeraArq()->isEnabled());
    EXPECT_TRUE(w.BitParar()->isEnabled());
    EXPECT_EQ(w.GTodos()->value(), w.GTodos()->maximum());
    EXPECT_TRUE(w.lblStatus()->text().isEmpty());
}

// The verification runs while the window goes on: "Aguarde..." shows, and "Cancelar"
// interrupts the statement running in the database (here one that would never end);
// the run then stops before any file.
TEST_F(ExportWindowTest, CancelInterruptsTheVerification)
{
    // Makes the verification statement run forever, so only a cancel can end the run.
    ws_.verificationNeverEnds();
    TfrmGeraArquivoTXT& w = abre();
    preenche(3, {2, 3});
    ModalAnswerer answerer;
    QTest::mouseClick(w.btnGeraArq(), Qt::LeftButton);
    ASSERT_TRUE(w.emExecucao());
    // Waits for "Aguarde..." to show or for the run to end early. In the second case the next
    // assertion fails and prints the messages that appeared.
    processUntil([&] { return aguarde() != nullptr || !w.emExecucao(); }, 120000);
    ASSERT_NE(aguarde(), nullptr) << answerer.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(qobject_cast<QLabel*>(aguarde())->text(), QStringLiteral("Aguarde..."));

    QTest::mouseClick(w.BitParar(), Qt::LeftButton);
    EXPECT_FALSE(w.BitParar()->isEnabled());
    ASSERT_TRUE(processUntil([&] { return !w.emExecucao(); }, 120000));

    ASSERT_EQ(answerer.boxes().size(), 1) << answerer.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(answerer.boxes().at(0).text, QStringLiteral("Operação Cancelada!!"));
    EXPECT_EQ(w.statusModel()->rowCount(), 0);
    EXPECT_EQ(aguarde(), nullptr);
    // No .txt file may exist, since the run stopped before any file began.
    EXPECT_EQ(QDir(ws_.outputFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
    EXPECT_TRUE(w.btnGeraArq()->isEnabled());
    EXPECT_TRUE(w.BitParar()->isEnabled());
}

// SIGTERM (the session ending) ends the program as "Sair" does: the run under way is
// cancelled by the cancel rule, its file finished, and then every window closes.
TEST_F(ExportWindowTest, SigtermCancelsTheRunThenClosesEveryWindow)
{
    // Signal handling is installed before the signal is raised, and the export window is
    // registered, so the button can open it as a child of the main window.
    SagresApplication::encerraComSinais();
    RegistroJanelas registro;
    TFrmPrincipalPB2016 principal(ws_.dm(), registro);
    registraJanelaExportacao(registro, ws_.dm());
    principal.show();
    principal.btnGerarArquivosClick();
    ASSERT_NE(principal.janelaFilha(), nullptr);
    auto* w = qobject_cast<TfrmGeraArquivoTXT*>(principal.janelaFilha()->widget());
    ASSERT_NE(w, nullptr);
    preenche(*w, 3, {2, 3});
    w->run().setGenerator(2, arquivoAteCancelar);
    ModalAnswerer answerer;
    QTest::mouseClick(w->btnGeraArq(), Qt::LeftButton);
    // One status row means item 2's file is under way and waiting for the cancel.
    ASSERT_TRUE(processUntil([&] { return w->statusModel()->rowCount() == 1; }));

    ::raise(SIGTERM);
    // Waits for both the main window to be hidden and the shutdown to be over, up to 120 s.
    ASSERT_TRUE(processUntil([&] { return !principal.isVisible() && !SagresApplication::encerrando(); }, 120000));
    EXPECT_TRUE(QFile::exists(ws_.outputFolder() + QStringLiteral("2010032016UnidadeOrcamentaria.txt")));
    // Only item 2's file exists, so item 3 never started after the signal.
    EXPECT_EQ(QDir(ws_.outputFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files).size(), 1);
}

TEST_F(ExportWindowTest, RunOfAMonthWithoutDataSaysSoAndKeepsPrintHidden)
{
    const QSet<int> itens = QSet<int>{2, 3};
    if (itens.isEmpty())
        GTEST_SKIP() << "needs a budget file";
    TfrmGeraArquivoTXT& w = abre();
    preenche(3, itens);
    ModalAnswerer answerer;
    // The workspace has no data for month 3 in items 2 and 3. Each item still gets a row, marked
    // as having no information.
    gera();

    ASSERT_EQ(answerer.boxes().size(), 1) << answerer.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(answerer.boxes().at(0).caption, QStringLiteral("Resultado"));
    EXPECT_EQ(answerer.boxes().at(0).text, QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
    ASSERT_EQ(w.statusModel()->rowCount(), itens.size());
    for (int row = 0; row < w.statusModel()->rowCount(); ++row)
        EXPECT_EQ(w.statusModel()->status(row).state, FileState::NenhumaInformacao);
    EXPECT_TRUE(w.statusModel()->status(0).name.startsWith(QStringLiteral("2010032016")));
    EXPECT_TRUE(w.btnVisualizar()->isHidden());
    EXPECT_TRUE(w.pnlLog()->isHidden());
    // The run kept the folder and unit for the next window.
    EXPECT_EQ(leParametro(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE")), QStringLiteral("2010"));
    EXPECT_EQ(leParametro(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO")), ws_.outputFolder());
    // The error log was written to the program folder, which the fixture pointed at the workspace.
    EXPECT_TRUE(QFile::exists(ws_.root() + QStringLiteral("LOG_ERROS.XML")));
}

// The layout verdict of a generated file is in the tooltip of its status row.
TEST_F(ExportWindowTest, StatusRowTellsTheFileWasCheckedAgainstItsLayout)
{
    TfrmGeraArquivoTXT& w = abre();
    preenche(3, {36});
    // The generator writes one record built to fit Ordenador.txt's layout, so the check after
    // generation must pass and be reported in the tooltip.
    w.run().setGenerator(36, [](ExportRun& run) {
        GeneratorFile file(run, 36, QStringLiteral("Ordenador.txt"), QStringLiteral("47. ORDENADORES "));
        file.beginRow();
        file.record() << recordFittingLayout(QStringLiteral("Ordenador.txt"));
        file.endRecord();
        file.finish();
    });
    ModalAnswerer answerer;
    gera();

    ASSERT_EQ(answerer.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    ASSERT_EQ(w.statusModel()->rowCount(), 1);
    EXPECT_EQ(w.statusModel()->index(0, StatusListModel::Arquivo).data(Qt::ToolTipRole).toString(),
              QStringLiteral("2010032016Ordenador.txt\nLeiaute do SAGRES conferido."));
}

TEST_F(ExportWindowTest, LeavingTheEntityFieldFillsNameAndUnitOrOpensTheSearch)
{
    // Entity 4 has no CODAUDESP. Its cases expect the managing-unit warning and the unit field
    // left at 7777.
    ws_.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'CONSORCIO', NULL, 4)"));
    struct Case {
        QString codigo;
        QString nome;       // lblNome afterwards
        QString unidade;    // edUnidade afterwards
        bool aviso;         // the managing-unit warning
        bool pesquisa;      // the entity search opened
    };
    const Case cases[] = {
        {QStringLiteral("2"), QStringLiteral("FUNDO MUNICIPAL DE SAUDE"), QStringLiteral("2010"), false, false},
        {QStringLiteral(" 3 "), QStringLiteral("CAMARA MUNICIPAL DE EXEMPLO"), QStringLiteral("2011"), false, false},
        {QStringLiteral("4"), QStringLiteral("CONSORCIO"), QStringLiteral("7777"), true, false},
        // An unknown code keeps no name of the entity before it, whatever the search does.
        {QStringLiteral("99"), QString(), QStringLiteral("7777"), false, true},
        {QStringLiteral("4"), QStringLiteral("CONSORCIO"), QStringLiteral("7777"), true, false},
        {QStringLiteral("1) OR (1=1"), QString(), QStringLiteral("7777"), false, true},
        {QString(), QString(), QStringLiteral("7777"), false, false},
    };
    TfrmGeraArquivoTXT& w = abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo.toStdString());
        int pesquisas = 0;
        ModalAnswerer answerer;
        answerer.other = [&](QWidget* modal) {
            if (auto* pesquisa = qobject_cast<TFrmPesquisaEmpresa*>(modal)) {
                ++pesquisas;
                pesquisa->reject();
            }
        };
        // The unit is reset before each case, so a case that fills the unit shows a value
        // different from 7777.
        w.edUnidade()->setText(QStringLiteral("7777"));
        w.edEmpresa()->setText(c.codigo);
        w.edEmpresaExit();
        // Waits up to 5 s for the expected warning or search. The extra 50 ms gives an unexpected
        // modal time to appear and be counted.
        processUntil([&] { return (!c.aviso || !answerer.boxes().isEmpty()) && (!c.pesquisa || pesquisas > 0); }, 5000);
        QTest::qWait(50);
        EXPECT_EQ(w.lblNome()->text(), c.nome);
        EXPECT_EQ(w.edUnidade()->text(), c.unidade);
        EXPECT_EQ(pesquisas, c.pesquisa ? 1 : 0);
        if (c.aviso) {
            ASSERT_EQ(answerer.boxes().size(), 1);
            EXPECT_EQ(answerer.boxes().at(0).caption, QStringLiteral("Atenção"));
            EXPECT_TRUE(answerer.boxes().at(0).text.startsWith(
                QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\n"
                               "Estão Corretos e de Acordo Com os Códigos do S A G R E S!\n\nPara isso Utilize o Menu:")));
        } else {
            EXPECT_TRUE(answerer.boxes().isEmpty());
        }
    }
}

TEST_F(ExportWindowTest, EntitySearchFillsTheEntityAndItsUnit)
{
    TfrmGeraArquivoTXT& w = abre();
    ModalAnswerer answerer;
    answerer.other = [](QWidget* modal) {
        if (auto* pesquisa = qobject_cast<TFrmPesquisaEmpresa*>(modal)) {
            // Rows by name: CAMARA, FUNDO, PREFEITURA.
            if (pesquisa->DBGrid1()->rowCount() == 3) {
                // Row 2, column 1 is the third row by name, PREFEITURA. Accepting it must fill
                // code 1, its name and unit 2010.
                pesquisa->DBGrid1()->setCurrentCell(2, 1);
                pesquisa->accept();
            }
        }
    };
    w.btnEntidadeClick();
    EXPECT_EQ(w.edEmpresa()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.lblNome()->text(), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"));
    EXPECT_EQ(w.edUnidade()->text(), QStringLiteral("2010"));
    EXPECT_TRUE(answerer.boxes().isEmpty());
}

} // namespace
