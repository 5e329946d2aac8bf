#pragma once

#include "ReportBand.h"
#include "ReportPageFormat.h"

#include <QStringList>
#include <memory>

class QPagedPaintDevice;

// A group of rows that share the values of `fields` (and of every outer group's fields).
struct ReportGroup {
    QStringList fields;
    ReportBand header;   // sees the group's totals, so it can show them ahead of its rows
    ReportBand footer;
    // Printed at the top of a page that the group goes on to ("... (continuação)").
    ReportBand continued;
    bool keepTogether = false;   // the whole group on one page when it fits on one
    bool newPage = false;        // every group begins a page
};

// A banded report painted with QPainter on any paged device (QPdfWriter, the QPrinter of
// a print preview or of a printer): title (first page), page header and page footer
// (every page, with "N de M"), nested groups with headers and footers, detail (one per
// row), summary (after the last row). Totals of the total fields are kept per group and
// for the report. Pages are laid out first, so every band knows the page count.
//
// An annex is an AnexoTCE registered in AnexosTCE.cpp; its Imprime() declares the report
// (TFAnexoEmpenhos.cpp and TFAnexoBens.cpp are complete examples):
//
//   AnexoImpressao TFAnexoX::Imprime() {
//       cabecalho_.titulo = kTitulo;                            // heading: client, title,
//       cabecalho_.referencia = cabecalho_.referenciaExercicio(); // entity, "Página N de M"
//       QVariantList params{parametros_.DtIni, parametros_.DtFim};
//       const QString sql = "SELECT ... WHERE D.DATA BETWEEN ? AND ?"
//                           + filtroEmpresa("D.EMPRESA", params) + " ORDER BY ...";
//       const ReportColumns cols({{"DATA", {"Data do", "Lançamento"}, 20, ReportColumn::Kind::Date},
//                                 {"VALOR", {"Valor"}, 25, ReportColumn::Kind::Value}});
//       auto report = relatorio(ReportPageFormat::landscapeA4(), &cols);  // heading + column titles
//       report->setData(consulta(sql, params));
//       report->setTotalFields({"VALOR"});
//       ReportGroup unidade;
//       unidade.fields = {"CODLO"};
//       unidade.header = cols.labelWithTotalsBand([](const ReportContext& c) { return c.value("CODLO").asTrimmed(); });
//       unidade.footer = cols.totalsBand("TOTAL DA UNIDADE");   // or ReportBand(heightMm, paint)
//       unidade.keepTogether = true;                            // newPage: one page per group
//       report->addGroup(unidade);
//       report->setDetail(cols.detailBand());
//       report->setSummary(cols.totalsBand("TOTAL"));
//       return {report, std::nullopt};                          // or {nullptr, UserMessage{...}}
//   }
//
// The window previews it (ReportPreview: print, PDF); `sagres-export report` calls savePdf().
// Bands of free layout are ReportBand(heightMm, paint) or ReportBand::flow(...) for text of
// variable height (ReportMetrics::wrappedHeight) that a page may break between strips.
// A sub-report is a band made by Report::subReport(): for each context it builds another
// Report (its own query, groups and bands) whose body flows inside the parent's page.
class Report {
public:
    explicit Report(ReportPageFormat format = ReportPageFormat::landscapeA4());

    const ReportPageFormat& format() const { return format_; }
    QPageLayout pageLayout() const { return format_.layout(); }
    void setDocumentName(const QString& name) { documentName_ = name; }
    const QString& documentName() const { return documentName_; }

    void setData(std::shared_ptr<const ReportData> data) { data_ = std::move(data); }
    void setData(ReportData data) { data_ = std::make_shared<const ReportData>(std::move(data)); }
    const ReportData& data() const { return *data_; }
    void setTotalFields(const QStringList& fields) { totalFields_ = fields; }

    void setTitle(ReportBand band) { title_ = std::move(band); }
    void setPageHeader(ReportBand band) { pageHeader_ = std::move(band); }
    void setPageFooter(ReportBand band) { pageFooter_ = std::move(band); }
    void addGroup(ReportGroup group) { groups_.append(std::move(group)); }
    void setDetail(ReportBand band) { detail_ = std::move(band); }
    void setSummary(ReportBand band) { summary_ = std::move(band); }
    // Printed instead of the rows when there is none (title and page bands still print).
    void setNoData(ReportBand band) { noData_ = std::move(band); }
    static const QString kSemDados;

    // The report's body (title, groups, rows, summary) without page bands: what a
    // sub-report contributes to the page of its parent.
    ReportFlow body(const ReportMetrics& metrics) const;
    // A band that prints, for each context, the body of the report `make` returns.
    static ReportBand subReport(std::function<std::shared_ptr<const Report>(const ReportContext&)> make);

    int pageCount(QPagedPaintDevice& device) const;
    // Paints every page; returns how many there were (0 when the device cannot be painted on).
    int print(QPagedPaintDevice& device) const;
    // Writes the report as a PDF in its page format; false when the file cannot be written.
    bool savePdf(const QString& fileName) const;

private:
    struct Pages;
    Pages paginate(const ReportMetrics& metrics) const;
    ReportTotals totalsOf(int first, int end) const;
    QString groupKey(int level, int row) const;

    ReportPageFormat format_;
    QString documentName_;
    std::shared_ptr<const ReportData> data_;
    QStringList totalFields_;
    ReportBand title_;
    ReportBand pageHeader_;
    ReportBand pageFooter_;
    QList<ReportGroup> groups_;
    ReportBand detail_;
    ReportBand summary_;
    ReportBand noData_;
};
