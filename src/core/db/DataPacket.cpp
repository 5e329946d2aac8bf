/*
 * Converts between client-dataset XML data packets and DataSet objects. decode chooses the text
 * encoding: a byte-order mark decides first, then the XML declaration, and without a declaration a
 * UTF-8 validity test. parse reads METADATA/FIELDS into fields through fieldFromAttributes and
 * converts each ROW attribute with parseValue. It also replays a saved change log so that only the
 * current rows remain, then merges the log so the result has no pending changes. serialize goes
 * the other way: it gives each field a unique XML attribute name and writes every live record
 * through formatValue, and save sends those bytes through CheckedFile.
 */
#include "DataPacket.h"

#include "core/text/CheckedFile.h"
#include "core/text/Windows1252.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <optional>

namespace db {

namespace {

// RowState bits of a change log: the original values of a modified row, a deleted row,
// an inserted row, the changed values of a modified row.
constexpr int kRowOriginal = 0x1;
// Only these three bits are tested. Any other RowState value, an inserted row included, is read as
// a current row.
constexpr int kRowDeleted = 0x2;
constexpr int kRowModified = 0x8;

// A date is eight digits, year then month then day. A date-time adds 'T', hh:mm:ss and three
// millisecond digits with no separator before them.
const QString kDateFormat = QStringLiteral("yyyyMMdd");
const QString kDateTimeFormat = QStringLiteral("yyyyMMdd'T'hh:mm:sszzz");

struct PacketField {
    QString attrName;   // attribute that holds the value in each ROW
    FieldDef def;
};

// fieldname gives the field's name when present; otherwise attrname does. required is set only by
// "true", in any case. WIDTH and DECIMALS are read only for the types that use them, and a missing
// or bad number reads as 0.
FieldDef fieldFromAttributes(const QXmlStreamAttributes& a)
{
    FieldDef f;
    const QString attrName = a.value(QLatin1String("attrname")).toString();
    const QString fieldName = a.value(QLatin1String("fieldname")).toString();
    f.name = fieldName.isEmpty() ? attrName : fieldName;
    f.required = a.value(QLatin1String("required")).compare(u"true", Qt::CaseInsensitive) == 0;

    const QStringView type = a.value(QLatin1String("fieldtype"));
    const QStringView subtype = a.value(QLatin1String("SUBTYPE"));
    const int width = a.value(QLatin1String("WIDTH")).toInt();
    if (type == u"string" || type == u"string.uni") {
        f.type = FieldType::String;
        f.size = width;
    } else if (type == u"i1" || type == u"i2" || type == u"i4" || type == u"ui1" || type == u"ui2") {
        f.type = FieldType::Integer;
    } else if (type == u"i8" || type == u"ui4" || type == u"ui8") {
        f.type = FieldType::LargeInt;
    } else if (type == u"r4" || type == u"r8") {
        // Only the Money subtype marks a real number as Currency; any other r4/r8 is Float.
        f.type = subtype == u"Money" ? FieldType::Currency : FieldType::Float;
    } else if (type == u"fixed" || type == u"fixedFMT") {
        f.type = FieldType::Numeric;
        f.size = width;
        f.decimals = a.value(QLatin1String("DECIMALS")).toInt();
    } else if (type == u"date") {
        f.type = FieldType::Date;
    } else if (type == u"dateTime" || type == u"SQLdateTime") {
        f.type = FieldType::DateTime;
    } else if (type == u"boolean") {
        f.type = FieldType::Boolean;
    } else if (type == u"bin.hex") {
        // A bin.hex field is kept as its attribute text; parseValue returns it unchanged, with no
        // hex decoding.
        f.type = FieldType::Memo;
    } else {
        // Types this program never uses keep their values as text rather than
        // refusing a whole code table.
        f.type = FieldType::String;
        f.size = width;
    }
    return f;
}

// The value of one ROW attribute in the field's canonical type; invalid when malformed.
QVariant parseValue(const FieldDef& f, const QString& text, bool& ok)
{
    // ok starts true and each type clears it on malformed text. Numeric types still return the
    // partly converted number, but parse throws as soon as ok is false.
    ok = true;
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo:
        return text;
    case FieldType::Integer: {
        // toInt rejects values outside the int range. For example, "3000000000" in an i4 field
        // clears ok.
        const int n = text.toInt(&ok);
        return n;
    }
    case FieldType::LargeInt: {
        const qlonglong n = text.toLongLong(&ok);
        return n;
    }
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Numeric: {
        const double d = text.toDouble(&ok);
        return d;
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(text.left(8), kDateFormat);
        // Accepts either exactly eight characters or eight followed by 'T'. A time part after the
        // 'T' is ignored for a Date field.
        ok = d.isValid() && (text.size() == 8 || text.at(8) == u'T');
        return d;
    }
    case FieldType::DateTime: {
        const QDate d = QDate::fromString(text.left(8), kDateFormat);
        QTime t(0, 0);
        // Character 8 must be 'T' and characters 9 to 16 must be hh:mm:ss; any characters after
        // that are milliseconds. A text of exactly eight characters gives midnight.
        if (text.size() > 8) {
            ok = text.at(8) == u'T';
            t = QTime::fromString(text.mid(9, 8), QStringLiteral("hh:mm:ss"));
            if (t.isValid() && text.size() > 17) {
                bool msOk = false;
                // Everything from position 17 on is the millisecond count, for example "500" adds
                // 500 ms. A value outside 0..999 or a non-number clears ok.
                const int ms = text.mid(17).toInt(&msOk);
                ok = ok && msOk && ms >= 0 && ms < 1000;
                t = t.addMSecs(ms);
            }
        }
        ok = ok && d.isValid() && t.isValid();
        return QDateTime(d, t);
    }
    case FieldType::Boolean:
        if (text.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return false;
        ok = false;
        return {};
    }
    // Reached only for a FieldType value outside the cases above.
    ok = false;
    return {};
}

QString formatValue(const FieldDef& f, const QVariant& v)
{
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo:
        return v.toString();
    case FieldType::Integer:
    case FieldType::LargeInt:
        // Both integer types are written through toLongLong, so values beyond the int range keep
        // every digit.
        return QString::number(v.toLongLong());
    case FieldType::Float:
    case FieldType::Currency:
        // The shortest digit string that reads back as the same double. QString::number always
        // uses '.' as the decimal point, whatever the locale.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Numeric:
        // Fixed-point with exactly f.decimals digits; with 2 decimals, 3.5 becomes "3.50".
        return QString::number(v.toDouble(), 'f', f.decimals);
    case FieldType::Date:
        // The date formats match the ones parseValue reads, so a serialized packet parses back to
        // the same values.
        return v.toDate().toString(kDateFormat);
    case FieldType::DateTime:
        return v.toDateTime().toString(kDateTimeFormat);
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return v.toString();
}

bool isXmlName(const QString& name)
{
    // A simplified name check: QChar::isLetter also accepts letters outside ASCII.
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_'))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.';
    });
}

