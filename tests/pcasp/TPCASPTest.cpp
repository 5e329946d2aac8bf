/*
 * Tests TPCASP and TPCASPDataVORA against the shared fixture databases. They cover state defaults
 * for each year, how often the PCASP settings statement runs, expense, revenue and paired-account
 * lookups, parameter passing and the error messages. Each test builds its services through criar,
 * which gives every service a recording access of its own. The statements in chamadas therefore
 * belong to that service alone, and tests read them to check how many statements ran and which
 * parameters went with them.
 */
#include "PcaspBases.h"
#include "RecordingDataAccess.h"

#include "core/db/DbError.h"
#include "pcasp/PCASPError.h"
#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the recording access next to the service, so a test can inspect what the service asked the
// databases.
struct Servico {
    std::shared_ptr<RecordingDataAccess> acesso;
    std::shared_ptr<IPCASP> pcasp;
};

// Creating a TPCASP can already query or throw: for PB, PE, RR and PI an unreadable year fails
// here, as ClearErrorsForWhatCannotBeAnswered expects.
Servico criar(const QString& estado, const QString& exercicio)
{
    auto acesso = PcaspBases::instance().acesso();
    return {acesso, std::make_shared<TPCASP>(estado, exercicio, acesso)};
}

// Returns the PCASPError text, or a fixed marker when nothing was thrown, so a contains() check on
// the expected fragment then fails; any other exception type propagates to the test.
QString mensagemDeErro(const std::function<void()>& chamada)
{
    try {
        chamada();
    } catch (const PCASPError& e) {
        return e.message();
    }
    return u"(nenhum erro)"_s;
}

TEST(TPCASP, StateDefaultsFollowTheYearRuleThenTheFlags)
{
    const struct {
        QString estado;
        QString exercicio;
        QString receita, despesa, plano;
        bool planoPadrao;
        bool utilizaPcasp;
    } casos[] = {
        // PB before 2014: the standard tables whatever its flags (S, S, N) say.
        {u"PB"_s, u"2013"_s, u"SP"_s, u"SP"_s, u"SP"_s, true, false},
        {u"PB"_s, u"2016"_s, u"SP"_s, u"SP"_s, u"PB"_s, false, true},
        // PE (flags N, S, N): only the chart follows the year rule.
        {u"PE"_s, u"2013"_s, u"PE"_s, u"SP"_s, u"SP"_s, true, false},
        {u"PE"_s, u"2016"_s, u"PE"_s, u"SP"_s, u"PE"_s, false, true},
        // No ESTADOS_PCASP row: the state's own tables, PCASP always in force...
        {u"SC"_s, u"2016"_s, u"SC"_s, u"SC"_s, u"SC"_s, false, true},
        // ...except under the year rule.
        {u"RR"_s, u"2013"_s, u"SP"_s, u"SP"_s, u"SP"_s, true, true},
        {u"SP"_s, u"2016"_s, u"SP"_s, u"SP"_s, u"SP"_s, true, true},
        {u"RS"_s, u"2014"_s, u"RS"_s, u"RS"_s, u"RS"_s, false, false},
    };
    // A fresh service per case keeps answers cached by one state and year out of the next case.
    for (const auto& c : casos) {
        SCOPED_TRACE((c.estado + u' ' + c.exercicio).toStdString());
        const Servico s = criar(c.estado, c.exercicio);
        EXPECT_EQ(s.pcasp->UFReceita(), c.receita);
        EXPECT_EQ(s.pcasp->UFDespesa(), c.despesa);
        EXPECT_EQ(s.pcasp->UFPlano(), c.plano);
        EXPECT_EQ(s.pcasp->UtilizaPlanoPadrao(), c.planoPadrao);
        EXPECT_EQ(s.pcasp->UtilizaPcasp(), c.utilizaPcasp);
    }
}

// The second UtilizaPcasp and the UtilizaPcaspEstadual call add no statement mentioning
// exerc_inicial, so the count stays at one.
TEST(TPCASP, UtilizaPcaspRunsItsStatementOnce)
{
    const Servico s = criar(u"PB"_s, u"2016"_s);
    EXPECT_TRUE(s.pcasp->UtilizaPcasp());
    EXPECT_TRUE(s.pcasp->UtilizaPcasp());
    EXPECT_FALSE(s.pcasp->UtilizaPcaspEstadual());
    EXPECT_EQ(s.acesso->contar(u"exerc_inicial"_s), 1);
}

