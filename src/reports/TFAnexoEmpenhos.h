#pragma once

#include "AnexoTCE.h"

// Annex I, "RELAÇÃO DE EMPENHOS EMITIDOS": the commitments of the months up to the
// reference month by budget unit, project/activity and nature, with their five amounts.
class TFAnexoEmpenhos : public AnexoTCE {
public:
    using AnexoTCE::AnexoTCE;
    static const QString kTitulo;

    AnexoImpressao Imprime() override;
};
