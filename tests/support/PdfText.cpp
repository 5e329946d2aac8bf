/*
 * Runs pdftotext once in the constructor and keeps the text of each non-blank page; pageOf and
 * lines only read that list. Blank pages are dropped, so page indexes count the non-blank pages
 * only.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

PdfText::PdfText(const QString& file, Mode mode)
{
    QProcess pdftotext;
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (mode == Mode::Layout)
        args << QStringLiteral("-layout");
    pdftotext.start(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
    // After a timeout or a failing exit the list stays empty, and pageOf then returns -1 for any
    // text.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return;
    // pdftotext ends every page with a form feed.
    for (QString page : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'))) {
        // Compatibility normalization splits ligature characters back into their separate letters.
        page = page.normalized(QString::NormalizationForm_KC);
        if (mode == Mode::Folded)
            page.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        if (!page.trimmed().isEmpty())
            pages_ << (mode == Mode::Folded ? page.trimmed() : page);
    }
}

int PdfText::pageOf(const QString& text) const
{
    for (int i = 0; i < pages_.size(); ++i)
        if (pages_.at(i).contains(text))
            return i;
    return -1;
}

QStringList PdfText::lines() const
{
    QStringList all;
    for (const QString& page : pages_)
        all << page.split(QLatin1Char('\n'));
    return all;
}
