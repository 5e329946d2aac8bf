#include "RecordFit.h"

#include "core/text/Windows1252.h"

#include <algorithm>

namespace {

QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Digits: return QStringLiteral("DIGITOS");
    case FieldKind::Money: return QStringLiteral("VALOR COM VIRGULA");
    case FieldKind::Date: return QStringLiteral("DATA DDMMAAAA");
    case FieldKind::Text: return QStringLiteral("TEXTO");
    case FieldKind::Fixed: break;
    }
    return QStringLiteral("TEXTO FIXO");
}

// The value as a log row can hold it: without the blanks that fill the field and with
// control characters (the bytes the code page leaves undefined) as '?'.
QString shown(QByteArrayView bytes)
{
    QString text = Windows1252::decode(bytes).trimmed();
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return text;
}

bool isUnitField(const LayoutField& field)
{
    return field.position == 1 && field.kind == FieldKind::Digits
        && (field.name == QLatin1String("UNIDADE_GESTORA") || field.name == QLatin1String("CODAUDESP"));
}

} // namespace

RecordFit::RecordFit(const RecordLayout& layout, QByteArrayView record, const QList<qsizetype>& fieldStarts)
    : layout_(layout)
{
    if (record.size() != layout.length()) {
        traceLength(record, fieldStarts);
        return;
    }
    const QList<RecordProblem> problems = layout.check(record);
    if (problems.isEmpty())
        return;
    // A constant of the program out of place outweighs whatever the data did.
    const auto fault = std::find_if(problems.begin(), problems.end(), [](const RecordProblem& p) {
        return p.field == nullptr || p.field->kind == FieldKind::Fixed;
    });
    if (fault != problems.end()) {
        outcome_ = Outcome::ProgramFault;
        problem_ = *fault;
        field_ = fault->field;
        return;
    }
    problem_ = problems.first();
    const LayoutField& field = *problem_.field;
    const QByteArrayView bytes = record.sliced(field.position - 1, field.width);
    dataMisfit(field, bytes,
               problem_.foreignByte >= 0
                   ? QStringLiteral("BYTE 0X%1 SEM CARACTERE NO WINDOWS-1252")
                         .arg(problem_.foreignByte, 2, 16, QLatin1Char('0'))
                         .toUpper()
                   : QStringLiteral("ESPERADO ") + kindName(field.kind));
}

// The values appended one after another either fill whole fields (one value may fill
// several) or one of them has a width its field does not have: that field is named.
// A record that cannot be traced that way is the program's.
void RecordFit::traceLength(QByteArrayView record, const QList<qsizetype>& fieldStarts)
{
    outcome_ = Outcome::ProgramFault;
    problem_ = layout_.check(record).value(0);
    const QList<LayoutField>& fields = layout_.fields();
    qsizetype f = 0;
    for (qsizetype i = 0; i < fieldStarts.size() && f < fields.size(); ++i) {
        const qsizetype start = fieldStarts[i];
        const qsizetype end = i + 1 < fieldStarts.size() ? fieldStarts[i + 1] : record.size();
        if (start != fields[f].position - 1)
            return;
        const qsizetype first = f;
        qsizetype covered = start;
        while (f < fields.size() && covered < end)
            covered += fields[f++].width;
        if (covered == end)
            continue;
        const LayoutField& field = fields[first];
        field_ = &field;
        // A value is one field's: a piece that reaches past the next field was put
        // together by the program (several fields at once), and so was a constant.
        const qsizetype width = end - start;
        const bool severalFields = first + 1 < fields.size() && width >= field.width + fields[first + 1].width;
        if (field.kind == FieldKind::Fixed || severalFields)
            return;
        const QByteArrayView bytes = record.sliced(start, width);
        unidadeLonga_ = isUnitField(field) && bytes.size() > field.width
            && std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; });
        dataMisfit(field, bytes,
                   QStringLiteral("%1 POSICOES, O LEIAUTE TEM %2").arg(bytes.size()).arg(field.width));
        return;
    }
}

void RecordFit::dataMisfit(const LayoutField& field, QByteArrayView bytes, const QString& why)
{
    outcome_ = Outcome::DataMisfit;
    field_ = &field;
    valor_ = shown(bytes);
    erro_ = QStringLiteral("CAMPO %1 COM VALOR \"%2\" FORA DO LEIAUTE (%3)").arg(field.name, valor_, why);
}