TEST(TPCASP, PA2014AnswersFromTheActiveFlagOfCadcli)
{
    TestDatabase& vora = PcaspBases::instance().vora;
    const struct {
        QString pcaspAtivo;
        bool utilizaPcasp;
        int consultas;
    } casos[] = {
        {u"S"_s, true, 0},
        {u"N"_s, false, 1},   // PA starts in 2015
    };
    // The service is created after the UPDATE, so it reads the new flag. With S it answers without
    // the exerc_inicial query; with N it falls back to that query once.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pcaspAtivo.toStdString());
        vora.executeScript(u"UPDATE CADCLI SET PCASP = '%1'"_s.arg(c.pcaspAtivo));
        const Servico s = criar(u"PA"_s, u"2014"_s);
        EXPECT_EQ(s.pcasp->UtilizaPcasp(), c.utilizaPcasp);
        EXPECT_EQ(s.pcasp->UtilizaPcaspEstadual(), c.utilizaPcasp);
        EXPECT_EQ(s.acesso->contar(u"exerc_inicial"_s), c.consultas);
    }
    // The settings row is shared by the whole run, so it goes back to S before the test ends.
    vora.executeScript(u"UPDATE CADCLI SET PCASP = 'S'"_s);
}

// ParametroEstado does not depend on the year: RS gives 10 in both 2014 and 2016, while
// UtilizaPcaspEstadual changes between those years.
TEST(TPCASP, StateOwnPcaspAndParameter)
{
    const struct {
        QString estado;
        QString exercicio;
        bool estadual;
        int parametro;
    } casos[] = {
        {u"RS"_s, u"2016"_s, true, 10},  {u"RS"_s, u"2014"_s, false, 10}, {u"RO"_s, u"2016"_s, true, 10},
        {u"PR"_s, u"2016"_s, true, 9},   {u"TO"_s, u"2016"_s, true, 11},  {u"AL"_s, u"2016"_s, true, 11},
        {u"MT"_s, u"2016"_s, true, 8},   {u"PA"_s, u"2016"_s, true, 8},   {u"AC"_s, u"2016"_s, false, 8},
        {u"PB"_s, u"2016"_s, false, 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.estado + u' ' + c.exercicio).toStdString());
        const Servico s = criar(c.estado, c.exercicio);
        EXPECT_EQ(s.pcasp->UtilizaPcaspEstadual(), c.estadual);
        EXPECT_EQ(s.pcasp->ParametroEstado(), c.parametro);
    }
}

TEST(TPCASP, ConsultaDespesaLooksUpTheStateFormInTheExpenseTable)
{
    const struct {
        QString estado;
        QString catec;
        QString chave;
        QString contaDebito, contaCredito, filtroDebito, filtroCredito;
    } casos[] = {
        {u"PB"_s, u"3.3.90.39.05"_s, u"3390390500"_s, u"332390100"_s, u"213110100"_s,
         u"BALCO LIKE '62211%'"_s, u"BALCO LIKE '62213%'"_s},
        {u"PB"_s, u"3.3.90.39"_s, u"33903900"_s, u"332390000"_s, u"213110000"_s,
         u"BALCO LIKE '6221%'"_s, u"BALCO LIKE '6223%'"_s},
        {u"PB"_s, u"3.3.90.39.05.02.03"_s, u"339039050203"_s, u"332390203"_s, u"213110203"_s,
         u"BALCO LIKE '6221%' AND BALCO <> '622110000'"_s, u"BALCO LIKE '6223%'"_s},
        {u"PB"_s, u"3.3.90.99.99"_s, u"3390999900"_s, {}, {}, {}, {}},
    };
    // PB in 2016 sends its expense lookups with UF SP, the third value in each expected parameter
    // list.
    const Servico s = criar(u"PB"_s, u"2016"_s);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.catec.toStdString());
        // Clearing first leaves only this lookup's statements, so the size check shows that each
        // code costs exactly one query.
        s.acesso->chamadas.clear();
        const auto despesa = s.pcasp->ConsultaDespesa(c.catec);
        EXPECT_EQ(despesa->ContaDebito(), c.contaDebito);
        EXPECT_EQ(despesa->ContaCredito(), c.contaCredito);
        EXPECT_EQ(despesa->FiltroDebito(), c.filtroDebito);
        EXPECT_EQ(despesa->FiltroCredito(), c.filtroCredito);
        ASSERT_EQ(s.acesso->chamadas.size(), 1);
        EXPECT_EQ(s.acesso->chamadas[0].parametros, (QVariantList{c.chave, u"SP"_s, u"2016"_s}));
        EXPECT_FALSE(s.acesso->chamadas[0].sql.contains(c.chave));
    }
}

