#pragma once

#include "export/ErrorReport.h"
#include "reports/ui/ReportPreview.h"

// The error report of the export window in the report preview.
class ErrorReportPreview : public ReportPreview {
    Q_OBJECT
public:
    explicit ErrorReportPreview(const ErrorReport& report, QWidget* parent = nullptr);
};
