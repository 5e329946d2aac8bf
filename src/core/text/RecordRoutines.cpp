/*
 * Builds the fixed-width fields of the record files. The routines clean text (accents, quotes,
 * case), pad or cut to a width, zero-fill numbers, round amounts to comma-decimal text and format
 * dates as ddMMyyyy. The composed helpers chain these: CampoCodigo runs CampoNumerico, which runs
 * TiraPontos and LimpaTexto, and then pads to width with CampoTexto. CampoDinheiro feeds
 * Arredonda2 into CampoValor. QuantidadeLinhas counts the lines of an existing file, reading it in
 * chunks.
 */
#include "RecordRoutines.h"

#include "core/SagresError.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

QString trimControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Tabs, line feeds and other control characters at either end are removed along with blanks.
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString CampoTexto(int width, const QString& text)
{
    if (width <= 0)
        return {};
    // Longer text is cut, shorter text is padded: CampoTexto(3, "ABCD") gives "ABC" and
    // CampoTexto(5, "AB") gives "AB   ".
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), QLatin1Char(' '));
}

QString ZerosEsquerda(const QString& text, int width)
{
    // Never truncates: ZerosEsquerda("12345", 3) returns "12345" unchanged.
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char('0')) + text;
}

QString CampoNumerico(const QString& text, int width)
{
    // Dots go first, then LimpaTexto drops hyphens and upper-cases, then inner blanks go. With
    // width 8, "1.234 5" becomes "12345" and then "00012345". Letters are not removed.
    QString value = trimControls(LimpaTexto(TiraPontos(text)));
    value.remove(QLatin1Char(' '));
    return ZerosEsquerda(value, width);
}

QString CampoValor(const QString& text, int width)
{
    if (!text.contains(QLatin1Char('-')))
        return CampoNumerico(text, width);
    // The sign takes one column. CampoValor("-12,50", 8) runs CampoNumerico at width 7, where
    // LimpaTexto drops the hyphen, giving "0012,50"; the result is "-0012,50".
    return QLatin1Char('-') + CampoNumerico(text, width - 1);
}

QString CampoData(const QDate& date)
{
    return date.toString(QStringLiteral("ddMMyyyy"));
}

bool DataValida(const QDate& date)
{
    // dayZero(), which marks an empty date column, counts as no date.
    return date.isValid() && date != QDate(1899, 12, 30) && date.year() >= 1 && date.year() <= 9999;
}

QString TiraAcentos(const QString& text)
{
    static const QString from = QStringLiteral(u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ");
    static const QString to = QStringLiteral(u"aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY");
    QString result = text;
    for (QChar& c : result) {
        // Characters below U+00C0 are skipped because every letter in `from` lies at or above it.
        // Each letter found is replaced by the letter at the same index in `to`.
        if (c.unicode() < 0xC0)
            continue;
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to[at];
    }
    return result;
}

QString LimpaTexto(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        // Quotes, backslash, slash and carriage return become blanks; hyphens are dropped
        // outright.
        case '\'':
        case '"':
        case '\\':
        case '/':
        case '\r':
            result += QLatin1Char(' ');
            break;
        case '-':
            break;
        default:
            result += c;
        }
    }
    // The replacement blanks at either end disappear with the final trim.
    return trimControls(MaiusculasAscii(TiraAcentos(result)));
}

QString MaiusculasAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return result;
}

QString SoNumeros(const QString& text)
{
    QString result;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            result += c;
    return result;
}

QString SoLetras(const QString& text)
{
    QString result;
    for (QChar c : text)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            result += c;
    return result;
}

QString TiraQuebraLinha(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('\r'));
    result.remove(QLatin1Char('\n'));
    return result;
}

QString TiraPontos(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('.'));
    return result;
}

