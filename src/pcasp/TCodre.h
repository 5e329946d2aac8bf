#pragma once

#include <QString>

// A budget-revenue code as the state's revenue table keys it.
class TCodre {
public:
    explicit TCodre(const QString& valor) : codre(valor) {}

    QString codre;

    // The code without its points, cut to the number of digits the state keys on
    // (8 for PB, 14 for RS; a shorter code stays whole). PCASPError for a code that
    // is not a state.
    QString toStringUF(const QString& uf) const;
};