QString attributeNameFor(const QString& fieldName, QSet<QString>& used)
{
    QString base = fieldName;
    // Only names that fail isXmlName are rewritten: each disallowed character becomes '_', and a
    // name that does not start with a letter or '_' gets a leading '_'.
    if (!isXmlName(base)) {
        for (QChar& c : base) {
            if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
                c = u'_';
        }
        if (base.isEmpty() || !(base[0].isLetter() || base[0] == u'_'))
            base.prepend(u'_');
    }
    QString name = base;
    // Appends 1, 2, ... until the name is unused and is not RowState, which parse skips as
    // bookkeeping. For example, field "A B" gets attribute "A_B", and a later field "A_B" gets
    // "A_B1".
    for (int n = 1; used.contains(name) || name == u"RowState"; ++n)
        name = base + QString::number(n);
    used.insert(name);
    return name;
}

} // namespace

QString DataPacket::decode(const QByteArray& bytes, const QString& sourceName)
{
    // A byte-order mark settles the question.
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }

    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']+)["'])"));
    // Only the first 256 bytes are searched, and the regex requires the declaration at the start.
    // Latin-1 maps every byte to a character, so the ASCII declaration reads the same whatever the
    // real encoding.
    const QString head = QString::fromLatin1(bytes.left(256));
    const QString declared = declaration.match(head).captured(1).toLower();

    if (declared.isEmpty()) {
        // Stateless decoding flags any invalid sequence. One bad byte anywhere sends the whole
        // file to Windows-1252.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
        return Windows1252::decode(bytes);
    }
    if (declared == u"utf-8" || declared == u"utf8")
        return QString::fromUtf8(bytes);
    // Latin-1 declarations come from Windows tools whose bytes are really Windows-1252.
    if (declared == u"windows-1252" || declared == u"cp1252" || declared == u"iso-8859-1"
        || declared == u"latin1" || declared == u"iso8859-1" || declared == u"us-ascii")
        return Windows1252::decode(bytes);
    // Any other declared name is handed to QStringDecoder. A name it does not know throws instead
    // of falling back.
    QStringDecoder other(declared.toLatin1().constData());
    if (!other.isValid())
        throw DataPacketError(sourceName, QStringLiteral("unsupported encoding \"%1\"").arg(declared));
    return other.decode(bytes);
}

