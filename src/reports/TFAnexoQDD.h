#pragma once

#include "AnexoTCE.h"

// Annex V, "QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)": what was committed per
// appropriation and expense nature up to the chosen month, by power, budget unit and
// programme classification, the amount in the column of its project/activity's kind.
class TFAnexoQDD : public AnexoTCE {
public:
    using AnexoTCE::AnexoTCE;
    static const QString kTitulo;

    AnexoImpressao Imprime() override;
};
