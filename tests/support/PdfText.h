#pragma once

#include <QString>
#include <QStringList>

// The text of a PDF, page by page, as pdftotext extracts it. Folded: blanks and line
// breaks folded into single blanks, typographic ligatures (fi, fl) back to their letters.
// Layout (pdftotext -layout): the lines of each page as printed, columns kept apart.
class PdfText {
public:
    enum class Mode { Folded, Layout };
    explicit PdfText(const QString& file, Mode mode = Mode::Folded);

    const QStringList& pages() const { return pages_; }
    QString all() const { return pages_.join(QLatin1Char(' ')); }
    // The page (from 0) holding `text`, -1 when none.
    int pageOf(const QString& text) const;
    // Layout mode: the lines of every page, in order.
    QStringList lines() const;

private:
    QStringList pages_;
};
