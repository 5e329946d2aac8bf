/*
 * Checks the conta-corrente SQL pieces TPCASP gives for a state and year, over PcaspBases' shared
 * data access. ContaCorrente(tipo, modo) answers "G" with a single expression string, "S" with a
 * select list, "A" with a QStringList of key column names, and an invalid QVariant when nothing
 * applies. The fixture opens a connection with the base's parameters; avalia runs a piece inside a
 * SELECT over the journal joined as kJuncoes, limited to one SEQUENCIA. This way the PB
 * expressions are checked by the values the database computes, while the standard and default
 * charts are compared as text.
 */
#include "PcaspBases.h"
#include "RecordingDataAccess.h"

#include "core/db/Transaction.h"
#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A new TPCASP for each call, for the given state and year, all sharing one data access.
std::shared_ptr<IPCASP> servico(const QString& estado, const QString& exercicio)
{
    return std::make_shared<TPCASP>(estado, exercicio, PcaspBases::instance().acesso());
}

// The tables the fragments refer to, joined as the accounting-entries export joins them.
const QString kJuncoes = uR"(
 FROM CONDIA_TCE
 INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO
 LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO
 LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO
 WHERE CONDIA_TCE.SEQUENCIA = ?)"_s;

class ContaCorrente : public ::testing::Test {
protected:
    // Each test opens its own connection with the VORA parameters of PcaspBases.
    void SetUp() override { conexao_.open(PcaspBases::instance().vora.params()); }

    // Values of the select list on one journal line.
    QVariantList avalia(const QString& listaSelecao, int sequencia)
    {
        // Read-only and never committed; the transaction ends with the call.
        db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
        // The trailing placeholder of kJuncoes is bound to sequencia, so the list may name only
        // CONDIA_TCE, CONPLA_TCE, TABUNIDADE and VINCODIGO.
        db::ResultSet rs = tr.query(u"SELECT "_s + listaSelecao + kJuncoes, {sequencia});
        QVariantList valores;
        // Only the first row is read; an unknown SEQUENCIA gives an empty list, which the
        // non-empty checks below treat as failure.
        if (rs.next()) {
            for (int i = 0; i < rs.columnCount(); ++i)
                valores << rs.value(i).variant();
        }
        return valores;
    }

    db::Connection conexao_;
};

// Evaluates each "G" key of PB 2016 on three prepared journal lines: one fully filled, one with
// gaps and one with a long unit code.
TEST_F(ContaCorrente, PBGroupingKeysAsFirebirdComputesThem)
{
    constexpr int completa = PcaspBases::kLinhaCompleta;
    constexpr int lacunas = PcaspBases::kLinhaComLacunas;
    constexpr int unidadeLonga = PcaspBases::kLinhaUnidadeLonga;
    const struct {
        int tipo;
        int linha;
        QVariant valor;   // null QVariant: the key is NULL
    } casos[] = {
        {0, completa, u"Sem conta corrente"_s},
        {1, completa, u"F"_s},
        {1, lacunas, u"P"_s},                          // the account's indicator
        {2, completa, u"001230002016"_s},
        {2, lacunas, u"XXXXX0002016"_s},               // unit without CODAUDESP
        {3, completa, u"01"_s},
        {3, lacunas, u"00"_s},                         // linkage without SAGRES code
        {4, completa, u"11120200"_s},
        {4, lacunas, u"4123"_s},
        {5, completa, u"0000012345-6F"_s},
        {5, lacunas, u"345678901234P"_s},              // 14 characters: the last 12
        {6, completa, u"00123" "04" "122" "102" "2001" "33903901"_s},   // every point dropped
        {6, lacunas, u"XXXXX" "12" "361" "0003" "1002" "319011"_s},
        {7, completa, u"00012345678901F"_s},
        {7, lacunas, u"00000000000000P"_s},
        {8, unidadeLonga, u"2015" "34567" "0001234" "0000027" "F"_s},   // unit cut to its last 5
        {9, completa, u"00123" "15" "2016"_s},
        {9, lacunas, QVariant()},                      // no NDOC
        {10, completa, u"2016" "1.02" "2001"_s},
        {10, lacunas, QVariant()},                     // no EXERC_COMPET
    };
    const auto pcasp = servico(u"PB"_s, u"2016"_s);
    ASSERT_EQ(pcasp->UFPlano(), u"PB"_s);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << ", linha " << c.linha);
        const QVariant fragmento = pcasp->ContaCorrente(c.tipo, u"G"_s);
        // "G" must come back as one string, not a list.
        ASSERT_EQ(fragmento.typeId(), QMetaType::QString);
        // Parentheses make a concatenated expression a single column, hence exactly one value.
        const QVariantList valores = avalia(u"("_s + fragmento.toString() + u")"_s, c.linha);
        ASSERT_EQ(valores.size(), 1);
        // A null expected value means the database must return NULL, not an empty string.
        if (c.valor.isNull())
            EXPECT_TRUE(valores[0].isNull()) << valores[0].toString().toStdString();
        else
            EXPECT_EQ(valores[0].toString(), c.valor.toString());
    }
}

