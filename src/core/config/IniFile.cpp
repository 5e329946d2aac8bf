/*
 * Reads an INI file once into raw bytes, parses them with SimpleIni for lookups, and keeps the
 * bytes separately as the text that save() will write. value() reads from the parsed copy, while
 * setValue() updates both the parsed copy and the byte text, rewriting only the lines of the key
 * it sets. The encoding, UTF-8 or Windows-1252, is chosen once at load and used for names and
 * values in both directions. save() writes the byte text and records why it failed in error_.
 */
#include "IniFile.h"

#include "core/text/CheckedFile.h"
#include "core/text/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
// Raw bytes in and out: the files are Windows-1252 and decoded here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

struct IniFile::Data : CSimpleIniA {
    Data() : CSimpleIniA(false, false, false) {}
};

namespace {

bool isSectionLine(const QByteArray& trimmed)
{
    // "[A]" counts as a section line; "[A" without a closing bracket does not, and is copied as
    // ordinary text.
    return trimmed.startsWith('[') && trimmed.contains(']');
}

QByteArray sectionName(const QByteArray& trimmed)
{
    // For "[ TCEPB ] x", the closing bracket is at 9, so mid(1, 8) gives " TCEPB " and trimming
    // gives "TCEPB".
    return trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed();
}

bool isComment(const QByteArray& trimmed)
{
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The line end the file already uses; a new file gets the platform's.
QByteArray lineEnd(const QByteArray& bytes)
{
    if (bytes.contains("\r\n"))
        return "\r\n";
    if (bytes.contains('\n'))
        return "\n";
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

} // namespace

IniFile::IniFile(const QString& path)
    : path_(path), ini_(std::make_unique<Data>())
{
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        bytes_ = file.readAll();
        // Saved by a newer editor as UTF-8: read (and written back) as UTF-8 when the
        // bytes are valid UTF-8, as the data-packet reader does; plain ASCII is the same
        // either way.
        const bool bom = bytes_.startsWith(kBom);
        // The BOM stays in bytes_ so that a save writes it back, but the parser only sees the text
        // after it.
        const QByteArrayView text = QByteArrayView(bytes_).sliced(bom ? kBom.size() : 0);
        // A BOM forces UTF-8. Pure ASCII stays Windows-1252, which is byte-identical. Other bytes
        // pick UTF-8 only when they decode without error. A file that cannot be opened leaves both
        // copies empty, so each value() gives its default.
        utf8_ = bom || (!isAscii(text) && isValidUtf8(text));
        ini_->LoadData(text.data(), static_cast<size_t>(text.size()));
    }
}

QByteArray IniFile::encode(const QString& text) const
{
    return utf8_ ? text.toUtf8() : Windows1252::encode(text);
}

QString IniFile::decode(QByteArrayView bytes) const
{
    return utf8_ ? QString::fromUtf8(bytes) : Windows1252::decode(bytes);
}

IniFile::~IniFile() = default;

bool IniFile::exists() const
{
    return QFile::exists(path_);
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    // The encoded temporaries live until the end of the full expression, so their pointers stay
    // valid during GetValue.
    const char* raw = ini_->GetValue(encode(section).constData(), encode(key).constData(), nullptr);
    if (raw == nullptr || *raw == '\0')
        return defaultValue;
    return decode(QByteArrayView(raw));
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    QString oneLine = value;
    // "a\r\nb" becomes "a  b", with one blank per break character.
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray sectionBytes = encode(section);
    const QByteArray keyBytes = encode(key);
    const QByteArray valueBytes = encode(oneLine);
    // The parsed copy is updated too, so a later value() sees the new value without reloading the
    // file.
    ini_->SetValue(sectionBytes.constData(), keyBytes.constData(), valueBytes.constData());

    const QByteArray eol = lineEnd(bytes_);
    QByteArray result;
    result.reserve(bytes_.size() + keyBytes.size() + valueBytes.size() + 8);
    bool inSection = false;
    bool sectionFound = false;
    bool keyFound = false;
    qsizetype insertAt = -1;   // in `result`: after the last key line of the section
    qsizetype pos = 0;
    while (pos < bytes_.size()) {
        qsizetype end = bytes_.indexOf('\n', pos);
        // end is one past the '\n', or the end of the file for a last line without one.
        end = end < 0 ? bytes_.size() : end + 1;
        QByteArray line = bytes_.mid(pos, end - pos);
        pos = end;
        qsizetype contentLength = line.size();
        while (contentLength > 0 && (line[contentLength - 1] == '\n' || line[contentLength - 1] == '\r'))
            --contentLength;
        // The terminator keeps the line's own "\r\n" or "\n", so a rewritten line ends as it did
        // before.
        const QByteArray terminator = line.mid(contentLength);
        QByteArray trimmed = line.left(contentLength).trimmed();
        // Checked only before anything has been copied, i.e. on the first line, so that a leading
        // "[Section]" after a BOM is still recognised.
        if (result.isEmpty() && trimmed.startsWith(kBom))
            trimmed = trimmed.mid(kBom.size()).trimmed();

        if (isSectionLine(trimmed)) {
            inSection = sameName(sectionName(trimmed), sectionBytes);
            if (inSection) {
                sectionFound = true;
                result += line;
                // Placing the insertion point right after the header lets a key added to an empty
                // section go directly below it.
                insertAt = result.size();
                continue;
            }
        } else if (inSection && !isComment(trimmed) && trimmed.contains('=')) {
            const qsizetype eq = line.indexOf('=');
            if (sameName(line.left(eq).trimmed(), keyBytes)) {
                keyFound = true;
                // The text up to and including '=' is kept: "Key = old\r\n" becomes "Key
                // =new\r\n".
                line = line.left(eq + 1) + valueBytes + terminator;
            }
            result += line;
            // Only key lines move insertAt, so a new key goes after the section's last key, ahead
            // of any blank or comment lines that follow it.
            insertAt = result.size();
            continue;
        }
        result += line;
    }
    if (!keyFound) {
        QByteArray entry = keyBytes + '=' + valueBytes + eol;
        if (sectionFound) {
            // When the last key line ended the file without a newline, a line break is added
            // before the new entry.
            if (insertAt > 0 && result[insertAt - 1] != '\n')
                entry.prepend(eol);
            result.insert(insertAt, entry);
        } else {
            if (!result.isEmpty() && !result.endsWith('\n'))
                result += eol;
            // An empty file given setValue("TCEPB", "PNLERRO", "70") on Unix becomes
            // "[TCEPB]\nPNLERRO=70\n".
            result += '[' + sectionBytes + ']' + eol + entry;
        }
    }
    bytes_ = result;
}

bool IniFile::save()
{
    error_.clear();
    const QFileInfo existing(path_);
    // An existing read-only file is refused before anything is written.
    if (existing.exists() && !existing.isWritable()) {
        error_ = QStringLiteral("o arquivo é somente leitura");
        return false;
    }
    CheckedFile file(path_);
    if (!file.open()) {
        error_ = file.errorString();
        return false;
    }
#ifdef Q_OS_UNIX
    // The replacement is a new file: it takes the old one's mode, and its owner where
    // this process may give it (root, or the owner itself).
    struct stat old {};
    if (existing.exists() && ::stat(QFile::encodeName(path_).constData(), &old) == 0) {
        // Refused for another user's file when not root: the file becomes this user's.
        const bool ownerKept = ::fchown(file.handle(), old.st_uid, old.st_gid) == 0;
        // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits. Failures of either call are ignored, and the save goes on.
        const bool modeKept = ::fchmod(file.handle(), old.st_mode & 07777) == 0;
        Q_UNUSED(ownerKept);
        Q_UNUSED(modeKept);
    }
#endif
    // Thanks to short-circuiting, commit() runs only after the write succeeded.
    if (!file.write(bytes_) || !file.commit()) {
        error_ = file.errorString();
        return false;
    }
    return true;
}
