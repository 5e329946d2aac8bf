#pragma once

#include "export/ErrorReport.h"

#include <QPrintPreviewDialog>

// The error report in a maximised print preview at 100%, from which it is printed or,
// with the "PDF" button added to the preview's tool bar, written as a PDF file.
class ErrorReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit ErrorReportPreview(ErrorReport report, QWidget* parent = nullptr);

    const ErrorReport& report() const { return report_; }
    // Asks for a file name and writes the PDF; false when cancelled or not written.
    bool salvaPdf();

private:
    ErrorReport report_;
};
