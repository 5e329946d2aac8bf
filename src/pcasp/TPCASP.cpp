#include "TPCASP.h"

#include "PCASPError.h"
#include "TCatec.h"
#include "TCodre.h"
#include "TPCASPDespesaResult.h"
#include "TPCASPReceitaResult.h"
#include "TPCASPUF.h"
#include "TabelaContaCorrente.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kPadrao = u"SP"_s;
// The filters of the reference tables name the account column by this marker.
const QString kMarcadorConta = u"/*CONTA*/"_s;
const QString kColunaConta = u"BALCO"_s;

// A column of the first row as text, empty when there is no row or it is NULL.
QString primeiraLinha(const db::DataSet& ds, const QString& coluna)
{
    return ds.rowCount() > 0 ? ds.value(0, coluna).toString() : QString();
}

// Flags and codes may come from CHAR columns, blank padded.
QString primeiraLinhaAparada(const db::DataSet& ds, const QString& coluna)
{
    return primeiraLinha(ds, coluna).trimmed();
}

QString filtroNaConta(QString filtro)
{
    return filtro.replace(kMarcadorConta, kColunaConta);
}

bool umDe(const QString& estado, std::initializer_list<QString> estados)
{
    return std::find(estados.begin(), estados.end(), estado) != estados.end();
}

} // namespace

TPCASP::TPCASP(const QString& estado, const QString& exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess)
    : FDataAccess(std::move(dataAccess)), FExercicio(exercicio), FEstado(estado)
{
    const db::DataSet cliente = FDataAccess->ConsultaVORA(u"select pcasp from cadcli"_s);
    FPCASPAtivo = cliente.rowCount() > 0 && cliente.value(0, 0).toString().trimmed() == u"S"_s;
    padroesDoEstado();
    FContaCorrente = &TabelaContaCorrente::doPlano(F_UF_PLANO, FExercicio);
}

// Before 2014 RR, PI and PB (and PE for the chart) followed the standard tables
// whatever ESTADOS_PCASP says; from then on, and for every other state, each table
// follows its flag. A state without a row uses its own tables.
void TPCASP::padroesDoEstado()
{
    const db::DataSet estados = FDataAccess->ConsultaPCASP(
        u"select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = ?"_s,
        {FEstado});
    const bool receitaPadrao = primeiraLinhaAparada(estados, u"UTILIZA_RECEITA_PADRAO"_s) == u"S"_s;
    const bool despesaPadrao = primeiraLinhaAparada(estados, u"UTILIZA_DESPESA_PADRAO"_s) == u"S"_s;
    const bool planoPadrao = primeiraLinhaAparada(estados, u"UTILIZA_PLANO_PADRAO"_s) == u"S"_s;

    const bool tabelasAntigas = umDe(FEstado, {u"RR"_s, u"PI"_s, u"PB"_s});
    const bool planoAntigo = tabelasAntigas || FEstado == u"PE"_s;
    const bool antesDe2014 = planoAntigo && exercicioComoNumero() < 2014;

    F_UF_RECEITA = (tabelasAntigas && antesDe2014) || receitaPadrao ? kPadrao : FEstado;
    F_UF_DESPESA = (tabelasAntigas && antesDe2014) || despesaPadrao ? kPadrao : FEstado;
    FUtilizaPlanoPadrao = antesDe2014 || planoPadrao;
    F_UF_PLANO = FUtilizaPlanoPadrao ? kPadrao : FEstado;
}

int TPCASP::exercicioComoNumero() const
{
    bool ok = false;
    const int ano = FExercicio.toInt(&ok);
    if (!ok)
        throw PCASPError(u"Exercício inválido para o PCASP: \"%1\""_s.arg(FExercicio));
    return ano;
}

std::shared_ptr<IPCASPDespesa> TPCASP::ConsultaDespesa(const QString& catec)
{
    const QString chave = TCatec(catec).toStringUF(FEstado);
    const db::DataSet ds = FDataAccess->ConsultaPCASP(
        u"select * from TABCATEC where CATEC = ? and uf = ? and ano = ? "_s, {chave, F_UF_DESPESA, FExercicio});
    auto resultado = std::make_shared<TPCASPDespesaResult>();
    resultado->setFiltroDebito(filtroNaConta(primeiraLinha(ds, u"EMPENHO_DEBITO"_s)));
    resultado->setFiltroCredito(filtroNaConta(primeiraLinha(ds, u"EMPENHO_CREDITO"_s)));
    resultado->setContaDebito(primeiraLinhaAparada(ds, u"CONTA_VARIACAO"_s));
    resultado->setContaCredito(primeiraLinhaAparada(ds, u"CONTA_COMPETEN"_s));
    return resultado;
}

