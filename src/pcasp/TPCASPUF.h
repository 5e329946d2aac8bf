#pragma once

#include <QString>

// The 27 state codes, in the order that indexes the per-state tables below.
enum class TPCASPUF {
    ufAC, ufAL, ufAM, ufAP, ufBA, ufCE, ufDF, ufES, ufGO, ufMA, ufMG, ufMS, ufMT, ufPA,
    ufPB, ufPE, ufPI, ufPR, ufRJ, ufRN, ufRO, ufRR, ufRS, ufSC, ufSE, ufSP, ufTO
};

// Position of a two-letter state code (0 for "AC" ... 26 for "TO"), letter case
// ignored; -1 for a code that is not a state.
int IndiceUF(const QString& uf);

// Same position, or PCASPError naming the code when it is not a state. For the
// operations that index the per-state tables, where -1 has no answer.
int IndiceUFValido(const QString& uf);

// Filler appended to an expense code that has no sub-breakdown, per state position.
QString SubdesdobroPadraoUF(int indice);

// Number of revenue-code digits the state's tables key on, per state position.
int TamanhoCodreUF(int indice);
