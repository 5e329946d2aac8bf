#pragma once

#include "AnexoTCE.h"

// Annex III, "RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR": the payables of annex II (and the
// extra-budget ones of accounts 3211...) by supplier.
class TFAnexoRestosFornecedor : public AnexoTCE {
public:
    using AnexoTCE::AnexoTCE;
    static const QString kTitulo;

    AnexoImpressao Imprime() override;
};
