#pragma once

#include "reports/Report.h"

#include <QPrintPreviewDialog>
#include <memory>

// A report in a maximised print preview at 100 %, in the report's page format, from which
// it is printed or, with the "PDF" button added to the tool bar, written as a PDF file.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreview(std::shared_ptr<const Report> report, const QString& pdfName, QWidget* parent = nullptr);

    const Report& report() const { return *report_; }
    // Asks for a file name and writes the PDF; false when cancelled or not written.
    bool salvaPdf();
    bool salvaPdf(const QString& fileName);

private:
    std::shared_ptr<const Report> report_;
    QString pdfName_;
};
