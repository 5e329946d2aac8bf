#pragma once

#include <QString>

// An expense-nature code (CATEC) split into its parts: 3.3.90.39.01 is category 3,
// group 3, modality 90, element 39, breakdown 01. Everything from the sixth part on
// is the sub-breakdown, joined without separators.
class TCatec {
public:
    // PCASPError when the code is empty: there is no category to take.
    explicit TCatec(const QString& valor);

    QString categoria;
    QString grupo;
    QString modalidade;
    QString elemento;
    QString desdobro;
    QString subdesdobro;

    // The dotted code, breakdown and sub-breakdown only when present.
    QString toString() const;

    // The form the state's expense table is keyed on: the parts without separators,
    // then the sub-breakdown or, when there is none, the state's filler
    // (3.3.90.39.01 under PB gives 3390390100). PCASPError for a code that is not a state.
    QString toStringUF(const QString& uf) const;
};
