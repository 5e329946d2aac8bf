#include "ErrorReport.h"

#include "app/Tdm.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <memory>

const QString ErrorReport::kTitulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");

namespace {

// One horizontal strip of the body; a page break may fall between two rows only.
struct Row {
    qreal height = 0;
    std::function<void(QPainter&, qreal top)> paint;
};

// A TIPO/ID group: its headers and its errors.
struct Block {
    QString tipo;
    bool opensTipo = false;
    QList<Row> rows;

    qreal height() const
    {
        qreal h = 0;
        for (const Row& row : rows)
            h += row.height;
        return h;
    }
};

// Sizes in device pixels of the page being painted.
class Metrics {
public:
    explicit Metrics(QPagedPaintDevice& device)
        : device_(device), dpi_(device.logicalDpiY() > 0 ? device.logicalDpiY() : 72)
    {
    }

    QPagedPaintDevice& device() const { return device_; }
    qreal mm(qreal value) const { return value * dpi_ / 25.4; }
    qreal width() const { return device_.width(); }
    qreal height() const { return device_.height(); }

    static QFont font(qreal points, bool bold = false)
    {
        QFont f;
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    qreal lineHeight(const QFont& font) const { return QFontMetricsF(font, &device_).height(); }
    qreal textWidth(const QFont& font, const QString& text) const
    {
        return QFontMetricsF(font, &device_).horizontalAdvance(text);
    }

private:
    QPagedPaintDevice& device_;
    qreal dpi_;
};

const qreal kTextPoints = 8.5;

QString paraLayout(QString text)
{
    // Line breaks of the log texts ("\r", "\r\n" or "\n") as a layout understands them.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

Row tipoRow(const Metrics& m, const QString& tipo, bool continuacao)
{
    const QFont bold = Metrics::font(kTextPoints + 0.5, true);
    const QFont plain = Metrics::font(kTextPoints + 0.5);
    const qreal padding = m.mm(1.2);
    const qreal line = m.lineHeight(bold);
    const qreal top = m.mm(2);
    const qreal label = m.textWidth(bold, QStringLiteral("Tipo:")) + m.mm(2);
    const qreal width = m.width();
    const QString text = continuacao ? tipo + QStringLiteral(" (continuação)") : tipo;
    return {top + line + 2 * padding, [=](QPainter& p, qreal y) {
                const QRectF band(0, y + top, width, line + 2 * padding);
                p.fillRect(band, QColor(225, 225, 225));
                p.setFont(bold);
                p.drawText(QRectF(m.mm(1), band.top() + padding, label, line), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Tipo:"));
                p.setFont(plain);
                p.drawText(QRectF(m.mm(1) + label, band.top() + padding, width - label - m.mm(2), line),
                           Qt::AlignLeft | Qt::AlignVCenter, text);
            }};
}

Row idRow(const Metrics& m, const QString& id)
{
    const QFont bold = Metrics::font(kTextPoints, true);
    const QFont plain = Metrics::font(kTextPoints);
    const qreal line = m.lineHeight(bold);
    const qreal top = m.mm(1.2);
    const qreal x = m.mm(4);
    const qreal label = m.textWidth(bold, QStringLiteral("ID:")) + m.mm(2);
    const qreal width = m.width();
    return {top + line, [=](QPainter& p, qreal y) {
                p.setFont(bold);
                p.drawText(QRectF(x, y + top, label, line), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ID:"));
                p.setFont(plain);
                p.drawText(QRectF(x + label, y + top, width - x - label, line), Qt::AlignLeft | Qt::AlignVCenter, id);
            }};
}

// "Erro:" or "Solução:" beside its text, one row per line of the wrapped text.
QList<Row> textRows(const Metrics& m, const QString& label, const QString& text)
{
    const QFont bold = Metrics::font(kTextPoints, true);
    const QFont plain = Metrics::font(kTextPoints);
    const qreal labelX = m.mm(8);
    const qreal textX = m.mm(27);
    const qreal width = m.width() - textX;
    const qreal labelLine = m.lineHeight(bold);

    auto layout = std::make_shared<QTextLayout>(paraLayout(text), plain, &m.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();

    QList<Row> rows;
    const int count = std::max(1, layout->lineCount());
    for (int i = 0; i < count; ++i) {
        const qreal height = i < layout->lineCount() ? layout->lineAt(i).height() : labelLine;
        rows.append({height, [=](QPainter& p, qreal y) {
                         if (i == 0) {
                             p.setFont(bold);
                             p.drawText(QRectF(labelX, y, textX - labelX, labelLine), Qt::AlignLeft | Qt::AlignTop,
                                        label);
                         }
                         if (i < layout->lineCount())
                             layout->lineAt(i).draw(&p, QPointF(textX, y));
                     }});
    }
    return rows;
}

Row separatorRow(const Metrics& m)
{
    const qreal gap = m.mm(1.5);
    const qreal from = m.mm(8);
    const qreal to = m.width();
    return {gap, [=](QPainter& p, qreal y) {
                p.save();
                p.setPen(QPen(QColor(190, 190, 190), m.mm(0.15)));
                p.drawLine(QPointF(from, y + gap / 2), QPointF(to, y + gap / 2));
                p.restore();
            }};
}

bool mesmoTexto(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

struct ErrorReport::Layout {
    qreal bodyTop = 0;
    QList<QList<std::pair<qreal, Row>>> pages;
};

ErrorReportHeader ErrorReportHeader::fromCliente(Tdm& dm, const QString& exercicio)
{
    return {exercicio, dm.cliente(QStringLiteral("CLNT1")).asTrimmed(), dm.cliente(QStringLiteral("ENDERE")).asTrimmed(),
            dm.cliente(QStringLiteral("CGC")).asTrimmed()};
}

ErrorReport::ErrorReport(ErrorReportHeader header, QList<ErrorLogRow> rows)
    : header_(std::move(header)), rows_(std::move(rows))
{
    std::stable_sort(rows_.begin(), rows_.end(), [](const ErrorLogRow& a, const ErrorLogRow& b) {
        const int tipo = a.tipo.compare(b.tipo, Qt::CaseInsensitive);
        if (tipo != 0)
            return tipo < 0;
        return a.id.compare(b.id, Qt::CaseInsensitive) < 0;
    });
}

namespace {

// Height of the page header; paints it when a painter is given.
qreal pageHeader(const Metrics& m, const ErrorReportHeader& h, QPainter* p, int page, int pages)
{
    const QFont name = Metrics::font(11, true);
    const QFont small = Metrics::font(8);
    const QFont title = Metrics::font(12, true);
    const QFont year = Metrics::font(9, true);
    const qreal w = m.width();
    qreal y = 0;

    const qreal nameLine = m.lineHeight(name);
    if (p) {
        p->setFont(small);
        const QString pagina = QStringLiteral("Página %1 de %2").arg(page).arg(pages);
        const qreal pw = m.textWidth(small, pagina) + m.mm(1);
        p->drawText(QRectF(w - pw, y, pw, nameLine), Qt::AlignRight | Qt::AlignVCenter, pagina);
        p->setFont(name);
        p->drawText(QRectF(0, y, w - pw - m.mm(2), nameLine), Qt::AlignLeft | Qt::AlignVCenter, h.CLNT1);
    }
    y += nameLine;
    const qreal smallLine = m.lineHeight(small);
    if (p) {
        p->setFont(small);
        p->drawText(QRectF(0, y, w, smallLine), Qt::AlignLeft | Qt::AlignVCenter, h.ENDERE);
        p->drawText(QRectF(0, y + smallLine, w, smallLine), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("CNPJ: ") + h.CGC);
    }
    y += 2 * smallLine + m.mm(2);
    const qreal titleLine = m.lineHeight(title);
    if (p) {
        p->setFont(title);
        p->drawText(QRectF(0, y, w, titleLine), Qt::AlignHCenter | Qt::AlignVCenter, ErrorReport::kTitulo);
        p->setFont(year);
        p->drawText(QRectF(0, y, w, titleLine), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Exercício: ") + h.EXERCICIO);
    }
    y += titleLine + m.mm(1);
    if (p) {
        p->save();
        p->setPen(QPen(Qt::black, m.mm(0.3)));
        p->drawLine(QPointF(0, y), QPointF(w, y));
        p->restore();
    }
    return y + m.mm(2);
}

} // namespace

ErrorReport::Layout ErrorReport::paginate(QPagedPaintDevice& device) const
{
    const Metrics m(device);

    QList<Block> blocks;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const ErrorLogRow& r = rows_.at(i);
        const bool sameGroup = !blocks.isEmpty() && mesmoTexto(blocks.last().tipo, r.tipo) && i > 0
            && mesmoTexto(rows_.at(i - 1).id, r.id);
        if (!sameGroup) {
            Block block;
            block.tipo = r.tipo;
            block.opensTipo = blocks.isEmpty() || !mesmoTexto(blocks.last().tipo, r.tipo);
            if (block.opensTipo)
                block.rows << tipoRow(m, r.tipo, false);
            block.rows << idRow(m, r.id);
            blocks << block;
        }
        Block& block = blocks.last();
        block.rows << textRows(m, QStringLiteral("Erro:"), r.erro);
        block.rows << textRows(m, QStringLiteral("Solução:"), r.solucao);
        block.rows << separatorRow(m);
    }

    Layout layout;
    layout.bodyTop = pageHeader(m, header_, nullptr, 1, 1);
    const qreal bottom = m.height();
    layout.pages.append(QList<std::pair<qreal, Row>>());
    qreal y = layout.bodyTop;
    auto newPage = [&] {
        layout.pages.append(QList<std::pair<qreal, Row>>());
        y = layout.bodyTop;
    };
    for (Block& block : blocks) {
        if (y + block.height() > bottom && y > layout.bodyTop) {
            newPage();
            // A group of a TIPO that began on an earlier page says so at the top.
            if (!block.opensTipo)
                block.rows.prepend(tipoRow(m, block.tipo, true));
        }
        for (const Row& row : std::as_const(block.rows)) {
            // Only a group taller than a page gets here with too little room left.
            if (y + row.height > bottom && y > layout.bodyTop)
                newPage();
            layout.pages.last().append({y, row});
            y += row.height;
        }
    }
    return layout;
}

int ErrorReport::pageCount(QPagedPaintDevice& device) const
{
    return static_cast<int>(paginate(device).pages.size());
}

int ErrorReport::print(QPagedPaintDevice& device) const
{
    const Layout layout = paginate(device);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const Metrics m(device);
    const int pages = static_cast<int>(layout.pages.size());
    painter.setPen(Qt::black);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        pageHeader(m, header_, &painter, i + 1, pages);
        for (const auto& [top, row] : layout.pages.at(i))
            row.paint(painter, top);
    }
    painter.end();
    return pages;
}

bool ErrorReport::savePdf(const QString& fileName) const
{
    QPdfWriter writer(fileName);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(kTitulo);
    return print(writer) > 0;
}
