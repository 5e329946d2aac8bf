/*
 * Builds flows: merging one into another with shifted indices, summing strip heights, and turning
 * a band into strips for a context.
 */
#include "ReportBand.h"

void ReportFlow::append(const ReportFlow& other)
{
    // Indices in the appended flow are shifted by the current strip count: a keep at 0 in other
    // becomes 3 when this flow already holds 3 strips.
    const int offset = static_cast<int>(strips.size());
    strips.append(other.strips);
    for (Keep keep : other.keeps) {
        keep.first += offset;
        keeps.append(keep);
    }
    for (int strip : other.pageBreaks)
        pageBreaks.append(strip + offset);
    for (Continuation continuation : other.continuations) {
        continuation.first += offset;
        continuations.append(continuation);
    }
}

qreal ReportFlow::height(int first, int count) const
{
    qreal h = 0;
    // Stops at the last strip, so a count running past the end is allowed.
    for (int i = first; i < first + count && i < strips.size(); ++i)
        h += strips.at(i).height;
    return h;
}

ReportBand ReportBand::flow(Make make)
{
    ReportBand band;
    band.make_ = std::move(make);
    return band;
}

ReportFlow ReportBand::layOut(const ReportMetrics& metrics, const ReportContext& context) const
{
    // A flow band takes precedence over a fixed paint.
    if (make_)
        return make_(metrics, context);
    ReportFlow flow;
    if (paint_) {
        const Paint paint = paint_;
        // The context is captured by value, so the strip paints this row and these totals whenever
        // it is painted later; a band with neither paint nor make gives an empty flow.
        flow.append({height_, [paint, context](const ReportPainter& p) { paint(p, context); }});
    }
    return flow;
}
