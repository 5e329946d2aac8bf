/*
 * Shows a shared report in Qt's print preview. The preview draws by calling the report's print on
 * the dialog's printer, and the added PDF action writes the same report through its own savePdf.
 */
#include "ReportPreview.h"

#include "widgets/MostraMensagem.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

ReportPreview::ReportPreview(std::shared_ptr<const Report> report, const QString& pdfName, QWidget* parent)
    : QPrintPreviewDialog(parent), report_(std::move(report)), pdfName_(pdfName)
{
    setWindowTitle(report_->documentName());
    setWindowState(windowState() | Qt::WindowMaximized);
    printer()->setPageLayout(report_->pageLayout());
    printer()->setDocName(report_->documentName());
    // paintRequested fires on every preview refresh and again for printing, so print must draw the
    // whole document each time.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { report_->print(*printer); });

    // The preview widget and the tool bar are the dialog's own children. If either is not found,
    // that adjustment is skipped.
    if (auto* preview = findChild<QPrintPreviewWidget*>()) {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
    }
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        QAction* pdf = toolBar->addAction(QStringLiteral("PDF"));
        pdf->setObjectName(QStringLiteral("acaoPdf"));
        pdf->setToolTip(QStringLiteral("Salvar o relatório como PDF"));
        connect(pdf, &QAction::triggered, this, [this] { salvaPdf(); });
    }
}

bool ReportPreview::salvaPdf()
{
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), pdfName_,
                                                          QStringLiteral("Arquivos PDF (*.pdf)"));
    // An empty name means the file dialog was cancelled, so nothing is written.
    return !fileName.isEmpty() && salvaPdf(fileName);
}

bool ReportPreview::salvaPdf(const QString& fileName)
{
    if (report_->savePdf(fileName))
        return true;
    MostraMensagem({QStringLiteral("Erro"), QStringLiteral("Não foi possível gravar o arquivo ") + fileName,
                    UserMessage::Icon::Error},
                   this);
    return false;
}
