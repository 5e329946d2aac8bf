#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The single-byte code page of the accounting databases and of the SAGRES files.
// Bytes 0x80-0x9F map to the typographic characters of the code page; the five
// bytes it leaves undefined decode to the matching C1 control and back.
namespace Windows1252 {

QString decode(QByteArrayView bytes);

// Characters the code page cannot represent become '?'.
QByteArray encode(QStringView text);
// The same, appended to `bytes`.
void append(QByteArray& bytes, QStringView text);

} // namespace Windows1252
