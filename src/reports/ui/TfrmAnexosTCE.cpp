/*
 * Lets the user run the annexes. The user picks a month, an entity or the consolidated line, and
 * optionally a period, then clicks an annex in the list. cboEntChange keeps parametros_'s entity
 * in step with the combo. lstMunicipaisClick checks the choices through parametros_.define, builds
 * the annex, shows its warning and its report through mostra_, and ticks the row once the annex
 * has run.
 */
#include "TfrmAnexosTCE.h"

#include "ReportPreview.h"
#include "reports/AnexosTCE.h"
#include "session/Tdm.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TfrmAppException.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Parses the trimmed text as dd/MM/yyyy; a blank or incomplete field yields an invalid QDate.
QDate dataDoCampo(const QLineEdit* campo)
{
    return QDate::fromString(campo->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QLineEdit* campoData(const QString& nome, QWidget* parent)
{
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(nome);
    // Each 9 requires a digit, and the slashes are fixed.
    campo->setInputMask(QStringLiteral("99/99/9999"));
    campo->setFixedWidth(95);
    return campo;
}

// "Aguarde..." while an annex's query runs.
class Aguarde {
public:
    // A frameless tool window owned by parent. processEvents, skipping user input, lets the label
    // paint before the caller blocks on the query.
    explicit Aguarde(QWidget* parent) : label_(QStringLiteral("Aguarde..."), parent, Qt::Tool | Qt::FramelessWindowHint)
    {
        label_.setObjectName(QStringLiteral("Aguarde"));
        label_.setAlignment(Qt::AlignCenter);
        label_.setFrameStyle(QFrame::Box);
        label_.setMargin(18);
        label_.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The cursor is restored here and the label is destroyed with the object, so both end with the
    // scope, even when the query throws.
    ~Aguarde() { QApplication::restoreOverrideCursor(); }

private:
    QLabel label_;
};

} // namespace

TfrmAnexosTCE::TfrmAnexosTCE(Tdm& dm, QWidget* parent) : QWidget(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TfrmAnexosTCE"));
    setWindowTitle(QStringLiteral("Anexos PB"));

    auto* grupoMes = new QGroupBox(QStringLiteral(" Selecione a Referência "), this);
    CBMES_ = new QComboBox(grupoMes);
    CBMES_->setObjectName(QStringLiteral("CBMES"));
    CBMES_->addItems(AnexoParametros::meses());
    // No month is chosen at first, in which case currentIndex() + 1 passes 0 to
    // parametros_.define.
    CBMES_->setCurrentIndex(-1);
    CBMES_->setPlaceholderText(QStringLiteral("Mês"));
    (new QVBoxLayout(grupoMes))->addWidget(CBMES_);

    auto* grupoEnt = new QGroupBox(QStringLiteral(" Selecione a Entidade(Opcional) "), this);
    cboEnt_ = new QComboBox(grupoEnt);
    cboEnt_->setObjectName(QStringLiteral("cboEnt"));
    cboEnt_->setMinimumWidth(320);
    (new QVBoxLayout(grupoEnt))->addWidget(cboEnt_);
    // currentIndexChanged would also fire while FormShow refills the combo, so FormShow blocks
    // signals during the refill.
    connect(cboEnt_, &QComboBox::currentIndexChanged, this, [this] { cboEntChange(); });

    auto* grupoPeriodo = new QGroupBox(QStringLiteral(" Por Período "), this);
    evDataIni_ = campoData(QStringLiteral("evDataIni"), grupoPeriodo);
    evDataFim_ = campoData(QStringLiteral("evDataFim"), grupoPeriodo);
    auto* periodo = new QHBoxLayout(grupoPeriodo);
    periodo->addWidget(evDataIni_);
    periodo->addWidget(new QLabel(QStringLiteral("até"), grupoPeriodo));
    periodo->addWidget(evDataFim_);

    lstMunicipais_ = new QTreeWidget(this);
    lstMunicipais_->setObjectName(QStringLiteral("lstMunicipais"));
    lstMunicipais_->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVOS")});
    lstMunicipais_->setRootIsDecorated(false);
    lstMunicipais_->setAlternatingRowColors(true);
    for (const AnexoInfo& info : anexosTCE())
        new QTreeWidgetItem(lstMunicipais_, {info.anexo, info.demonstrativo});
    lstMunicipais_->header()->resizeSection(0, 140);
    // Both a mouse click and activation by keyboard or double click run the annex.
    // indexOfTopLevelItem gives the position in anexosTCE(), the order in which the rows were
    // created.
    connect(lstMunicipais_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lstMunicipaisClick(lstMunicipais_->indexOfTopLevelItem(item)); });
    connect(lstMunicipais_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { lstMunicipaisClick(lstMunicipais_->indexOfTopLevelItem(item)); });

    auto* escolhas = new QHBoxLayout;
    escolhas->addWidget(grupoMes);
    escolhas->addWidget(grupoEnt, 1);
    escolhas->addWidget(grupoPeriodo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(escolhas);
    layout->addWidget(lstMunicipais_, 1);

    // The only place a report is shown: a modal preview that lives only while exec runs.
    mostra_ = [this](std::shared_ptr<const Report> report, const QString& nomePdf) {
        ReportPreview preview(std::move(report), nomePdf, this);
        preview.exec();
    };
    FormShow();
}

void TfrmAnexosTCE::FormShow()
{
    cboEnt_->blockSignals(true);
    cboEnt_->clear();
    // The consolidated line carries no item data, so currentData is invalid for it and CodEmp_
    // becomes empty.
    cboEnt_->addItem(QStringLiteral("00 - CONSOLIDADO"));
    const db::DataSet& entidades = dm_.CdsEntidade();
    for (int r = 0; r < entidades.rowCount(); ++r) {
        const qint64 codigo = entidades.value(r, QStringLiteral("EMPRESA")).toLongLong();
        // Codes are padded to two digits, so 5 shows as "05 - NAME" and 123 as "123 - NAME"; the
        // code is also stored as the item's data.
        cboEnt_->addItem(QStringLiteral("%1 - %2")
                             .arg(codigo, 2, 10, QLatin1Char('0'))
                             .arg(entidades.value(r, QStringLiteral("NOME")).toString().trimmed()),
                         codigo);
    }
    cboEnt_->setCurrentIndex(0);
    cboEnt_->blockSignals(false);
    cboEntChange();
}

void TfrmAnexosTCE::cboEntChange()
{
    // The number kept with the line, not its first characters: codes above 99 work.
    const QVariant codigo = cboEnt_->currentData();
    CodEmp_ = codigo.isValid() ? std::optional<qint64>(codigo.toLongLong()) : std::nullopt;
    parametros_.empresa = CodEmp_;
    // The name is the field after the code, e.g. "05 - CAMARA" gives "CAMARA"; it is empty for the
    // consolidated line.
    parametros_.nomeEmpresa = CodEmp_ ? cboEnt_->currentText().section(QStringLiteral(" - "), 1) : QString();
}

void TfrmAnexosTCE::lstMunicipaisClick(int linha)
{
    // An index outside the list, such as -1, is ignored.
    if (linha < 0 || linha >= anexosTCE().size())
        return;
    const AnexoInfo& info = anexosTCE().at(linha);
    const auto mensagem = parametros_.define(dm_.MEXER().toInt(), CBMES_->currentIndex() + 1, dataDoCampo(evDataIni_),
                                             dataDoCampo(evDataFim_), info.precisaMes);
    // Any message from define stops the run before the annex is created, and focus goes back to
    // the month combo.
    if (mensagem) {
        MostraMensagem(*mensagem, this);
        CBMES_->setFocus();
        return;
    }
    try {
        AnexoImpressao impressao;
        {
            // The inner scope removes the wait label before any message or preview opens.
            const Aguarde aguarde(this);
            impressao = info.cria(dm_, parametros_)->Imprime();
        }
        // An annex may return only a warning, as the decrees annex does for a period without
        // decrees, or a warning and a report; the warning is shown first.
        if (impressao.aviso)
            MostraMensagem(*impressao.aviso, this);
        if (impressao.relatorio)
            mostra_(impressao.relatorio, info.formulario + QStringLiteral(".pdf"));
    } catch (...) {
        // Any exception from creating or printing the annex is reported, and the row gets no tick.
        reportaExcecao(std::current_exception());
        return;
    }
    // The tick marks an annex that ran without an exception, even when it returned only a warning.
    lstMunicipais_->topLevelItem(linha)->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
}