TEST(TPCASP, ConsultaReceitaCutsTheCodeToTheStatesDigits)
{
    const struct {
        QString estado;
        QString codre;
        QString chave;
        QString uf;
        QString contaV, contaC, filtroV, filtroC;
    } casos[] = {
        {u"PB"_s, u"1.1.1.2.02.00.01"_s, u"11120200"_s, u"SP"_s, u"411210100"_s, u"112110100"_s,
         u"BALCO LIKE '4112%'"_s, u"BALCO LIKE '1121%'"_s},
        {u"PB"_s, u"1112.0200"_s, u"11120200"_s, u"SP"_s, u"411210100"_s, u"112110100"_s,
         u"BALCO LIKE '4112%'"_s, u"BALCO LIKE '1121%'"_s},
        {u"RS"_s, u"1.1.1.2.02.00.11"_s, u"1112020011"_s, u"RS"_s, u"411210111"_s, u"112110111"_s,
         u"BALCO LIKE '4112%'"_s, u"BALCO LIKE '1121%'"_s},
        {u"RS"_s, u"1.1.1.2.02.00.11.22.33.44"_s, u"11120200112233"_s, u"RS"_s, {}, {}, {}, {}},
        {u"PB"_s, u"9.9.9.9"_s, u"9999"_s, u"SP"_s, {}, {}, {}, {}},
    };
    // For PB the digits are cut to the first eight, so 1.1.1.2.02.00.01 and 1112.0200 both travel
    // as 11120200. RS keeps every digit, even fourteen of them. PB sends UF SP and RS sends its
    // own UF.
    for (const auto& c : casos) {
        SCOPED_TRACE((c.estado + u' ' + c.codre).toStdString());
        const Servico s = criar(c.estado, u"2016"_s);
        s.acesso->chamadas.clear();
        const auto receita = s.pcasp->ConsultaReceita(c.codre);
        EXPECT_EQ(receita->CONTA_BALCO_PATRIM_V(), c.contaV);
        EXPECT_EQ(receita->CONTA_BALCO_PATRIM_C(), c.contaC);
        EXPECT_EQ(receita->FILTRO_BALCO_PATRIM_V(), c.filtroV);
        EXPECT_EQ(receita->FILTRO_BALCO_PATRIM_C(), c.filtroC);
        ASSERT_EQ(s.acesso->chamadas.size(), 1);
        EXPECT_EQ(s.acesso->chamadas[0].parametros, (QVariantList{c.chave, c.uf, u"2016"_s}));
    }
}

TEST(TPCASP, ContaPareadaTakesTheNextRowOfThePreviousYear)
{
    const struct {
        QString conta;
        QString pareada;
    } casos[] = {
        {u"211110100"_s, u"211110199"_s},   // credit row: the row that follows
        {u"211110199"_s, u""_s},            // debit row
        {u"213110100"_s, u"218810100"_s},   // the 1... row of group 4 is not a liability
        {u"218810100"_s, u"218810100"_s},   // last row: itself
        {u"299999999"_s, u""_s},            // not in the event
        {u"219990001"_s, u""_s},            // a row of the service's own year
    };
    // The service year is 2020, so the paired rows are read from 2019; the last statement's
    // parameters show that year with PB.
    const Servico s = criar(u"PB"_s, u"2020"_s);
    for (const auto& c : casos)
        EXPECT_EQ(s.pcasp->ContaPareada(c.conta), c.pareada) << c.conta.toStdString();
    EXPECT_EQ(s.acesso->chamadas.last().parametros, (QVariantList{u"2019"_s, u"PB"_s}));
}

// The lower-case name finds the entry stored under the upper-case name. A name with no entry gives
// a null QVariant rather than an empty string.
TEST(TPCASP, DadosArquivoAuxiliarByUpperCaseName)
{
    const Servico s = criar(u"PB"_s, u"2016"_s);
    EXPECT_EQ(s.pcasp->DadosArquivoAuxiliar(u"leiame.txt"_s).toString(),
              u"Tabelas de referencia do PCASP para PB e SP."_s);
    EXPECT_TRUE(s.pcasp->DadosArquivoAuxiliar(u"NAOEXISTE.TXT"_s).isNull());
}

