#pragma once

#include "AnexoTCE.h"

// Annex IV, "BENS INCORPORADOS": the assets incorporated in the period and not written off
// in it, movable and immovable, each valued at the sum of its movements up to the end date.
class TFAnexoBens : public AnexoTCE {
public:
    using AnexoTCE::AnexoTCE;
    static const QString kTitulo;

    AnexoImpressao Imprime() override;
};
