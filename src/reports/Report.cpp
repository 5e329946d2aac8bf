/*
 * Lays out and paints a banded report. body turns the data rows into one flat ReportFlow: title,
 * group headers where a group key changes, one detail strip set per row, group footers where it
 * changes again, and summary, recording the runs to keep together, forced page breaks and
 * continuation strips. paginate places those strips on pages between the heights of the page
 * header and footer; print then paints every page with its header and footer, which know the final
 * page count. savePdf and subReport both reuse this path.
 */
#include "Report.h"

#include "core/text/CheckedFile.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <algorithm>

const QString Report::kSemDados = QStringLiteral("Nenhum registro encontrado para a seleção.");

// data_ starts as an empty ReportData, so body and the totals can dereference it before setData;
// the default no-data band is 8 mm tall.
Report::Report(ReportPageFormat format)
    : format_(format), data_(std::make_shared<const ReportData>()),
      noData_(8, [](const ReportPainter& p, const ReportContext&) {
          p.text(QRectF(0, 2, p.width(), 5), kSemDados, ReportMetrics::font(9, false, true), Qt::AlignCenter);
      })
{
}

// Sums over the half-open row range [first, end): totalsOf(2, 5) adds rows 2, 3 and 4 and sets
// count to 3. Keys are upper-cased to match ReportTotals::sum.
ReportTotals Report::totalsOf(int first, int end) const
{
    ReportTotals totals;
    totals.count = end - first;
    for (const QString& field : totalFields_) {
        double sum = 0;
        for (int r = first; r < end; ++r)
            sum += data_->value(r, field).asDouble();
        totals.sums.insert(field.toUpper(), sum);
    }
    return totals;
}

// The values of the fields of this group and of every outer one.
QString Report::groupKey(int level, int row) const
{
    QString key;
    for (int l = 0; l <= level; ++l)
        for (const QString& field : groups_.at(l).fields)
            key += data_->value(row, field).asString() + QChar(0x1f);
    return key;
}

ReportFlow Report::body(const ReportMetrics& metrics) const
{
    const int rows = data_->rowCount();
    // The whole-report context points at the last row; with no rows that is -1.
    ReportContext whole{data_, rows - 1, totalsOf(0, rows), 0, 0};
    ReportFlow flow;
    flow.append(title_.layOut(metrics, whole));
    // With no rows only the title and the no-data band are laid out: no groups, detail or summary.
    if (rows == 0) {
        flow.append(noData_.layOut(metrics, whole));
        return flow;
    }

    const int levels = static_cast<int>(groups_.size());
    // Row 0 and any row past the end count as boundaries, so the same test finds where a group
    // starts (r) and where it ends (r + 1).
    auto starts = [&](int level, int row) {
        return row == 0 || row >= rows || groupKey(level, row) != groupKey(level, row - 1);
    };
    QList<int> groupStart(levels, -1);
    QList<ReportTotals> open(levels);
    for (int r = 0; r < rows; ++r) {
        for (int l = 0; l < levels; ++l) {
            if (!starts(l, r))
                continue;
            // Scans ahead to the group's end so the header can show the group's totals before its
            // rows print; each header rescans its rows.
            int end = r + 1;
            while (!starts(l, end))
                ++end;
            open[l] = totalsOf(r, end);
            const ReportGroup& group = groups_.at(l);
            // The break index is the header's first strip, taken before the header is appended.
            if (group.newPage)
                flow.pageBreaks.append(static_cast<int>(flow.strips.size()));
            groupStart[l] = static_cast<int>(flow.strips.size());
            ReportFlow header = group.header.layOut(metrics, {data_, r, open.at(l), 0, 0});
            // Marking the header's last strip lets paginate move it to the next page with the
            // strip that follows.
            if (!header.strips.isEmpty())
                header.strips.last().keepWithNext = true;
            flow.append(header);
        }
        // Detail strips see the report's totals, not their group's.
        flow.append(detail_.layOut(metrics, {data_, r, whole.totals, 0, 0}));
        // Footers close innermost first; a change in an outer key also changes every inner key, so
        // inner groups always close with or before their outer group.
        for (int l = levels - 1; l >= 0; --l) {
            if (!starts(l, r + 1))
                continue;
            const ReportGroup& group = groups_.at(l);
            const ReportContext context{data_, r, open.at(l), 0, 0};
            flow.append(group.footer.layOut(metrics, context));
            // The group's run spans from its header's first strip to the end of its footer.
            const int first = groupStart.at(l);
            const int count = static_cast<int>(flow.strips.size()) - first;
            if (group.keepTogether)
                flow.keeps.append({first, count});
            if (!group.continued.isEmpty())
                flow.continuations.append({first, count, group.continued.layOut(metrics, context).strips});
        }
    }
    flow.append(summary_.layOut(metrics, whole));
    return flow;
}

ReportBand Report::subReport(std::function<std::shared_ptr<const Report>(const ReportContext&)> make)
{
    return ReportBand::flow([make](const ReportMetrics& metrics, const ReportContext& context) {
        const std::shared_ptr<const Report> report = make(context);
        // A null report contributes an empty flow.
        ReportFlow flow = report ? report->body(metrics) : ReportFlow();
        // The strips paint from the sub-report's data: keep it alive with them.
        for (ReportStrip& strip : flow.strips)
            strip.paint = [report, paint = strip.paint](const ReportPainter& p) { paint(p); };
        return flow;
    });
}

// The strips of each page with the y, in mm from the page top, at which each one paints.
struct Report::Pages {
    struct Placed {
        qreal top = 0;
        ReportStrip strip;
    };
    ReportFlow flow;
    QList<QList<Placed>> pages;
    qreal bodyTop = 0;
};