// Every value reaches the database as a parameter: an apostrophe is just a character
// that matches nothing.
TEST(TPCASP, ValuesWithApostrophesAnswerEmpty)
{
    const Servico s = criar(u"PB"_s, u"2016"_s);
    EXPECT_TRUE(s.pcasp->ConsultaDespesa(u"3.3.90.39.0'1"_s)->ContaDebito().isEmpty());
    EXPECT_TRUE(s.pcasp->ConsultaReceita(u"1.1.1'2"_s)->CONTA_BALCO_PATRIM_V().isEmpty());
    EXPECT_TRUE(s.pcasp->ContaPareada(u"21'1"_s).isEmpty());
    EXPECT_TRUE(s.pcasp->DadosArquivoAuxiliar(u"X' OR '1'='1"_s).isNull());
    // A state with no ESTADOS_PCASP row keeps its own code as the chart and has PCASP in force,
    // like SC in the defaults test, even with an apostrophe in it.
    const Servico aspas = criar(u"P'"_s, u"2016"_s);
    EXPECT_EQ(aspas.pcasp->UFPlano(), u"P'"_s);
    EXPECT_TRUE(aspas.pcasp->UtilizaPcasp());
    // The statements of both services are checked together: none may contain the quoted fragments,
    // so these values reached the database only as parameters.
    for (const auto& c : s.acesso->chamadas + aspas.acesso->chamadas)
        EXPECT_FALSE(c.sql.contains(u"'1"_s) || c.sql.contains(u"P'"_s)) << c.sql.toStdString();
}

TEST(TPCASP, ClearErrorsForWhatCannotBeAnswered)
{
    // XX has no row anywhere, so its lookups fail. The messages quote the unknown UF, or the
    // argument of TamanhoSubdesdobro, between double quotes.
    const Servico xx = criar(u"XX"_s, u"2016"_s);
    const struct {
        const char* caso;
        std::function<void()> chamada;
        QString trecho;
    } casos[] = {
        {"despesa de UF desconhecida", [&] { xx.pcasp->ConsultaDespesa(u"3.3.90.39"_s); }, u"\"XX\""_s},
        {"receita de UF desconhecida", [&] { xx.pcasp->ConsultaReceita(u"1.1.1.2"_s); }, u"\"XX\""_s},
        {"subdesdobro de UF desconhecida", [&] { xx.pcasp->TamanhoSubdesdobro(u"QQ"_s); }, u"\"QQ\""_s},
        {"despesa vazia", [&] { xx.pcasp->ConsultaDespesa(u""_s); }, u"vazia"_s},
        {"ano inválido em PB", [] { criar(u"PB"_s, u"20a6"_s); }, u"\"20a6\""_s},
        {"ano inválido em PE", [] { criar(u"PE"_s, u""_s); }, u"\"\""_s},
        {"ano inválido em RR", [] { criar(u"RR"_s, u"dois mil"_s); }, u"\"dois mil\""_s},
        {"ano inválido em PI", [] { criar(u"PI"_s, u"2016a"_s); }, u"\"2016a\""_s},
    };
    // The lambdas capture xx by reference. That is valid because xx outlives the loop.
    for (const auto& c : casos)
        EXPECT_TRUE(mensagemDeErro(c.chamada).contains(c.trecho)) << c.caso;

    // Only those four states read the year as a number at creation.
    const Servico sc = criar(u"SC"_s, u"20a6"_s);
    EXPECT_EQ(sc.pcasp->UFPlano(), u"SC"_s);
    // TamanhoSubdesdobro accepts a lower-case UF: rs gives 6 and PB gives 2, and only an unknown
    // UF throws.
    EXPECT_EQ(xx.pcasp->TamanhoSubdesdobro(u"rs"_s), 6);
    EXPECT_EQ(xx.pcasp->TamanhoSubdesdobro(u"PB"_s), 2);
}

// Column lookup ignores case (uf finds UF) and also works by index. The PCASP connection is closed
// after every query, even one that throws DbError, while the VORA connection stays open.
TEST(TPCASPDataVORA, HandsOverWholeResultsAndClosesOnlyThePcaspDatabase)
{
    auto acesso = PcaspBases::instance().acesso();
    const db::DataSet estados = acesso->ConsultaPCASP(
        u"select UF, EXERC_INICIAL from ESTADOS_PCASP where UF in (?, ?) order by UF"_s, {u"PB"_s, u"SP"_s});
    ASSERT_EQ(estados.rowCount(), 2);
    EXPECT_EQ(estados.value(0, u"uf"_s).toString(), u"PB"_s);
    EXPECT_EQ(estados.value(1, 0).toString(), u"SP"_s);
    EXPECT_EQ(estados.value(1, u"EXERC_INICIAL"_s).toString(), estados.value(1, 1).toString());
    EXPECT_FALSE(acesso->conexaoPcasp.isOpen());

    EXPECT_THROW(acesso->ConsultaPCASP(u"select * from NAO_EXISTE"_s), db::DbError);
    EXPECT_FALSE(acesso->conexaoPcasp.isOpen());

    const db::DataSet cliente = acesso->ConsultaVORA(u"select EST, MEXER from CADCLI"_s);
    ASSERT_EQ(cliente.rowCount(), 1);
    EXPECT_EQ(cliente.value(0, u"MEXER"_s).toString(), u"2016"_s);
    EXPECT_TRUE(acesso->conexaoVora.isOpen());
}

} // namespace
