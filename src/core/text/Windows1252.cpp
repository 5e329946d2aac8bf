/*
 * Converts between the single-byte code page and QString one unit at a time. decode maps each byte
 * through toUnicode. encode and append map each UTF-16 unit through toByte, which uses a reverse
 * map built once from the same table for characters outside the ranges it can copy straight
 * across.
 */
#include "Windows1252.h"

#include <array>
#include <unordered_map>

namespace {

// Unicode values of bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes outside 0x80 to 0x9F keep their value as the code point, so 0xE9 decodes to U+00E9.
char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

const std::unordered_map<char16_t, char>& reverseHighControls()
{
    // Built on the first call and kept for the program's life; C++ runs the initialisation of a
    // local static once, even with concurrent callers.
    static const auto map = [] {
        std::unordered_map<char16_t, char> m;
        for (int i = 0; i < 32; ++i)
            m.emplace(kHighControls[i], static_cast<char>(0x80 + i));
        return m;
    }();
    return map;
}

// Returns false when the character has no byte in the code page.
bool toByte(char16_t c, char& byte)
{
    // Below 0x80 and from 0xA0 to 0xFF, character and byte share the value; anything else needs an
    // entry in the reverse map and is refused without one.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<char>(c);
        return true;
    }
    const auto& map = reverseHighControls();
    const auto it = map.find(c);
    if (it == map.end())
        return false;
    byte = it->second;
    return true;
}

} // namespace

namespace Windows1252 {

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    append(bytes, text);
    return bytes;
}

void append(QByteArray& bytes, QStringView text)
{
    // Grows by one byte per UTF-16 unit and writes after the existing content, so earlier bytes
    // stay untouched and a character outside the BMP yields two bytes.
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char byte;
        out[i] = toByte(text[i].unicode(), byte) ? byte : '?';
    }
}

} // namespace Windows1252