namespace {

qreal flowHeight(const ReportFlow& flow)
{
    return flow.height(0, static_cast<int>(flow.strips.size()));
}

} // namespace

Report::Pages Report::paginate(const ReportMetrics& metrics) const
{
    Pages result;
    result.flow = body(metrics);
    const ReportFlow& flow = result.flow;
    // The page bands' heights do not depend on the page number.
    const ReportContext probe{data_, data_->rowCount() - 1, totalsOf(0, data_->rowCount()), 1, 1};
    result.bodyTop = flowHeight(pageHeader_.layOut(metrics, probe));
    const qreal bottom = metrics.pageHeight() - flowHeight(pageFooter_.layOut(metrics, probe));
    const qreal room = bottom - result.bodyTop;

    result.pages.append(QList<Pages::Placed>());
    qreal y = result.bodyTop;
    // next is the strip about to be placed. Only groups that began before it and still run through
    // it repeat their continuation, so a group starting exactly at the break shows none.
    auto newPage = [&](int next) {
        result.pages.append(QList<Pages::Placed>());
        y = result.bodyTop;
        // Groups that go on over the break say so at the top, outer groups first.
        for (const ReportFlow::Continuation& c : flow.continuations) {
            if (c.first < next && next < c.first + c.count) {
                for (const ReportStrip& strip : c.strips) {
                    result.pages.last().append({y, strip});
                    y += strip.height;
                }
            }
        }
    };
    // The longest run kept together that begins at a strip and fits on a page.
    QHash<int, qreal> keepAt;
    // A keep taller than the body area is ignored and its strips flow freely; of several keeps
    // starting at one strip, the tallest that fits wins.
    for (const ReportFlow::Keep& k : flow.keeps) {
        const qreal h = flow.height(k.first, k.count);
        if (h <= room)
            keepAt[k.first] = std::max(keepAt.value(k.first), h);
    }
    // The height that must be free to start strip i: its own, or that of the kept run it opens.
    auto kept = [&](int i) { return std::max(flow.strips.at(i).height, keepAt.value(i)); };
    const QSet<int> pageBreaks(flow.pageBreaks.cbegin(), flow.pageBreaks.cend());
    const int count = static_cast<int>(flow.strips.size());
    for (int i = 0; i < count; ++i) {
        // The first strip of a page never starts another page, so a page break at strip 0 leaves
        // no blank first page.
        if (!result.pages.last().isEmpty()) {
            if (pageBreaks.contains(i)) {
                newPage(i);
            } else {
                // A group header never ends a page: it goes with what follows it.
                qreal needed = kept(i);
                // A run of keepWithNext strips needs its own height plus what the following strip
                // needs: a 5 mm header before a 4 mm detail needs max(5, 5 + 4) = 9 mm.
                for (int j = i; j + 1 < count && flow.strips.at(j).keepWithNext; ++j)
                    needed = std::max(needed, flow.height(i, j - i + 1) + kept(j + 1));
                // After a new page the strip is always placed, even when it is taller than the
                // page, so pagination cannot loop.
                if (y + needed > bottom && y > result.bodyTop)
                    newPage(i);
            }
        }
        result.pages.last().append({y, flow.strips.at(i)});
        y += flow.strips.at(i).height;
    }
    return result;
}

int Report::pageCount(QPagedPaintDevice& device) const
{
    // Runs the whole layout just to count pages.
    return static_cast<int>(paginate(ReportMetrics(device)).pages.size());
}

int Report::print(QPagedPaintDevice& device) const
{
    const ReportMetrics metrics(device);
    // The layout comes first so every page band can show the page count.
    const Pages layout = paginate(metrics);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setPen(Qt::black);
    const int pages = static_cast<int>(layout.pages.size());
    const ReportTotals totals = totalsOf(0, data_->rowCount());
    for (int n = 0; n < pages; ++n) {
        // The device starts on its first page, so a new page is requested only between pages.
        if (n > 0)
            device.newPage();
        // Page bands are laid out again for each page to print its own number.
        const ReportContext context{data_, data_->rowCount() - 1, totals, n + 1, pages};
        qreal y = 0;
        for (const ReportStrip& strip : pageHeader_.layOut(metrics, context).strips) {
            strip.paint(ReportPainter(painter, metrics, {0, y}));
            y += strip.height;
        }
        for (const Pages::Placed& placed : layout.pages.at(n))
            placed.strip.paint(ReportPainter(painter, metrics, {0, placed.top}));
        const ReportFlow footer = pageFooter_.layOut(metrics, context);
        // The footer is anchored to the bottom of the page.
        y = metrics.pageHeight() - flowHeight(footer);
        for (const ReportStrip& strip : footer.strips) {
            strip.paint(ReportPainter(painter, metrics, {0, y}));
            y += strip.height;
        }
    }
    painter.end();
    return pages;
}

bool Report::savePdf(const QString& fileName) const
{
    // Written beside the final name and renamed at the end: a failed run leaves no
    // truncated PDF behind.
    CheckedFile file(fileName);
    if (!file.open())
        return false;
    int pages = 0;
    {
        // The writer lives only in this block, so it is gone before the file is committed.
        QPdfWriter writer(&file.device());
        writer.setPageLayout(pageLayout());
        writer.setResolution(300);
        writer.setTitle(documentName_);
        writer.setCreator(QStringLiteral("SAGRES"));
        pages = print(writer);
    }
    // When print painted nothing the file is not committed.
    return pages > 0 && file.commit();
}
