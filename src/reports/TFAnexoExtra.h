#pragma once

#include "AnexoTCE.h"

// Annex VI, "DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO
// ORÇAMENTO": the extra-budget ledger (RAZAO_EXTRA) of the period summed per entity and
// item: opening balance, receipts, payments and final balance.
class TFAnexoExtra : public AnexoTCE {
public:
    using AnexoTCE::AnexoTCE;
    static const QString kTitulo;

    AnexoImpressao Imprime() override;
};
