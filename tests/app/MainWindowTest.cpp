/*
 * Tests the main window TFrmPrincipalPB2016 through its buttons, keys, menus and slots over a
 * temporary workspace database. The fixture builds the data module and the window lazily, on the
 * first window() call. It registers a ChildProbe factory as the export window so that its closes
 * and frees can be counted. It also points VORA_INI_DIR at an empty temporary program folder and
 * restores the previous value in its destructor. MigrationTest reuses the fixture with extra seed
 * rows per case and checks where the codes stand after the first show.
 */
#include "app/TFrmPrincipalPB2016.h"
#include "session/Tdm.h"
#include "support/ModalAnswerer.h"
#include "support/VoraWorkspace.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every fixture seeds this single CADCLI row; its CLNT1 text is what
// StartUpFillsCaptionAndStatusBar expects in pnlStatus2.
const QString kCadcli = QStringLiteral(
    "INSERT INTO CADCLI (MEXER, EST, CLNT1) VALUES ('2016', 'PB', 'PREFEITURA MUNICIPAL DE EXEMPLO');");

// The export window stands in here as a plain widget that counts its close events
// (the real one saves its settings when it closes).
class ChildProbe : public QWidget {
public:
    // closes_ refers to the fixture's counter, so the count survives the probe being freed.
    explicit ChildProbe(int& closes, QWidget* parent) : QWidget(parent), closes_(closes) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes_;
        // The base implementation accepts the event, so the probe's sub-window does close.
        QWidget::closeEvent(event);
    }

private:
    int& closes_;
};

class MainWindowTest : public ::testing::Test {
protected:
    // MigrationTest passes kCadcli followed by its own rows; every other test gets kCadcli alone.
    explicit MainWindowTest(const QString& rows = kCadcli) : workspace_(rows)
    {
        // The program folder (help file, repair tool, previous edition) is an empty
        // folder of the test's own.
        previousIniDir_ = qgetenv("VORA_INI_DIR");
        // qgetenv gives a null array for an unset variable, which the destructor uses to tell
        // unset from empty.
        qputenv("VORA_INI_DIR", programDir_.path().toLocal8Bit());
    }
    ~MainWindowTest() override
    {
        // The window is reset before the data module because it was built on *dm_.
        window_.reset();
        dm_.reset();
        if (previousIniDir_.isNull())
            qunsetenv("VORA_INI_DIR");
        else
            qputenv("VORA_INI_DIR", previousIniDir_);
    }

    TFrmPrincipalPB2016& window()
    {
        // Creation waits for the first call, so files a test writes before it, such as
        // TCEPBPARAM.INI, are already there when the window starts.
        if (!window_) {
            dm_ = std::make_unique<Tdm>(workspace_.ini(), VoraWorkspace::separator());
            window_ = std::make_unique<TFrmPrincipalPB2016>(*dm_, registro_);
            // Registered after the window exists; the menu test shows that a later registration
            // still enables its command. Each opening makes a fresh probe, held by QPointer so
            // that a freed one reads as null.
            registro_.registra(RegistroJanelas::Janela::Exportacao, [this](QWidget* parent) -> QWidget* {
                auto* child = new ChildProbe(closes_, parent);
                children_.append(child);
                return child;
            });
        }
        return *window_;
    }

    int visibleChildren()
    {
        // Closed sub-windows may only be scheduled for deletion; flushing deferred deletes first
        // keeps them out of the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (QMdiSubWindow* sub : window().mdiArea()->subWindowList())
            n += sub->isVisible() ? 1 : 0;
        return n;
    }