std::shared_ptr<IPCASPReceita> TPCASP::ConsultaReceita(const QString& codre)
{
    const QString chave = TCodre(codre).toStringUF(FEstado);
    const db::DataSet ds = FDataAccess->ConsultaPCASP(
        u"select * from tabreceita where codre = ? and uf = ? and ano = ? "_s, {chave, F_UF_RECEITA, FExercicio});
    auto resultado = std::make_shared<TPCASPReceitaResult>();
    resultado->setFILTRO_BALCO_PATRIM_V(filtroNaConta(primeiraLinha(ds, u"FILTRO_VARIACAO"_s)));
    resultado->setFILTRO_BALCO_PATRIM_C(filtroNaConta(primeiraLinha(ds, u"FILTRO_COMPETEN"_s)));
    resultado->setCONTA_BALCO_PATRIM_V(primeiraLinhaAparada(ds, u"CONTA_VARIACAO"_s));
    resultado->setCONTA_BALCO_PATRIM_C(primeiraLinhaAparada(ds, u"CONTA_COMPETEN"_s));
    return resultado;
}

// PCASP is in force from the state's first year on; a state without a first year
// has it always. The year and the first year compare as text, both four digits.
bool TPCASP::UtilizaPcasp()
{
    if (FCunsultaUtilizaPcasp) {
        if (FExercicio == u"2014"_s && FEstado == u"PA"_s && FPCASPAtivo) {
            FUtilizaPcasp = true;
        } else {
            const db::DataSet ds = FDataAccess->ConsultaPCASP(
                u"select exerc_inicial from ESTADOS_PCASP where uf = ?"_s, {FEstado});
            const QString inicial = ds.rowCount() > 0 ? ds.value(0, 0).toString().trimmed() : QString();
            FUtilizaPcasp = QString::compare(inicial, FExercicio) <= 0;
        }
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::UtilizaPcaspEstadual()
{
    return UtilizaPcasp()
           && umDe(FEstado, {u"PR"_s, u"TO"_s, u"RO"_s, u"MT"_s, u"AL"_s, u"RS"_s, u"PA"_s});
}

int TPCASP::ParametroEstado()
{
    if (umDe(FEstado, {u"RO"_s, u"RS"_s}))
        return 10;
    if (FEstado == u"PR"_s)
        return 9;
    if (umDe(FEstado, {u"TO"_s, u"AL"_s}))
        return 11;
    if (umDe(FEstado, {u"MT"_s, u"PA"_s, u"AC"_s}))
        return 8;
    return 7;
}

int TPCASP::TamanhoSubdesdobro(const QString& uf)
{
    return int(SubdesdobroPadraoUF(IndiceUFValido(uf)).size());
}

// The GRUPO rows of event 8.13-22 pair each credit liability with the row that
// follows it; a debit row has no pair, and the last row pairs with itself.
QString TPCASP::ContaPareada(const QString& conta)
{
    const db::DataSet ds = FDataAccess->ConsultaPCASP(
        u"select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO=? AND UF = ? ORDER BY GRUPO"_s,
        {QString::number(exercicioComoNumero() - 1), F_UF_PLANO});
    const auto contaDa = [&ds](int linha) { return ds.value(linha, u"CONTA"_s).toString().trimmed(); };
    for (int i = 0; i < ds.rowCount(); ++i) {
        if (contaDa(i) != conta)
            continue;
        if (ds.value(i, u"D_C"_s).toString().trimmed() == u"D"_s)
            return {};
        return contaDa(i + 1 < ds.rowCount() ? i + 1 : i);
    }
    return {};
}

QVariant TPCASP::ContaCorrente(int tipo, const QString& modo)
{
    return FContaCorrente->entrada(tipo, modo);
}

QVariant TPCASP::DadosArquivoAuxiliar(const QString& nomeArquivo)
{
    const db::DataSet ds = FDataAccess->ConsultaPCASP(u"select codigo,dados from arq_aux where nomearq = ?"_s,
                                                       {nomeArquivo.toUpper()});
    return ds.rowCount() > 0 ? ds.value(0, u"dados"_s) : QVariant();
}
