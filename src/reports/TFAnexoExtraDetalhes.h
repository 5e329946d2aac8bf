#pragma once

#include "AnexoTCE.h"

// Annex VII, the ledger of annex VI one posting a row, by entity and account.
class TFAnexoExtraDetalhes : public AnexoTCE {
public:
    using AnexoTCE::AnexoTCE;
    static const QString kTitulo;

    AnexoImpressao Imprime() override;
};