    template <typename T>
    T* child(const char* name)
    {
        T* widget = window().findChild<T*>(QLatin1String(name));
        // A missing name is reported as a failure that shows the name, and nullptr is returned.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTemporaryDir programDir_;
    QByteArray previousIniDir_;
    VoraWorkspace workspace_;
    std::unique_ptr<Tdm> dm_;
    RegistroJanelas registro_;
    std::unique_ptr<TFrmPrincipalPB2016> window_;
    int closes_ = 0;
    QList<QPointer<QWidget>> children_;
};

TEST_F(MainWindowTest, SairClosesTheChildFirstThenTheProgram)
{
    window().show();
    // Opens the export window once as an MDI child.
    QTest::mouseClick(child<QToolButton>("btnGerarArquivos"), Qt::LeftButton);
    ASSERT_EQ(visibleChildren(), 1);
    // The export child opens maximized.
    EXPECT_TRUE(window().janelaFilha()->isMaximized());

    // The first Sair closes only the child; the second closes the program.
    QTest::mouseClick(child<QPushButton>("btnSair"), Qt::LeftButton);
    EXPECT_EQ(visibleChildren(), 0);
    EXPECT_EQ(closes_, 1);
    // Closing the child frees it rather than just hiding it.
    EXPECT_TRUE(children_.first().isNull());   // freed
    EXPECT_TRUE(window().isVisible());

    QTest::mouseClick(child<QPushButton>("btnSair"), Qt::LeftButton);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(MainWindowTest, OpeningTheExportWindowAgainReplacesIt)
{
    window().show();
    QToolButton* gerar = child<QToolButton>("btnGerarArquivos");
    QTest::mouseClick(gerar, Qt::LeftButton);
    // The second click closes and frees the first probe before making a new one, so exactly one
    // close is counted.
    QTest::mouseClick(gerar, Qt::LeftButton);

    EXPECT_EQ(visibleChildren(), 1);
    ASSERT_EQ(children_.size(), 2);
    EXPECT_TRUE(children_[0].isNull());
    EXPECT_FALSE(children_[1].isNull());
    EXPECT_EQ(closes_, 1);
}

TEST_F(MainWindowTest, ClosingTheProgramClosesTheChild)
{
    window().show();
    QTest::mouseClick(child<QToolButton>("btnGerarArquivos"), Qt::LeftButton);
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(closes_, 1);
}

// Esc leaves the child window first and the program only when no child is open; a
// child that is running an export keeps Esc from doing anything.
TEST_F(MainWindowTest, EscapeClosesTheChildFirstAndNothingDuringARun)
{
    window().show();
    QTest::mouseClick(child<QToolButton>("btnGerarArquivos"), Qt::LeftButton);
    ASSERT_EQ(children_.size(), 1);

    // The window reads the child's dynamic property "emExecucao"; while it is true, Esc on the
    // child is ignored.
    children_.first()->setProperty("emExecucao", true);
    QTest::keyClick(children_.first(), Qt::Key_Escape);
    EXPECT_EQ(visibleChildren(), 1);
    EXPECT_EQ(closes_, 0);
    EXPECT_TRUE(window().isVisible());

    children_.first()->setProperty("emExecucao", false);
    QTest::keyClick(children_.first(), Qt::Key_Escape);
    EXPECT_EQ(visibleChildren(), 0);
    EXPECT_EQ(closes_, 1);
    EXPECT_TRUE(window().isVisible());

    // With no child left, Esc on the main window closes the program.
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(MainWindowTest, StartUpFillsCaptionAndStatusBar)
{
    window().show();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Exportação SAGRES - TCE-PB"));
    EXPECT_EQ(child<QLabel>("pnlStatus2")->text(), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"));
    EXPECT_EQ(child<QLabel>("pnlStatus3")->text(), QStringLiteral("Versão : ") + Tdm::GetBuildInfo());
    EXPECT_EQ(child<QLabel>("pnlStatus4")->text(), QStringLiteral("Usuário: MASTER"));
    // The customer panel keeps a fixed width of 360.
    EXPECT_EQ(child<QLabel>("pnlStatus2")->width(), 360);
    // The window's start-up sets the default locale to Brazilian short dates.
    EXPECT_EQ(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("dd/MM/yyyy"));
    EXPECT_FALSE(child<QLabel>("lblResolucao")->isVisibleTo(&window()));
}

TEST_F(MainWindowTest, TheVendorSettingNamesTheCaption)
{
    // Written before the first window() call, so the window reads it when it is created.
    QFile param(workspace_.yearFolder() + QStringLiteral("TCEPBPARAM.INI"));
    ASSERT_TRUE(param.open(QIODevice::WriteOnly));
    // The INI lines are separated by CRLF.
    param.write("[FORNECEDOR]\r\nTITULO=Exportacao SAGRES - Prefeitura\r\n");
    param.close();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Exportacao SAGRES - Prefeitura"));
}

TEST_F(MainWindowTest, PreviousEditionBesideTheProgramDatesTheCaption)
{
    QFile param(workspace_.yearFolder() + QStringLiteral("TCEPBPARAM.INI"));
    ASSERT_TRUE(param.open(QIODevice::WriteOnly));
    param.write("[FORNECEDOR]\r\nEXECUTAVEL_ANTERIOR=ANTERIOR.EXE\r\n");
    param.close();
    // An empty file is enough: only its presence beside the program is needed for this caption
    // form.
    QFile previous(programDir_.filePath(QStringLiteral("ANTERIOR.EXE")));
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.close();

    const QString title = window().windowTitle();
    // The middle of the title varies, so only its start and end are checked.
    EXPECT_TRUE(title.startsWith(QStringLiteral("TCE-PB - Atualizado dia "))) << title.toStdString();
    EXPECT_TRUE(title.endsWith(QStringLiteral("   Versão : ") + Tdm::GetBuildInfo())) << title.toStdString();
}

TEST_F(MainWindowTest, MenusListTheirItemsInOrderDisabledUntilTheirWindowExists)
{
    const auto texts = [](QMenu* menu) {
        QStringList result;
        // Separators become "-" so that grouping is compared along with order.
        for (QAction* a : menu->actions())
            result << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return result;
    };
    EXPECT_EQ(texts(window().menuRelacionamentos()),
              (QStringList{QStringLiteral("Relacionamento das Entidades Contábeis (VORA - SAGRES)"), QStringLiteral("-"),
                           QStringLiteral("Relacionamento das Unidades Orçamentárias (VORA - SAGRES)"), QStringLiteral("-"),
                           QStringLiteral("Relacionamento dos Vinculos de Aplicação"),
                           QStringLiteral("Relacionamento dos SubElementos de Despesa"), QStringLiteral("-"),
                           QStringLiteral("Relacionamento Receita Orçamentária"),
                           QStringLiteral("Relacionamento das Receitas de Dedução"), QStringLiteral("-"),
                           QStringLiteral("Relacionamento Receita Extra"), QStringLiteral("Relacionamento Despesa Extra"),
                           QStringLiteral("-"), QStringLiteral("Relacionamento Objetivo do Milênio / Programas do PPA")}));
    EXPECT_EQ(texts(window().menuUtilitarios()),
              (QStringList{QStringLiteral("Acertar Informações Gerais para Exportação"), QStringLiteral("-"),
                           QStringLiteral("Configuração das Contas Correntes"), QStringLiteral("-"),
                           QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"), QStringLiteral("-"),
                           QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)")}));

    using Janela = TFrmPrincipalPB2016::Janela;
    // The fixture registers only Exportacao, so every other command starts disabled.
    EXPECT_FALSE(window().acao(Janela::Entidades)->isEnabled());
    EXPECT_FALSE(child<QToolButton>("btnTipoFolha")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("btnRelatorios")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("btnGerarArquivos")->isEnabled());

    // A window that exists is opened over the dimmed background and freed afterwards.
    QPointer<QDialog> shown;
    registro_.registra(Janela::TipoFolha, [&shown](QWidget* parent) {
        auto* dialog = new QDialog(parent);
        // The dialog accepts itself after 200 ms so the modal call returns. A null pointer after
        // the click shows that the dialog was freed.
        QTimer::singleShot(200, dialog, [dialog] { dialog->accept(); });
        shown = dialog;
        return dialog;
    });
    ASSERT_TRUE(child<QToolButton>("btnTipoFolha")->isEnabled());
    window().show();
    QTest::mouseClick(child<QToolButton>("btnTipoFolha"), Qt::LeftButton);
    EXPECT_TRUE(shown.isNull());

    // An MDI child in edit state takes the side bar and menus away.
    window().setNavegacaoHabilitada(false);
    EXPECT_FALSE(child<QToolButton>("btnTipoFolha")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("btnGerarArquivos")->isEnabled());
    window().setNavegacaoHabilitada(true);
    EXPECT_TRUE(child<QToolButton>("btnTipoFolha")->isEnabled());
}

TEST_F(MainWindowTest, MissingOrFailingExternalFilesOnlyShowTheirMessage)
{
    window().show();
    // ModalAnswerer records each message box, with its caption, icon and text, in place of the
    // user.
    ModalAnswerer catcher;
    // At this point there is neither a repair tool nor a help file in the program folder.
    window().mnuAcertaCadastrosClick();
    window().btnHelpClick();

    // A file under the repair tool's name that cannot be started.
    QFile tool(programDir_.filePath(QStringLiteral("UnirFichas.exe")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("not a program");
    tool.close();
    // Without execute permission the file exists but cannot be started, which gives the third box.
    tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    window().mnuAcertaCadastrosClick();

    // One box per call, in call order, and nothing else opens.
    ASSERT_EQ(catcher.boxes().size(), 3);
    EXPECT_EQ(catcher.boxes()[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(catcher.boxes()[0].text.startsWith(
        QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\n\"UnirFichas.exe\"")));
    EXPECT_EQ(catcher.boxes()[1].caption, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(catcher.boxes()[1].icon, QMessageBox::Warning);
    EXPECT_EQ(catcher.boxes()[1].text,
              QStringLiteral("O Arquivo de Ajuda do VORA 8.0 (VORA9.chm), \nNão foi Encontrado, Faça uma Atualização do Item "
                             "\"Arquivo de Ajuda do VORA 8.0\"."));
    EXPECT_EQ(catcher.boxes()[2].text, QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\n\n"
                                                      "               Favor Verificar !!!               "));
    // None of the three calls opens a child or closes the program.
    EXPECT_EQ(visibleChildren(), 0);
    EXPECT_TRUE(window().isVisible());
}

struct MigrationCase {
    const char* name;
    QString rows;
    // COD_TCE and BALCO_TCE of DESDIS ficha 1 and RECDIS ficha 1 after the start.
    QString desdisCod, desdisBalco, recdisCod, recdisBalco;
};

// Lets gtest print a case by its name.
void PrintTo(const MigrationCase& c, std::ostream* os) { *os << c.name; }

// Each case's rows are appended to the CADCLI seed before the fixture builds the workspace.
class MigrationTest : public MainWindowTest, public ::testing::WithParamInterface<MigrationCase> {
protected:
    MigrationTest() : MainWindowTest(kCadcli + GetParam().rows) {}
};

TEST_P(MigrationTest, CodesMoveOnlyWhileNoCodTceIsSet)
{
    const MigrationCase& c = GetParam();
    window().show();
    // Reads one value of the query's result as text.
    const auto value = [this](const char* sql) { return workspace_.scalar(QLatin1String(sql)).asString(); };
    EXPECT_EQ(value("SELECT COD_TCE FROM DESDIS WHERE FICHA = 1"), c.desdisCod);
    EXPECT_EQ(value("SELECT BALCO_TCE FROM DESDIS WHERE FICHA = 1"), c.desdisBalco);
    EXPECT_EQ(value("SELECT COD_TCE FROM RECDIS WHERE FICHA = 1"), c.recdisCod);
    EXPECT_EQ(value("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 1"), c.recdisBalco);
}

// In the first case DESDIS has no code set (the empty COD_TCE counts as unset), so both tables
// move BALCO_TCE into COD_TCE and leave BALCO_TCE empty. In the second case DESDIS ficha 2 already
// has a code, so DESDIS stays as it was while RECDIS still moves on its own.
INSTANTIATE_TEST_SUITE_P(
    FirstShow, MigrationTest,
    ::testing::Values(
        MigrationCase{"BothTablesWithoutCodes",
                      QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO_TCE, COD_TCE) VALUES (1, '3190110100', '');"
                                     "INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (2, '3390300000');"
                                     "INSERT INTO RECDIS (FICHA, BALCO_TCE) VALUES (1, '11120200');"),
                      QStringLiteral("3190110100"), QString(), QStringLiteral("11120200"), QString()},
        MigrationCase{"OneCodeAlreadySetStopsThatTable",
                      QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (1, '3190110100');"
                                     "INSERT INTO DESDIS (FICHA, BALCO_TCE, COD_TCE) VALUES (2, '3390300000', '33903000');"
                                     "INSERT INTO RECDIS (FICHA, BALCO_TCE) VALUES (1, '11120200');"),
                      QString(), QStringLiteral("3190110100"), QStringLiteral("11120200"), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