DataSet DataPacket::load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DataPacketError(fileName, file.errorString());
    return parse(file.readAll(), fileName);
}

DataSet DataPacket::parse(const QByteArray& bytes, const QString& sourceName)
{
    // fail reads the reader's line number when it is called, so each error shows where reading
    // stopped.
    QXmlStreamReader xml(decode(bytes, sourceName));
    const auto fail = [&](const QString& reason) -> DataPacketError {
        return DataPacketError(sourceName, QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(reason));
    };

    if (!xml.readNextStartElement() || xml.name() != u"DATAPACKET") {
        if (xml.hasError())
            throw fail(xml.errorString());
        throw fail(QStringLiteral("not a data packet (no DATAPACKET element)"));
    }

    DataSet ds;
    // Keys are attrnames exactly as written in FIELD, matched with case against ROW attribute
    // names.
    QHash<QString, int> byAttribute;   // ROW attribute -> field number
    bool haveFields = false;
    int rowNumber = 0;

    while (xml.readNextStartElement()) {
        if (xml.name() == u"METADATA") {
            while (xml.readNextStartElement()) {
                // PARAMS and any other METADATA child except FIELDS is skipped.
                if (xml.name() != u"FIELDS") {
                    xml.skipCurrentElement();
                    continue;
                }
                // Set even when FIELDS is empty, so a packet with no fields but an empty FIELDS
                // element is accepted.
                haveFields = true;
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"FIELD") {
                        const QXmlStreamAttributes attributes = xml.attributes();
                        const QString attrName = attributes.value(QLatin1String("attrname")).toString();
                        if (attrName.isEmpty() || !attributes.hasAttribute(QLatin1String("fieldtype")))
                            throw fail(QStringLiteral("FIELD without attrname or fieldtype"));
                        const FieldDef f = fieldFromAttributes(attributes);
                        // DataSet compares field names without regard to case. Checking here
                        // reports the duplicate with its line number instead of letting addField
                        // throw a DataSetError.
                        if (ds.fieldIndex(f.name) >= 0)
                            throw fail(QStringLiteral("duplicate field \"%1\"").arg(f.name));
                        byAttribute.insert(attrName, ds.fieldCount());
                        ds.addField(f);
                    }
                    // Also skips FIELD's content and any child that is not a FIELD.
                    xml.skipCurrentElement();
                }
            }
        } else if (xml.name() == u"ROWDATA") {
            // Rows need the field definitions first, because each value is converted according to
            // its field's type.
            if (!haveFields)
                throw fail(QStringLiteral("ROWDATA before the field definitions"));
            // A packet saved with its change log holds, beside the current rows, the
            // original of each modified row (followed by the row of its changed values
            // only) and the deleted rows; only the current state is the table.
            std::optional<QVariantList> original;
            // An original row not followed by its modified row is kept as a current row.
            const auto flushOriginal = [&] {
                if (original)
                    ds.appendRow(*original);
                original.reset();
            };
            while (xml.readNextStartElement()) {
                if (xml.name() == u"ROW") {
                    ++rowNumber;
                    const QXmlStreamAttributes attributes = xml.attributes();
                    // A missing RowState reads as 0, which makes the row a current one.
                    const int state = attributes.value(QLatin1String("RowState")).toInt();
                    // Every value starts null, so a field whose attribute is absent stays NULL.
                    QVariantList values(ds.fieldCount());
                    // A modified row carries only its changed values, so it starts from the
                    // pending original. For example, original {A=1, B=2} followed by a modified
                    // row with B=3 gives {1, 3}.
                    if (state & kRowModified && original)
                        values = *original;
                    for (const QXmlStreamAttribute& a : attributes) {
                        const int f = byAttribute.value(a.name().toString(), -1);
                        if (f < 0)
                            continue;   // RowState and other bookkeeping
                        bool ok = false;
                        const QString text = a.value().toString();
                        values[f] = parseValue(ds.field(f), text, ok);
                        if (!ok)
                            throw fail(QStringLiteral("invalid value \"%1\" for field \"%2\" in row %3")
                                           .arg(text, ds.field(f).name)
                                           .arg(rowNumber));
                    }
                    // A deleted row is never appended, and it also drops any original waiting
                    // before it.
                    if (state & kRowDeleted) {
                        original.reset();
                    } else if (state & kRowModified) {
                        original.reset();
                        ds.appendRow(values);
                    } else if (state & kRowOriginal) {
                        // An original is held back until the next row shows whether a modified
                        // version replaces it.
                        flushOriginal();
                        original = values;
                    } else {
                        flushOriginal();
                        ds.appendRow(values);
                    }
                }
                xml.skipCurrentElement();
            }
            flushOriginal();
        } else {
            xml.skipCurrentElement();
        }
    }
    // Read to the end so that damage after the rows is noticed too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        throw fail(xml.errorString());
    if (!haveFields)
        throw fail(QStringLiteral("no field definitions"));
    // appendRow marks every row as inserted. Merging turns them into unchanged rows, so the loaded
    // data set has no pending changes.
    ds.mergeChangeLog();
    return ds;
}