bool EmBranco(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QString FormataNumeroEmpenho(const QString& numero, const QString& formato)
{
    if (formato == QLatin1String("D")) {
        // A 7-character number skips its fourth character and gains a leading zero: "123/456"
        // gives "0123456".
        if (numero.size() == 7)
            return QLatin1Char('0') + numero.mid(0, 3) + numero.mid(4, 3);
        // Otherwise the fifth character is skipped: "1234/567" gives "1234567".
        return numero.mid(0, 4) + numero.mid(5, 3);
    }
    if (formato == QLatin1String("M") && numero.size() == 6)
        return QLatin1Char('0') + numero;
    return numero;
}

QString CampoCodigo(int width, const QString& value)
{
    return CampoTexto(width, CampoNumerico(value, width));
}

QString CampoTextoLimpo(int width, const QString& value)
{
    return CampoTexto(width, LimpaTexto(value));
}

QString CampoDinheiro(int width, double value)
{
    // Arredonda2 gives comma text, which CampoValor zero-fills because LimpaTexto keeps commas.
    // For 12.5 at width 10 the result is "0000012,50".
    return CampoTexto(width, CampoValor(Arredonda2(value, 2), width));
}

QString CampoDataTexto(const QDate& date)
{
    return CampoTexto(8, CampoData(date));
}

qint64 QuantidadeLinhas(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SagresError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    qint64 lines = 0;
    bool pendingText = false;
    char previous = 0;
    char buffer[65536];
    qint64 read;
    while ((read = file.read(buffer, sizeof buffer)) > 0) {
        for (qint64 i = 0; i < read; ++i) {
            const char c = buffer[i];
            // A CRLF pair counts once: the '\r' counts and the following '\n' does not. `previous`
            // carries over between reads, so a pair split across two chunks still counts once.
            if (c == '\n') {
                if (previous != '\r')
                    ++lines;
                pendingText = false;
            } else if (c == '\r') {
                ++lines;
                pendingText = false;
            } else {
                pendingText = true;
            }
            previous = c;
        }
    }
    if (read < 0)
        throw SagresError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    // Text after the last line end counts as one more line: "A\r\nB" gives 2.
    return lines + (pendingText ? 1 : 0);
}

QString Arredonda2(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    // A negative number of decimals is treated as 0.
    decimals = std::max(0, decimals);

    // Fifteen significant digits are what a double holds reliably; rounding that
    // decimal form avoids 1.005 becoming 1.00 through its binary representation.
    // (to_chars writes what "%.14e" prints, without printf's cost.)
    char buffer[64];
    *std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific, 14).ptr = '\0';
    // The buffer holds "d.ddddddddddddde±XX"; `digits` takes the leading digit and the 14 after
    // the point, 15 digits in all.
    QByteArray digits;
    digits.append(buffer[0]);
    digits.append(buffer + 2, 14);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);

    // For 1.005 at 2 decimals, digits are "100500000000000" and the exponent is 0. kept is 3,
    // digit 3 is '5', and the kept "100" rounds up to "101", giving "1,01".
    int integerDigits = exponent + 1;   // digits before the decimal point
    const int kept = integerDigits + decimals;
    // A value below the last kept place rounds to zero: 0.0004 at 2 decimals has kept -1.
    if (kept < 0) {
        digits = "0";
        integerDigits = 1;
    } else if (kept < digits.size()) {
        const bool roundUp = digits[kept] >= '5';
        digits.truncate(kept);
        if (roundUp) {
            int i = kept - 1;
            for (; i >= 0; --i) {
                if (digits[i] == '9') {
                    digits[i] = '0';
                } else {
                    digits[i] = digits[i] + 1;
                    break;
                }
            }
            // The carry ran off the front: 9.995 at 2 decimals turns "999" into "000" and then
            // "1000", with 2 integer digits, giving "10,00".
            if (i < 0) {
                digits.prepend('1');
                ++integerDigits;
            }
        }
    }
    // Place the digits around the decimal point.
    QByteArray integerPart;
    QByteArray fraction;
    if (integerDigits <= 0) {
        integerPart = "0";
        // For 0.006 at 2 decimals, kept is 0 and rounds up to "1" with integerDigits -1. The
        // fraction becomes "01", giving "0,01".
        fraction = QByteArray(-integerDigits, '0') + digits;
    } else {
        integerPart = digits.left(integerDigits);
        if (integerPart.size() < integerDigits)
            integerPart.append(QByteArray(integerDigits - integerPart.size(), '0'));
        fraction = digits.mid(integerDigits);
    }
    if (fraction.size() < decimals)
        fraction.append(QByteArray(decimals - fraction.size(), '0'));
    fraction.truncate(decimals);
    while (integerPart.size() > 1 && integerPart[0] == '0')
        integerPart.remove(0, 1);

    // A negative value that rounds to all zeros gets no sign: -0.001 at 2 decimals gives "0,00".
    const bool zero = integerPart.count('0') == integerPart.size() && fraction.count('0') == fraction.size();
    QString result = QString::fromLatin1(integerPart);
    if (decimals > 0)
        result += QLatin1Char(',') + QString::fromLatin1(fraction);
    if (value < 0 && !zero)
        result.prepend(QLatin1Char('-'));
    return result;
}

int Retorna_ultimo_dia_mes(int month, int year)
{
    // Taken from the first of the month: month 2 of a leap year gives 29.
    return QDate(year, month, 1).daysInMonth();
}
