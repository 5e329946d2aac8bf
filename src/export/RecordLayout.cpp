/*
 * Checks one fixed-width record against its layout. The constructor lays the fields end to end,
 * and check slices the record at each field's position and asks fieldProblem about each slice.
 * fieldProblem first rejects bytes the collector cannot read. It then lets an all-blank field pass
 * where blanks are allowed, and otherwise tests the bytes by the field's kind.
 */
#include "RecordLayout.h"

#include "core/text/Windows1252.h"

#include <QDate>

#include <algorithm>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), isDigit);
}

bool allBlank(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' '; });
}

// Bytes that are no character of the code page, or that end a line: the collector
// reads records line by line in Windows-1252.
bool foreignByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte == 0x00 || byte == '\r' || byte == '\n' || byte == 0x81 || byte == 0x8D || byte == 0x8F
        || byte == 0x90 || byte == 0x9D;
}

// Zero-filled digits, a comma and two decimals, "-" in front of a negative amount.
bool validMoney(QByteArrayView bytes)
{
    // A leading '-' is dropped before measuring, so the comma must sit three bytes from the end
    // with at least one digit before it. For example, "-000000000012,50" leaves 15 bytes, with the
    // comma at index 12, twelve digits before it and "50" after. A slice under four bytes makes
    // comma below 1 and fails before any byte is read.
    if (!bytes.isEmpty() && bytes.front() == '-')
        bytes = bytes.sliced(1);
    const qsizetype comma = bytes.size() - 3;
    return comma >= 1 && bytes[comma] == ',' && allDigits(bytes.first(comma)) && allDigits(bytes.last(2));
}

bool sameText(QByteArrayView bytes, const QString& text)
{
    if (bytes.size() != text.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (text.at(i) != QLatin1Char(bytes[i]))
            return false;
    return true;
}

bool validDate(QByteArrayView bytes)
{
    // The bytes are read as DDMMYYYY: "29022016" gives day 29, month 2, year 2016 and passes,
    // while "29022015" fails because QDate rejects that day.
    if (bytes.size() != 8 || !allDigits(bytes))
        return false;
    const auto number = [bytes](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (bytes[i] - '0');
        return value;
    };
    return QDate::isValid(number(4, 4), number(2, 2), number(0, 2));
}

// The kind of a field as the messages name it.
QString fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Digits: return QStringLiteral("dígitos");
    case FieldKind::Money: return QStringLiteral("valor com vírgula");
    case FieldKind::Date: return QStringLiteral("data DDMMAAAA");
    case FieldKind::Text: return QStringLiteral("texto");
    case FieldKind::Fixed: break;
    }
    return QStringLiteral("texto fixo");
}

// What is wrong with a field's bytes, or nothing.
QString fieldProblem(const LayoutField& field, QByteArrayView bytes)
{
    // Foreign bytes are tested before blanks and kind, so even a Text field reports one; a line
    // feed reads "byte 0x0a fora do Windows-1252".
    for (const char c : bytes)
        if (foreignByte(c))
            return QStringLiteral("byte 0x%1 fora do Windows-1252").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
    // Only an all-space slice passes here; a partly blank one still goes through its kind's test.
    if (field.blankAllowed && allBlank(bytes))
        return {};
    bool ok = true;
    switch (field.kind) {
    case FieldKind::Digits: ok = allDigits(bytes); break;
    case FieldKind::Money: ok = validMoney(bytes); break;
    case FieldKind::Date: ok = validDate(bytes); break;
    case FieldKind::Text: break;
    case FieldKind::Fixed: ok = sameText(bytes, field.fixed); break;
    }
    if (ok)
        return {};
    const QString expected = field.kind == FieldKind::Fixed ? QStringLiteral("\"") + field.fixed + QLatin1Char('"')
                                                            : fieldKindName(field.kind);
    return QStringLiteral("esperado %1, encontrado \"%2\"")
        .arg(expected, Windows1252::decode(bytes));
}

} // namespace

RecordLayout::RecordLayout(const QString& fileName, std::initializer_list<LayoutField> fields)
    : fileName_(fileName), fields_(fields)
{
    // Positions follow list order: widths 6 and 4 give positions 1 and 7 and a length of 10.
    for (LayoutField& field : fields_) {
        field.position = length_ + 1;
        length_ += field.width;
    }
}

QList<RecordProblem> RecordLayout::check(QByteArrayView record) const
{
    // A wrong length gives one problem with a null field and no field checks, since slicing by
    // position would misalign every later field.
    if (record.size() != length_)
        return {{nullptr, QStringLiteral("registro com %1 caracteres, o leiaute tem %2").arg(record.size()).arg(length_)}};
    QList<RecordProblem> problems;
    for (const LayoutField& field : fields_) {
        const QByteArrayView bytes = record.sliced(field.position - 1, field.width);
        const QString problem = fieldProblem(field, bytes);
        if (problem.isEmpty())
            continue;
        // The first foreign byte, widened to 0-255, goes with the problem, or -1 when the slice
        // only breaks its kind's rule; the field pointer points into fields_ and lives as long as
        // this layout.
        const auto foreign = std::find_if(bytes.begin(), bytes.end(), foreignByte);
        problems.append({&field, problem, foreign == bytes.end() ? -1 : static_cast<unsigned char>(*foreign)});
    }
    return problems;
}
