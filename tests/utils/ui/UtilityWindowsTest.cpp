/*
 * Drives the utility windows through their widgets against an ExportWorkspace: TfrmAcerto with its
 * three groups and the TfrmCosulta lookup, TfrmContaCorrentePI, TfrmCaminhoNotas, and the main
 * window's registry of these windows. Message boxes are answered by a ModalAnswerer, which records
 * each box shown while it lives; its `other` callback receives other modal widgets. Each test
 * checks both what the widgets show and what reached the database or the parameters file.
 */
#include "support/ModalAnswerer.h"
#include "utils/UtilsFixture.h"

#include "app/TFrmPrincipalPB2016.h"
#include "core/config/ExportParameters.h"
#include "utils/ui/JanelasUtilitario.h"
#include "utils/ui/TfrmAcerto.h"
#include "utils/ui/TfrmCaminhoNotas.h"
#include "utils/ui/TfrmContaCorrentePI.h"
#include "utils/ui/TfrmCosulta.h"
#include "widgets/GradeDados.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class UtilityWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { insereCadastrosUtilitarios(ws_); }

    ExportWorkspace ws_;
};

TEST_F(UtilityWindowsTest, AcertoOffersTheMonthsAndRefusesATypedMonthOutsideTheYear)
{
    TfrmAcerto w(ws_.dm());
    w.show();
    for (auto cadastro : {AcertoCadastro::Cadastro::Programa, AcertoCadastro::Cadastro::Acao,
                          AcertoCadastro::Cadastro::Unidade}) {
        QComboBox* mes = w.grupo(cadastro).mes;
        ASSERT_EQ(mes->count(), 12);
        EXPECT_EQ(mes->itemText(0), QStringLiteral("01.2016"));
        EXPECT_EQ(mes->itemText(11), QStringLiteral("12.2016"));
        // No month is preselected, and the combo is editable, so typed text reaches the month
        // check unchanged.
        EXPECT_EQ(mes->currentIndex(), -1) << "nothing preselected";
        EXPECT_TRUE(mes->isEditable());
    }
    const TfrmAcerto::Grupo& programa = w.grupo(AcertoCadastro::Cadastro::Programa);
    programa.codigo->setText(QStringLiteral("0001"));
    // "13.2016" is not in the list; the click sends it to the month check, which shows one
    // warning.
    programa.mes->setEditText(QStringLiteral("13.2016"));
    {
        // Scoped so the boxes it records belong to this click alone.
        ModalAnswerer answerer;
        programa.executar->click();
        ASSERT_EQ(answerer.boxes().size(), 1);
        EXPECT_TRUE(answerer.boxes().at(0).text.startsWith(QStringLiteral("Referência Inválida!")));
    }
    programa.mes->setEditText(QStringLiteral("05.2016"));
    {
        ModalAnswerer answerer;
        programa.executar->click();
        EXPECT_EQ(answerer.texts(), QStringList{QStringLiteral("Operação Efetuada Com Sucesso!")});
    }
    EXPECT_EQ(ws_.queryValue(QStringLiteral("SELECT DT_INSERIR FROM TABPROGRAMA WHERE PROGRAMA = '0001'")).asDate(),
              QDate(2016, 5, 1));
}

