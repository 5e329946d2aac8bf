#pragma once

#include "RecordLayout.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// Tells why a record does not fit its layout, and whose fault that is. A value read
// from the database (or typed in a registry of this program) that the field cannot
// hold — a letter among digits, a byte with no Windows-1252 character, a code wider
// than its field — is data: the accountant corrects it and exports again. A record
// broken where the program writes a constant of its own is a fault of the program.
class RecordFit {
public:
    enum class Outcome { Fits, DataMisfit, ProgramFault };

    // `fieldStarts` are the offsets where each value of the record began, as the
    // record writer kept them; they trace a record of the wrong length to its value.
    RecordFit(const RecordLayout& layout, QByteArrayView record, const QList<qsizetype>& fieldStarts);

    Outcome outcome() const { return outcome_; }
    // The field at fault (null when the record cannot be traced to one).
    const LayoutField* field() const { return field_; }
    // A unit code of more than six digits in the first field: the log has its own
    // row for it.
    bool unidadeLonga() const { return unidadeLonga_; }
    // The value found, as the log shows it (characters that cannot be shown as '?').
    const QString& valor() const { return valor_; }
    // ERRO of the log row: the field, the value and what is wrong with it.
    const QString& erro() const { return erro_; }
    // The problem as the layout check words it, for the fault message.
    const RecordProblem& problem() const { return problem_; }

private:
    void traceLength(QByteArrayView record, const QList<qsizetype>& fieldStarts);
    void dataMisfit(const LayoutField& field, QByteArrayView bytes, const QString& why);

    const RecordLayout& layout_;
    Outcome outcome_ = Outcome::Fits;
    const LayoutField* field_ = nullptr;
    bool unidadeLonga_ = false;
    QString valor_;
    QString erro_;
    RecordProblem problem_;
};
