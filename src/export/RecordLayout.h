#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <initializer_list>

// What a field of a SAGRES record may hold.
enum class FieldKind {
    Digits,   // 0-9 only
    Money,    // zero-filled amount with a decimal comma and two decimals, "-" in front when negative
    Date,     // DDMMYYYY, a real calendar date
    Text,     // any printable Windows-1252 character
    Fixed     // exactly the text of the layout (the "000000" record marker, zero fillers)
};

struct LayoutField {
    QString name;
    int position = 1;   // 1-based, filled in by RecordLayout
    int width = 0;
    FieldKind kind = FieldKind::Text;
    // Digits or Date fields that the file leaves all blank when VORA has no value
    // (the invoice of a liquidation that has none).
    bool blankAllowed = false;
    QString fixed;      // Fixed: the text the field holds

    static LayoutField make(const QString& name, int width, FieldKind kind, bool blankAllowed = false,
                            const QString& fixed = {})
    {
        LayoutField field;
        field.name = name;
        field.width = width;
        field.kind = kind;
        field.blankAllowed = blankAllowed;
        field.fixed = fixed;
        return field;
    }
    static LayoutField digits(const QString& name, int width) { return make(name, width, FieldKind::Digits); }
    static LayoutField digitsOrBlank(const QString& name, int width) { return make(name, width, FieldKind::Digits, true); }
    static LayoutField money(const QString& name) { return make(name, 16, FieldKind::Money); }
    static LayoutField date(const QString& name) { return make(name, 8, FieldKind::Date); }
    static LayoutField dateOrBlank(const QString& name) { return make(name, 8, FieldKind::Date, true); }
    static LayoutField text(const QString& name, int width) { return make(name, width, FieldKind::Text); }
    static LayoutField zeros(const QString& name, int width)
    {
        return make(name, width, FieldKind::Fixed, false, QString(width, QLatin1Char('0')));
    }
    static LayoutField marker() { return zeros(QStringLiteral("MARCADOR"), 6); }
};

// One problem of a record: the field is null when the record as a whole is wrong
// (its length, a line break inside it).
struct RecordProblem {
    const LayoutField* field = nullptr;
    QString text;
    int foreignByte = -1;   // the first byte that is no character of the code page, if any
};

// The record of one SAGRES file: its fields in order, each at its position.
class RecordLayout {
public:
    RecordLayout(const QString& fileName, std::initializer_list<LayoutField> fields);

    const QString& fileName() const { return fileName_; }
    const QList<LayoutField>& fields() const { return fields_; }
    int length() const { return length_; }

    // The problems of one record, Windows-1252 bytes without its line end. A record
    // of another length is one problem: its fields cannot be told apart.
    QList<RecordProblem> check(QByteArrayView record) const;

private:
    QString fileName_;
    QList<LayoutField> fields_;
    int length_ = 0;
};
