#include "ErrorReportPreview.h"

#include "app/ui/MostraMensagem.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

ErrorReportPreview::ErrorReportPreview(ErrorReport report, QWidget* parent)
    : QPrintPreviewDialog(parent), report_(std::move(report))
{
    setWindowTitle(ErrorReport::kTitulo);
    setWindowState(windowState() | Qt::WindowMaximized);
    printer()->setPageSize(QPageSize(QPageSize::A4));
    printer()->setPageOrientation(QPageLayout::Portrait);
    printer()->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer()->setDocName(ErrorReport::kTitulo);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { report_.print(*printer); });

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

bool ErrorReportPreview::salvaPdf()
{
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"),
                                                          QStringLiteral("RELATORIO_ERROS_SAGRES.pdf"),
                                                          QStringLiteral("Arquivos PDF (*.pdf)"));
    if (fileName.isEmpty())
        return false;
    if (report_.savePdf(fileName))
        return true;
    MostraMensagem({QStringLiteral("Erro"), QStringLiteral("Não foi possível gravar o arquivo ") + fileName,
                    UserMessage::Icon::Error},
                   this);
    return false;
}