// The "S" lists and the "A" names of the PB chart are columns the journal has.
TEST_F(ContaCorrente, PBSelectListsAndKeyNamesRunOnTheJournal)
{
    const auto pcasp = servico(u"PB"_s, u"2016"_s);
    // PB defines types 0 to 10.
    for (int tipo = 0; tipo <= 10; ++tipo) {
        SCOPED_TRACE(tipo);
        const QVariant lista = pcasp->ContaCorrente(tipo, u"S"_s);
        const QVariant nomes = pcasp->ContaCorrente(tipo, u"A"_s);
        ASSERT_EQ(nomes.typeId(), QMetaType::QStringList);
        const QStringList colunas = nomes.toStringList();
        // Every key list starts with UG and BALCO.
        EXPECT_EQ(colunas.mid(0, 2), (QStringList{u"UG"_s, u"BALCO"_s}));
        EXPECT_FALSE(avalia(lista.toString(), PcaspBases::kLinhaCompleta).isEmpty());
        QStringList doDiario;
        for (const QString& coluna : colunas)
            doDiario << (coluna == u"ISF"_s ? u"CONPLA_TCE.IDENTIFICADOR_SUP_FINAN"_s : u"CONDIA_TCE."_s + coluna);
        EXPECT_EQ(avalia(doDiario.join(u','), PcaspBases::kLinhaCompleta).size(), colunas.size());
    }
}

