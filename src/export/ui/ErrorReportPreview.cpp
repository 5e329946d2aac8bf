/*
 * Shows the error report in the preview under a fixed PDF name.
 */
#include "ErrorReportPreview.h"

ErrorReportPreview::ErrorReportPreview(const ErrorReport& report, QWidget* parent)
    : ReportPreview(report.report(), QStringLiteral("RELATORIO_ERROS_SAGRES.pdf"), parent)
{
}