TEST_F(UtilityWindowsTest, LookupPutsTheChosenKeyInTheCodeBoxAndCancelLeavesIt)
{
    TfrmAcerto w(ws_.dm());
    w.show();
    const TfrmAcerto::Grupo& acao = w.grupo(AcertoCadastro::Cadastro::Acao);
    struct Case {
        const char* name;
        bool ok;
        QString esperado;
    };
    // Both cases expect 2001: OK writes it, and Cancel leaves the 2001 the first case wrote.
    const Case cases[] = {{"OK after a search", true, QStringLiteral("2001")}, {"Cancela", false, QStringLiteral("2001")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int linhasAntes = -1;
        int linhasDepois = -1;
        ModalAnswerer answerer;
        // The lookup is driven from inside this callback while it is shown modally; other modal
        // widgets are skipped.
        answerer.other = [&](QWidget* modal) {
            auto* consulta = qobject_cast<TfrmCosulta*>(modal);
            if (!consulta)
                return;   // the dimmed layer behind it
            // Both actions are listed before the search, and "20" narrows them to 2001.
            linhasAntes = consulta->resultado().rowCount();
            consulta->ED()->setText(QStringLiteral("20"));
            consulta->btnPesquisar()->click();
            linhasDepois = consulta->resultado().rowCount();
            consulta->DBGrid1()->selectRow(0);
            (c.ok ? consulta->btnOK() : consulta->btnCancela())->click();
        };
        acao.consulta->click();
        EXPECT_EQ(linhasAntes, 2);
        EXPECT_EQ(linhasDepois, 1);
        EXPECT_EQ(acao.codigo->text(), c.esperado);
    }
}

TEST_F(UtilityWindowsTest, ContaCorrenteListsByEntityPaintsAMissingDateAndWarnsOfAnEmptyDate)
{
    TfrmContaCorrentePI w(ws_.dm());
    w.show();
    ASSERT_EQ(w.cboEnt()->count(), 4);
    EXPECT_EQ(w.cboEnt()->currentText(), QStringLiteral("00 - CONSOLIDADO"));
    QAbstractItemModel* grade = w.DBGrid1()->model();
    ASSERT_EQ(grade->rowCount(), 4);
    EXPECT_EQ(grade->headerData(0, Qt::Horizontal).toString(), QStringLiteral("DATA"));
    EXPECT_EQ(grade->data(grade->index(3, 1)).toString(), QStringLiteral("300019"));
    const GradeDados::Cor& cor = w.DBGrid1()->cor();
    // The missing date of 300019 is painted (255,128,128); its other cells and dated rows get
    // other colours, and a selected cell its own.
    EXPECT_EQ(cor(grade->index(3, 0), false), QColor(255, 128, 128));
    EXPECT_EQ(cor(grade->index(3, 1), false), QColor(249, 249, 247));
    EXPECT_EQ(cor(grade->index(0, 0), false), QColor(218, 218, 197));
    EXPECT_EQ(cor(grade->index(0, 0), true), QColor(255, 182, 108));

    // Entities are chosen by item data, the entity number; the grid changes only when BitAplicar
    // is clicked.
    w.cboEnt()->setCurrentIndex(w.cboEnt()->findData(qint64(3)));
    w.BitAplicar()->click();
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->data(grade->index(0, 1)).toString(), QStringLiteral("200018"));

    ModalAnswerer answerer;
    // The date box starts empty, so OK shows the invalid-date warning and then the success message
    // of the save.
    w.BitAlterar()->click();   // the date box starts empty
    w.btnOK()->click();
    EXPECT_EQ(answerer.texts(),
              (QStringList{QStringLiteral("Data Inválida!"), QStringLiteral("Informações Salvas Com Sucesso!")}));
    EXPECT_EQ(answerer.boxes().at(0).icon, QMessageBox::Warning);
}

TEST_F(UtilityWindowsTest, EditorPathIsShownAsItWasLastSavedEmptyIncluded)
{
    const QString ini = ws_.parametersPath();
    // The empty path comes second, so it also checks that an empty value replaces the path saved
    // before it.
    for (const QString& caminho : {QStringLiteral("C:\\Program Files\\Editor\\editor.exe"), QString()}) {
        SCOPED_TRACE(caminho.toStdString());
        {
            TfrmCaminhoNotas w(ini);
            w.edCaminho()->setText(caminho);
            ModalAnswerer answerer;
            w.btnOK()->click();
            EXPECT_EQ(answerer.texts(), QStringList{QStringLiteral("Parâmetro Salvo Com Sucesso!")});
        }
        EXPECT_EQ(ExportParameters(ini).BLOCO_NOTAS(), caminho);
        TfrmCaminhoNotas reaberta(ini);
        EXPECT_EQ(reaberta.edCaminho()->text(), caminho);
    }
#ifndef Q_OS_WIN
    // Outside Windows the filter lists any file.
    EXPECT_EQ(TfrmCaminhoNotas::filtroAplicativos(), QStringLiteral("Aplicativos (*)"));
#endif
}

} // namespace

namespace {

TEST_F(UtilityWindowsTest, TheUtilitiesMenuOpensTheThreeWindows)
{
    using Janela = TFrmPrincipalPB2016::Janela;
    // The menu actions stay disabled until the utility windows are registered.
    RegistroJanelas registro;
    TFrmPrincipalPB2016 principal(ws_.dm(), registro);
    for (Janela janela : {Janela::Acerto, Janela::ContasCorrentes, Janela::CaminhoNotas})
        EXPECT_FALSE(principal.acao(janela)->isEnabled());
    registraJanelasUtilitario(registro, ws_.dm());
    for (Janela janela : {Janela::Acerto, Janela::ContasCorrentes, Janela::CaminhoNotas})
        EXPECT_TRUE(principal.acao(janela)->isEnabled());
    for (const QString& nome : nomesJanelasUtilitario()) {
        // Each registered name creates a dialog whose class name is that name.
        const std::unique_ptr<QDialog> janela(criaJanelaUtilitario(nome, ws_.dm(), nullptr));
        ASSERT_NE(janela, nullptr) << nome.toStdString();
        EXPECT_EQ(QString::fromLatin1(janela->metaObject()->className()), nome);
    }
    // An unknown name gives nullptr.
    EXPECT_EQ(criaJanelaUtilitario(QStringLiteral("TfrmOutra"), ws_.dm(), nullptr), nullptr);
}

} // namespace
