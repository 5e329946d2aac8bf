#pragma once

#include "IPCASPDespesa.h"
#include "IPCASPReceita.h"

#include <QString>
#include <QVariant>
#include <memory>

// The PCASP service of the entity's state and fiscal year: which edition of the
// public-sector chart of accounts and which event tables apply, the accounts an
// expense nature or a revenue posts to, and how the current account of an
// accounting entry is composed.
class IPCASP {
public:
    virtual ~IPCASP() = default;

    // Accounts and filters of an expense nature (dotted, such as 3.3.90.39.01); all
    // empty when the expense table has no row for it.
    virtual std::shared_ptr<IPCASPDespesa> ConsultaDespesa(const QString& catec) = 0;
    // Accounts and filters of a revenue code (points allowed); all empty when the
    // revenue table has no row for it.
    virtual std::shared_ptr<IPCASPReceita> ConsultaReceita(const QString& codre) = 0;
    // Whether PCASP is in force in the year; worked out once.
    virtual bool UtilizaPcasp() = 0;
    // Whether the state runs a PCASP of its own (PR, TO, RO, MT, AL, RS, PA).
    virtual bool UtilizaPcaspEstadual() = 0;
    virtual bool UtilizaPlanoPadrao() = 0;
    // State whose revenue table, expense table and chart of accounts apply: the
    // entity's own or "SP", the standard.
    virtual QString UFReceita() = 0;
    virtual QString UFDespesa() = 0;
    virtual QString UFPlano() = 0;
    virtual int ParametroEstado() = 0;
    // Length of the filler of an expense code without sub-breakdown in that state.
    virtual int TamanhoSubdesdobro(const QString& uf) = 0;
    // The liability account paired with a credit account in event 8.13-22 of the
    // previous year; empty when it has none.
    virtual QString ContaPareada(const QString& conta) = 0;
    // SQL fragment composing the current account of a type: mode "G" (one
    // expression), "S" (select list) or "A" (QStringList of key column names).
    // Invalid QVariant when the chart has no such composition.
    virtual QVariant ContaCorrente(int tipo, const QString& modo) = 0;
    // Contents of an auxiliary file kept in the reference database; null when absent.
    virtual QVariant DadosArquivoAuxiliar(const QString& nomeArquivo) = 0;
};
