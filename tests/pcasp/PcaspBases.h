#pragma once

#include "support/TestDatabase.h"

#include <memory>

class RecordingDataAccess;

// The two databases the PCASP tests read, built once for the whole run: the VORA
// fixture with its settings row (PB, 2016, PCASP active) and a few journal lines, and
// the PCASP fixture with the rows of a few more states. Tests that change a row put
// it back.
class PcaspBases {
public:
    static PcaspBases& instance();

    // A data access of its own over both databases.
    std::shared_ptr<RecordingDataAccess> acesso() const;

    TestDatabase vora;
    TestDatabase pcasp;

    // Journal lines of CONDIA_TCE (SEQUENCIA): a complete one whose unit has a SAGRES
    // code; one with gaps (unit without code, no indicator, linkage without SAGRES
    // code, 14-character bank account, no document number, supplier or year of
    // competence); one whose unit code is longer than five digits.
    static constexpr int kLinhaCompleta = 1;
    static constexpr int kLinhaComLacunas = 2;
    static constexpr int kLinhaUnidadeLonga = 3;

private:
    PcaspBases();
};