QByteArray DataPacket::serialize(const DataSet& dataSet)
{
    QByteArray out;
    // Writing into a QByteArray, QXmlStreamWriter produces UTF-8 and declares it in
    // writeStartDocument.
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(false);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));

    QSet<QString> used;
    QStringList attrNames;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const FieldDef& f = dataSet.field(i);
        const QString attrName = attributeNameFor(f.name, used);
        attrNames.append(attrName);
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), attrName);
        if (attrName != f.name)
            xml.writeAttribute(QStringLiteral("fieldname"), f.name);
        QString type;
        QString subtype;
        int width = 0;
        switch (f.type) {
        case FieldType::String: {
            type = QStringLiteral("string");
            width = f.size;
            // A String without a declared size gets the length, in characters, of its longest
            // value among live records, and at least 1.
            if (width <= 0) {
                width = 1;
                dataSet.forEachRecord([&](const DataSet::Row& row) {
                    width = std::max(width, int(row.value(i).toString().size()));
                });
            }
            break;
        }
        case FieldType::Integer: type = QStringLiteral("i4"); break;
        case FieldType::LargeInt: type = QStringLiteral("i8"); break;
        case FieldType::Float: type = QStringLiteral("r8"); break;
        case FieldType::Currency:
            type = QStringLiteral("r8");
            subtype = QStringLiteral("Money");
            break;
        case FieldType::Numeric:
            type = QStringLiteral("fixed");
            // A Numeric without a size is written with width 18.
            width = f.size > 0 ? f.size : 18;
            break;
        case FieldType::Date: type = QStringLiteral("date"); break;
        case FieldType::DateTime: type = QStringLiteral("dateTime"); break;
        case FieldType::Boolean: type = QStringLiteral("boolean"); break;
        case FieldType::Memo:
            // A Memo is written as bin.hex with SUBTYPE Text, but formatValue writes its text
            // unchanged, matching how parse reads it back.
            type = QStringLiteral("bin.hex");
            subtype = QStringLiteral("Text");
            break;
        }
        xml.writeAttribute(QStringLiteral("fieldtype"), type);
        if (f.required)
            xml.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
        if (!subtype.isEmpty())
            xml.writeAttribute(QStringLiteral("SUBTYPE"), subtype);
        if (f.type == FieldType::Numeric)
            xml.writeAttribute(QStringLiteral("DECIMALS"), QString::number(f.decimals));
        // WIDTH is written only when positive, so only String and Numeric fields carry it.
        if (width > 0)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(width));
    }
    xml.writeEndElement();   // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement();   // METADATA

    xml.writeStartElement(QStringLiteral("ROWDATA"));
    // Visits every live record in storage order, ignoring the filter and the current index.
    dataSet.forEachRecord([&](const DataSet::Row& row) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            const QVariant v = row.value(i);
            // A NULL value is written by leaving its attribute out.
            if (v.isValid())
                xml.writeAttribute(attrNames[i], formatValue(dataSet.field(i), v));
        }
    });
    xml.writeEndElement();   // ROWDATA
    xml.writeEndElement();   // DATAPACKET
    xml.writeEndDocument();
    return out;
}

void DataPacket::save(const DataSet& dataSet, const QString& fileName)
{
    CheckedFile file(fileName);
    const QByteArray bytes = serialize(dataSet);
    // A failure in open, write or commit is reported with file.errorString().
    if (!file.open() || !file.write(bytes) || !file.commit())
        throw DataPacketError(fileName, file.errorString());
}

} // namespace db
