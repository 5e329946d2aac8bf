/*
 * Reads and writes a grid's column layout as XML: a GRID element with NAME, holding one empty
 * COLUMN element per field with FIELD, WIDTH, POSITION and VISIBLE. save() writes one COLUMN per
 * logical column, taken from the header. load() finds each COLUMN's logical column from the index
 * of its FIELD in the field list. It applies widths and hidden state first, then moves sections to
 * their saved visual positions in ascending order. Unknown fields and other elements are skipped.
 */
#include "GridLayoutFile.h"

#include "core/text/CheckedFile.h"

#include "core/config/Diretorios.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>

namespace {

struct ColumnLayout {
    // A value of -1 marks a width or position the file left out or gave badly, and the header's
    // own value is then kept.
    int width = -1;
    int position = -1;
    bool visible = true;
};

} // namespace

QString GridLayoutFile::pathFor(const QString& gridName)
{
    // A program file named export.exe gives EXPORT; a name without that extension stays whole.
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper();
    if (program.endsWith(QLatin1String(".EXE")))
        program.chop(4);
    return programFolder() + program + QLatin1Char('_') + gridName + QStringLiteral(".GRD");
}

bool GridLayoutFile::load(const QString& path, QHeaderView* header, const QStringList& fields)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::map<int, ColumnLayout> columns;   // logical index -> layout
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        // GRID is entered rather than skipped, so the next calls read its COLUMN children.
        if (xml.name() == QLatin1String("GRID"))
            continue;
        if (xml.name() != QLatin1String("COLUMN")) {
            xml.skipCurrentElement();
            continue;
        }
        const auto attrs = xml.attributes();
        const int logical = static_cast<int>(fields.indexOf(attrs.value(QStringLiteral("FIELD")).toString()));
        // A field missing from `fields`, or whose index the header lacks, is ignored.
        if (logical >= 0 && logical < header->count()) {
            ColumnLayout c;
            bool ok = false;
            const int width = attrs.value(QStringLiteral("WIDTH")).toInt(&ok);
            // A missing, non-numeric or non-positive width leaves the section's width unchanged.
            c.width = ok && width > 0 ? width : -1;
            const int position = attrs.value(QStringLiteral("POSITION")).toInt(&ok);
            c.position = ok ? position : -1;
            // Only an explicit "0" hides the column; a missing VISIBLE shows it.
            c.visible = attrs.value(QStringLiteral("VISIBLE")) != QLatin1String("0");
            columns[logical] = c;
        }
        xml.skipCurrentElement();
    }
    // A malformed file returns false before anything has been applied to the header.
    if (xml.hasError())
        return false;

    // Positions in ascending order, so that each move lands where the file says.
    std::map<int, int> byPosition;   // position -> logical index
    for (const auto& [logical, c] : columns) {
        if (c.width > 0)
            header->resizeSection(logical, c.width);
        header->setSectionHidden(logical, !c.visible);
        if (c.position >= 0)
            byPosition.emplace(c.position, logical);
    }
    // With ERRO saved at position 0 and SEQ at 1, ERRO is moved first and SEQ next. Positions at
    // or past the header's count are skipped.
    for (const auto& [position, logical] : byPosition)
        if (position < header->count())
            header->moveSection(header->visualIndex(logical), position);
    return true;
}

bool GridLayoutFile::save(const QString& path, const QString& gridName, const QHeaderView* header,
                          const QStringList& fields)
{
    // The result depends on CheckedFile's commit. After an XML error commit() is not reached and
    // false is returned.
    CheckedFile file(path);
    if (!file.open())
        return false;
    QXmlStreamWriter xml(&file.device());
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("GRID"));
    xml.writeAttribute(QStringLiteral("NAME"), gridName);
    // Stops at the shorter of the header and the field list, so a column with no field name is not
    // written.
    for (int logical = 0; logical < header->count() && logical < fields.size(); ++logical) {
        xml.writeEmptyElement(QStringLiteral("COLUMN"));
        xml.writeAttribute(QStringLiteral("FIELD"), fields.at(logical));
        xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(header->sectionSize(logical)));
        // POSITION is the visual index, which load() hands back to moveSection().
        xml.writeAttribute(QStringLiteral("POSITION"), QString::number(header->visualIndex(logical)));
        xml.writeAttribute(QStringLiteral("VISIBLE"), header->isSectionHidden(logical) ? QStringLiteral("0")
                                                                                        : QStringLiteral("1"));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError() && file.commit();
}