// Compares text: PB before 2014 and SP use the standard chart, while states with no chart of their
// own (SC, RS, XX) get one default entry for every type, with the ISF indicator as COALESCE of the
// line's value and the account's.
TEST_F(ContaCorrente, StandardAndDefaultCharts)
{
    const QString indicador = u"COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s;
    const QStringList orcamento = {u"CDCATEC"_s, u"CODLO"_s, u"UO"_s, u"UE"_s, u"CDFUNCAO"_s, u"CDSUBFUNCAO"_s,
                                   u"CDPROGRAMA"_s, u"CDPROJATIV"_s, u"FONGRUPO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s};
    const QStringList chave = {u"UG"_s, u"BALCO"_s};
    const struct {
        QString estado;
        QString exercicio;
        int tipo;
        QString modo;
        QVariant entrada;
    } casos[] = {
        // PB before 2014 and SP itself are under the standard chart.
        {u"PB"_s, u"2013"_s, 0, u"A"_s, QStringList{u"UG"_s, u"BALCO"_s, u"ISF"_s}},
        {u"PB"_s, u"2013"_s, 0, u"S"_s, u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,"_s + indicador + u" AS ISF"_s},
        {u"PB"_s, u"2013"_s, 4, u"S"_s, u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE"_s},
        {u"PB"_s, u"2013"_s, 13, u"A"_s, chave},
        {u"PB"_s, u"2013"_s, 8, u"A"_s, chave + orcamento + QStringList{u"DATA_XML"_s}},
        {u"SP"_s, u"2016"_s, 8, u"A"_s, chave + orcamento + QStringList{u"DATA_XML"_s, u"NUMEROATO"_s, u"TIPOATO"_s}},
        {u"SP"_s, u"2016"_s, 29, u"A"_s,
         chave + QStringList{u"CODLO"_s, u"UO"_s, u"UE"_s, u"DATA_XML"_s, u"ANO_DOC"_s, u"NDOC"_s}},
        {u"SP"_s, u"2016"_s, 35, u"A"_s,
         chave + QStringList{u"FONGRUPO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s, u"ANO_CONTRATO"_s, u"NUMCONTRATO"_s,
                             u"FORN_TIPO"_s, u"FORN_IDENT"_s, u"DATA_XML"_s}},
        // A chart not listed at all: one row serves every type.
        {u"SC"_s, u"2016"_s, 0, u"G"_s, u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||"_s + indicador},
        {u"SC"_s, u"2016"_s, 25, u"G"_s, u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||"_s + indicador},
        {u"SC"_s, u"2016"_s, 25, u"A"_s, QStringList{u"UG"_s, u"BALCO"_s, u"ISF"_s}},
        {u"RS"_s, u"2016"_s, 3, u"G"_s, u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||"_s + indicador},
        {u"XX"_s, u"2016"_s, 99, u"S"_s, u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, "_s + indicador + u" AS ISF "_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.estado + u' ' + c.exercicio + u" tipo "_s + QString::number(c.tipo) + u' ' + c.modo)
                         .toStdString());
        EXPECT_EQ(servico(c.estado, c.exercicio)->ContaCorrente(c.tipo, c.modo), c.entrada);
    }
    // The default "G" run on the full line ends in F, the same indicator PB type 1 gives on that
    // line.
    const QVariant padrao = servico(u"SC"_s, u"2016"_s)->ContaCorrente(7, u"G"_s);
    EXPECT_EQ(avalia(padrao.toString(), PcaspBases::kLinhaCompleta).value(0).toString(), u"1111110100F"_s);
}

// Out-of-range types, modes that differ even in letter case, the standard chart's "G", and charts
// such as PE, RO, AM, MG and PR all answer with an invalid QVariant.
TEST_F(ContaCorrente, EmptyAnswers)
{
    const struct {
        QString estado;
        QString exercicio;
        int tipo;
        QString modo;
    } casos[] = {
        {u"PB"_s, u"2016"_s, 11, u"G"_s},    // PB has types 0 to 10
        {u"PB"_s, u"2016"_s, -1, u"A"_s},
        {u"PB"_s, u"2016"_s, 3, u"g"_s},     // modes compare exactly
        {u"PB"_s, u"2016"_s, 3, u""_s},
        {u"PB"_s, u"2016"_s, 0, u"TCES"_s},
        {u"PB"_s, u"2013"_s, 0, u"G"_s},     // the standard chart has no "G"
        {u"SP"_s, u"2016"_s, 36, u"A"_s},
        {u"SC"_s, u"2016"_s, 0, u"a"_s},
        // Other state charts are not composed here.
        {u"PE"_s, u"2016"_s, 0, u"A"_s},
        {u"RO"_s, u"2016"_s, 1, u"S"_s},
        {u"AM"_s, u"2016"_s, 1, u"G"_s},
        {u"MG"_s, u"2016"_s, 11, u"TCEG"_s},
        {u"PR"_s, u"2016"_s, 0, u"G"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.estado + u' ' + c.exercicio + u" tipo "_s + QString::number(c.tipo) + u' ' + c.modo)
                         .toStdString());
        // No piece is signalled by an invalid QVariant, not by an empty string.
        EXPECT_FALSE(servico(c.estado, c.exercicio)->ContaCorrente(c.tipo, c.modo).isValid());
    }
}

} // namespace
