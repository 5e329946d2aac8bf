#pragma once

#include "AnexoTCE.h"

// Annex II, "RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO": the commitments still payable at the
// end of the period (CALCULA_APAGAR), with their five amounts.
class TFAnexoRestos : public AnexoTCE {
public:
    using AnexoTCE::AnexoTCE;
    static const QString kTitulo;

    AnexoImpressao Imprime() override;
};
