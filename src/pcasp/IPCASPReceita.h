#pragma once

#include <QString>

// Accounts and filters a budget revenue posts to, for the variation (V) and the
// accrual (C) entries. Filters are SQL conditions on the account column BALCO.
class IPCASPReceita {
public:
    virtual ~IPCASPReceita() = default;

    virtual QString CONTA_BALCO_PATRIM_V() const = 0;
    virtual QString CONTA_BALCO_PATRIM_C() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_C() const = 0;
    virtual void setCONTA_BALCO_PATRIM_V(const QString& valor) = 0;
    virtual void setCONTA_BALCO_PATRIM_C(const QString& valor) = 0;
    virtual void setFILTRO_BALCO_PATRIM_V(const QString& valor) = 0;
    virtual void setFILTRO_BALCO_PATRIM_C(const QString& valor) = 0;
};
