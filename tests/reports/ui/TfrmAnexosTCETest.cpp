/*
 * Checks the annex window end to end: how it lists entities, when it refuses to print, and how it
 * shows a finished annex. The fixture adds entity 120, reloads the data module's entities and only
 * then builds the window. It also installs a report callback that collects each report and file
 * name instead of opening a preview. Clicking an annex row is wrapped in a ModalAnswerer, which
 * answers the message boxes raised by the click and hands back their texts. The last test rebuilds
 * the window without the callback, so the click opens a real ReportPreview dialog, which the
 * answerer inspects and closes.
 */
#include "support/ExportWorkspace.h"
#include "support/ModalAnswerer.h"
#include "support/PdfText.h"

#include "reports/TFAnexoBens.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/TfrmAnexosTCE.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Row indexes of the annex list: they go both to lstMunicipaisClick and to topLevelItem of the
// lstMunicipais tree.
constexpr int kAnexoI = 0;
constexpr int kAnexoIV = 3;

class TfrmAnexosTCETest : public ::testing::Test {
protected:
    TfrmAnexosTCETest()
    {
        // Adds an entity whose code is above 99, so the combo gets a fifth entry with a
        // three-digit prefix. The entity list is refreshed before the window is built so that the
        // window sees the new row.
        ws_.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (120, ?, 3)"),
                    {QStringLiteral("Consórcio Intermunicipal de Saúde")});
        ws_.dm().refreshEntidades();
        janela_ = std::make_unique<TfrmAnexosTCE>(ws_.dm());
        // Collects each report and its file name instead of showing it. Tests can then count what
        // a click printed and save it as a PDF.
        janela_->setMostraRelatorio([this](std::shared_ptr<const Report> report, const QString& nome) {
            mostrados_.append(report);
            nomes_.append(nome);
        });
    }

    // Finds a child widget by object name. findChild returns nullptr when no child of that type
    // has that name.
    template <class T>
    T* campo(const char* nome)
    {
        return janela_->findChild<T*>(QLatin1String(nome));
    }
    // Clicks an annex row while a ModalAnswerer is alive, and returns the texts it collected from
    // the message boxes the click raised. An empty list means the click asked nothing of the user.
    QStringList clica(int linha)
    {
        ModalAnswerer answerer;
        janela_->lstMunicipaisClick(linha);
        return answerer.texts();
    }

    ExportWorkspace ws_;
    std::unique_ptr<TfrmAnexosTCE> janela_;
    QList<std::shared_ptr<const Report>> mostrados_;
    QStringList nomes_;
};

TEST_F(TfrmAnexosTCETest, EntitiesComeWithTheirNumbersAndAnyCodeCanBeChosen)
{
    auto* cboEnt = campo<QComboBox>("cboEnt");
    ASSERT_EQ(cboEnt->count(), 5);
    EXPECT_EQ(cboEnt->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
    EXPECT_EQ(cboEnt->itemText(1), QStringLiteral("01 - PREFEITURA MUNICIPAL DE EXEMPLO"));
    EXPECT_EQ(cboEnt->itemText(4), QStringLiteral("120 - Consórcio Intermunicipal de Saúde"));
    // Index 0 is the consolidated entry, and it yields no entity code.
    EXPECT_FALSE(janela_->CodEmp());

    cboEnt->setCurrentIndex(4);
    EXPECT_EQ(janela_->CodEmp(), 120);
    // The heading line upper-cases the entity name, accents included.
    EXPECT_EQ(janela_->parametros().linhaEntidade(), QStringLiteral("ENTIDADE: CONSÓRCIO INTERMUNICIPAL DE SAÚDE"));
    cboEnt->setCurrentIndex(0);
    EXPECT_FALSE(janela_->CodEmp());
    EXPECT_EQ(janela_->parametros().linhaEntidade(), QStringLiteral("ENTIDADE: CONSOLIDADO"));
}

TEST_F(TfrmAnexosTCETest, WithoutTheMonthItNeedsTheAnnexAsksForItAndPrintsNothing)
{
    const QStringList mensagem{AnexoParametros::kEscolhaMes};
    EXPECT_EQ(clica(kAnexoIV), mensagem);
    campo<QLineEdit>("evDataIni")->setText(QStringLiteral("10/03/2016"));
    campo<QLineEdit>("evDataFim")->setText(QStringLiteral("20/04/2016"));
    // Annex I counts by the month also in period mode.
    EXPECT_EQ(clica(kAnexoI), mensagem);
    EXPECT_TRUE(mostrados_.isEmpty());
    // A null icon on the row means the annex was not produced.
    EXPECT_TRUE(campo<QTreeWidget>("lstMunicipais")->topLevelItem(kAnexoI)->icon(0).isNull());

    // Annex IV goes by the period; the entity above 99 reaches the query and the heading.
    campo<QComboBox>("cboEnt")->setCurrentIndex(4);
    // Annex IV accepts the period, so no box is raised and exactly one report is handed to the
    // callback.
    EXPECT_TRUE(clica(kAnexoIV).isEmpty());
    ASSERT_EQ(mostrados_.size(), 1);
    EXPECT_EQ(nomes_, QStringList{QStringLiteral("TFAnexoBens.pdf")});
    EXPECT_EQ(janela_->parametros().DtIni, QDate(2016, 3, 10));
    EXPECT_EQ(janela_->parametros().DtFim, QDate(2016, 4, 20));
    EXPECT_FALSE(campo<QTreeWidget>("lstMunicipais")->topLevelItem(kAnexoIV)->icon(0).isNull());
    // Saves the collected report and extracts its text. The heading names the chosen entity, the
    // body names the municipality, and the no-data text appears.
    const QString pdf = ws_.root() + QStringLiteral("anexo4.pdf");
    ASSERT_TRUE(mostrados_.first()->savePdf(pdf));
    const QString texto = PdfText(pdf).all();
    for (const QString& esperado : {TFAnexoBens::kTitulo, QStringLiteral("ENTIDADE: CONSÓRCIO INTERMUNICIPAL DE SAÚDE"),
                                    QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"), Report::kSemDados})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << " in " << texto.toStdString();
}

TEST_F(TfrmAnexosTCETest, TheAnnexOpensInAPreviewAtOneHundredPercent)
{
    // Rebuilding the window drops the collecting callback, so the click below opens a
    // ReportPreview dialog. Choosing a month first keeps the window from asking for one.
    janela_ = std::make_unique<TfrmAnexosTCE>(ws_.dm());
    campo<QComboBox>("CBMES")->setCurrentIndex(2);
    ModalAnswerer answerer;
    bool visto = false;
    // Called for modal widgets that are not message boxes. Rejecting the preview closes it, so the
    // click returns and the test can go on.
    answerer.other = [&](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        if (!preview)
            return;
        visto = true;
        EXPECT_EQ(preview->report().documentName(), TFAnexoBens::kTitulo);
        EXPECT_EQ(preview->report().pageLayout().orientation(), QPageLayout::Landscape);
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(widget);
        EXPECT_DOUBLE_EQ(widget->zoomFactor(), 1.0);
        preview->reject();
    };
    janela_->lstMunicipaisClick(kAnexoIV);
    EXPECT_TRUE(visto);
    // The preview was the only modal: no message box was raised.
    EXPECT_TRUE(answerer.texts().isEmpty());
}

} // namespace
