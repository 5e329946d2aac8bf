#pragma once

#include "ReportData.h"
#include "ReportPainter.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>

// Sums of the total fields over a group's rows or the whole report.
struct ReportTotals {
    QHash<QString, double> sums;   // by upper-case field name
    int count = 0;

    double sum(const QString& field) const { return sums.value(field.toUpper()); }
};

// What a band prints from: the current row (a group header sees its group's first row, a
// footer its last, the summary the report's last), the totals of its scope (the group for
// group headers and footers, the report otherwise) and, in the page header and footer
// only, the page number and the page count.
struct ReportContext {
    std::shared_ptr<const ReportData> data;
    int row = -1;
    ReportTotals totals;
    int page = 0;
    int pages = 0;

    db::Value value(const QString& field) const { return data ? data->value(row, field) : db::Value(); }
    double total(const QString& field) const { return totals.sum(field); }
};

// One horizontal piece of a page; a page may end between two strips only.
struct ReportStrip {
    qreal height = 0;   // mm
    std::function<void(const ReportPainter&)> paint;
    bool keepWithNext = false;   // never the last strip of a page (group headers)
};

// Strips in the order they print, with the runs of them that are kept on one page.
struct ReportFlow {
    struct Keep {
        int first = 0;
        int count = 0;
    };
    // A group's strips and what is printed again at the top of a page the group goes on to.
    struct Continuation {
        int first = 0;
        int count = 0;
        QList<ReportStrip> strips;
    };
    QList<ReportStrip> strips;
    QList<Keep> keeps;
    QList<int> pageBreaks;   // strips that begin a new page
    QList<Continuation> continuations;

    void append(const ReportStrip& strip) { strips.append(strip); }
    void append(const ReportFlow& other);
    qreal height(int first, int count) const;
};

// A band of a report: a strip of fixed height painted from its context, or (text that
// wraps, a sub-report) a flow made from its context.
class ReportBand {
public:
    using Paint = std::function<void(const ReportPainter&, const ReportContext&)>;
    using Make = std::function<ReportFlow(const ReportMetrics&, const ReportContext&)>;

    ReportBand() = default;
    ReportBand(qreal heightMm, Paint paint) : height_(heightMm), paint_(std::move(paint)) {}
    static ReportBand flow(Make make);

    bool isEmpty() const { return !paint_ && !make_; }
    ReportFlow layOut(const ReportMetrics& metrics, const ReportContext& context) const;

private:
    qreal height_ = 0;
    Paint paint_;
    Make make_;
};
