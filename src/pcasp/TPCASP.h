#pragma once

#include "IPCASP.h"
#include "IPCASPDataAccess.h"

#include <memory>

class TabelaContaCorrente;

// The PCASP service. Everything but UtilizaPcasp is fixed at creation: whether
// PCASP is active in CADCLI, and which state's revenue table, expense table and chart
// of accounts apply ("SP" holds the standard ones).
class TPCASP : public IPCASP {
public:
    // Reads CADCLI.pcasp and the state's ESTADOS_PCASP row. PCASPError when the
    // state is RR, PI, PB or PE and the year is not a number; database errors pass
    // through.
    TPCASP(const QString& estado, const QString& exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess);

    std::shared_ptr<IPCASPDespesa> ConsultaDespesa(const QString& catec) override;
    std::shared_ptr<IPCASPReceita> ConsultaReceita(const QString& codre) override;
    bool UtilizaPcasp() override;
    bool UtilizaPcaspEstadual() override;
    bool UtilizaPlanoPadrao() override { return FUtilizaPlanoPadrao; }
    QString UFReceita() override { return F_UF_RECEITA; }
    QString UFDespesa() override { return F_UF_DESPESA; }
    QString UFPlano() override { return F_UF_PLANO; }
    int ParametroEstado() override;
    int TamanhoSubdesdobro(const QString& uf) override;
    QString ContaPareada(const QString& conta) override;
    QVariant ContaCorrente(int tipo, const QString& modo) override;
    QVariant DadosArquivoAuxiliar(const QString& nomeArquivo) override;

private:
    void padroesDoEstado();
    int exercicioComoNumero() const;

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    QString FEstado;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
    const TabelaContaCorrente* FContaCorrente = nullptr;
};
