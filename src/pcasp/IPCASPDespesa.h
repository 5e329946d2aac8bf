#pragma once

#include <QString>

// Accounts and filters an expense nature posts to. Filters are SQL conditions on the
// account column BALCO.
class IPCASPDespesa {
public:
    virtual ~IPCASPDespesa() = default;

    virtual QString ContaDebito() const = 0;
    virtual QString FiltroDebito() const = 0;
    virtual QString ContaCredito() const = 0;
    virtual QString FiltroCredito() const = 0;
    virtual void setContaDebito(const QString& valor) = 0;
    virtual void setContaCredito(const QString& valor) = 0;
    virtual void setFiltroDebito(const QString& valor) = 0;
    virtual void setFiltroCredito(const QString& valor) = 0;
};
