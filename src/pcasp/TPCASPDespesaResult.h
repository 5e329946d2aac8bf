/*
 * Plain holder that TPCASP::ConsultaDespesa fills through the setters and callers read back
 * through the getters.
 */
#pragma once

#include "IPCASPDespesa.h"

class TPCASPDespesaResult : public IPCASPDespesa {
public:
    QString ContaDebito() const override { return FContaDebito; }
    QString FiltroDebito() const override { return FFiltroDebito; }
    QString ContaCredito() const override { return FContaCredito; }
    QString FiltroCredito() const override { return FFiltroCredito; }
    void setContaDebito(const QString& valor) override { FContaDebito = valor; }
    void setContaCredito(const QString& valor) override { FContaCredito = valor; }
    void setFiltroDebito(const QString& valor) override { FFiltroDebito = valor; }
    void setFiltroCredito(const QString& valor) override { FFiltroCredito = valor; }

private:
    /* All four start empty, so a nature whose table row is missing reads back as empty strings. */
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};
