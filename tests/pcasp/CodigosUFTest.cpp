/*
 * Tests state-code helpers and two code types. IndiceUF maps a two-letter state code, in any
 * letter case, to its position (AC 0, PB 14, TO 26), or to -1 for anything else.
 * SubdesdobroPadraoUF and TamanhoCodreUF take that position and give a per-state filler and a
 * per-state revenue-code length. TCatec splits a dotted expense code into six parts.
 * TCatec::toStringUF and TCodre::toStringUF write a code without points for a given state, and
 * throw a PCASPError that quotes an unknown state.
 */
#include "pcasp/PCASPError.h"
#include "pcasp/TCatec.h"
#include "pcasp/TCodre.h"
#include "pcasp/TPCASPUF.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Only an exact two-letter state matches: a trailing space, a third letter or an empty string all
// give -1.
TEST(IndiceUF, PositionsOfTheStatesAndNothingForOtherCodes)
{
    const struct {
        QString uf;
        int indice;
    } casos[] = {
        {u"AC"_s, 0}, {u"PB"_s, 14}, {u"pb"_s, 14}, {u"Sp"_s, 25}, {u"TO"_s, 26},
        {u"XX"_s, -1}, {u""_s, -1}, {u"PB "_s, -1}, {u"PBA"_s, -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(IndiceUF(c.uf), c.indice) << c.uf.toStdString();
    // The position equals the TPCASPUF enumerator's value.
    EXPECT_EQ(IndiceUF(u"SP"_s), int(TPCASPUF::ufSP));
}

TEST(IndiceUF, PerStateFillerAndRevenueDigits)
{
    const struct {
        QStringList ufs;
        QString subdesdobro;
        int tamanhoCodre;
    } grupos[] = {
        {{u"AL"_s, u"TO"_s}, u"00000000"_s, 16},
        {{u"MT"_s, u"PA"_s}, u"0000"_s, 10},
        {{u"PR"_s}, u"0000"_s, 12},
        {{u"RO"_s, u"RS"_s}, u"000000"_s, 14},
        {{u"AC"_s, u"AM"_s, u"AP"_s, u"BA"_s, u"CE"_s, u"DF"_s, u"ES"_s, u"GO"_s, u"MA"_s, u"MG"_s,
          u"MS"_s, u"PB"_s, u"PE"_s, u"PI"_s, u"RJ"_s, u"RN"_s, u"RR"_s, u"SC"_s, u"SE"_s, u"SP"_s},
         u"00"_s, 8},
    };
    // Counts every state visited: 2+2+1+2+20 = 27, so the groups cover each state once.
    int estados = 0;
    for (const auto& g : grupos) {
        for (const QString& uf : g.ufs) {
            SCOPED_TRACE(uf.toStdString());
            // For example AL falls in the first group: filler "00000000" and code length 16.
            EXPECT_EQ(SubdesdobroPadraoUF(IndiceUF(uf)), g.subdesdobro);
            EXPECT_EQ(TamanhoCodreUF(IndiceUF(uf)), g.tamanhoCodre);
            ++estados;
        }
    }
    EXPECT_EQ(estados, 27);
}

// The pieces after desdobro are joined into subdesdobro ("02.03" becomes "0203"), and toString
// still prints all four points when later parts are empty, as "3..." shows.
TEST(TCatec, SplitsTheCodeIntoItsParts)
{
    const struct {
        QString valor;
        QStringList partes;   // categoria .. subdesdobro
        QString texto;
    } casos[] = {
        {u"3.3.90.39.01.02.03"_s, {u"3"_s, u"3"_s, u"90"_s, u"39"_s, u"01"_s, u"0203"_s}, u"3.3.90.39.01.0203"_s},
        {u"3.3.90.39.01"_s, {u"3"_s, u"3"_s, u"90"_s, u"39"_s, u"01"_s, u""_s}, u"3.3.90.39.01"_s},
        {u"3.3.90.39"_s, {u"3"_s, u"3"_s, u"90"_s, u"39"_s, u""_s, u""_s}, u"3.3.90.39"_s},
        {u"3"_s, {u"3"_s, u""_s, u""_s, u""_s, u""_s, u""_s}, u"3..."_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        const TCatec catec(c.valor);
        EXPECT_EQ((QStringList{catec.categoria, catec.grupo, catec.modalidade, catec.elemento, catec.desdobro,
                               catec.subdesdobro}),
                  c.partes);
        EXPECT_EQ(catec.toString(), c.texto);
    }
    // An empty code cannot be split and throws.
    EXPECT_THROW(TCatec(u""_s), PCASPError);
}

// PB: "3.3.90.39.01" gives 339039 + 01 + filler 00 = "3390390100"; with subdesdobro 0203 no filler
// is added, giving "339039010203". Lower-case "al" takes AL's eight-zero filler.
TEST(TCatec, StateFormAppendsTheFillerOnlyWithoutSubBreakdown)
{
    const struct {
        QString valor;
        QString uf;
        QString texto;
    } casos[] = {
        {u"3.3.90.39.01"_s, u"PB"_s, u"3390390100"_s},
        {u"3.3.90.39"_s, u"PB"_s, u"33903900"_s},
        {u"3.3.90.39.01.02.03"_s, u"PB"_s, u"339039010203"_s},
        {u"3.3.90.39.01"_s, u"al"_s, u"3390390100000000"_s},
        {u"3.3.90.39.01"_s, u"RS"_s, u"33903901000000"_s},
        {u"3.3.90.39.01.07"_s, u"RS"_s, u"3390390107"_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCatec(c.valor).toStringUF(c.uf), c.texto) << c.valor.toStdString() << ' ' << c.uf.toStdString();
}

// Points are dropped, then the digits are cut to the state's length but never padded: for PB (8),
// 1112020001 becomes "11120200" and "1112.02" stays "111202". The 16-digit code keeps 14 digits
// for RS, 12 for PR, 10 for MT and all 16 for TO.
TEST(TCodre, StateFormDropsPointsAndKeepsTheStatesDigits)
{
    const struct {
        QString valor;
        QString uf;
        QString texto;
    } casos[] = {
        {u"1.1.1.2.02.00.01"_s, u"PB"_s, u"11120200"_s},
        {u"1112.02"_s, u"PB"_s, u"111202"_s},
        {u"1.1.1.2.02.00.11"_s, u"RS"_s, u"1112020011"_s},
        {u"1.1.1.2.02.00.11.22.33.44"_s, u"RS"_s, u"11120200112233"_s},
        {u"1.1.1.2.02.00.11.22.33.44"_s, u"PR"_s, u"111202001122"_s},
        {u"1.1.1.2.02.00.11.22.33.44"_s, u"MT"_s, u"1112020011"_s},
        {u"1.1.1.2.02.00.11.22.33.44"_s, u"TO"_s, u"1112020011223344"_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCodre(c.valor).toStringUF(c.uf), c.texto) << c.valor.toStdString() << ' ' << c.uf.toStdString();
}

TEST(TCodre, TextFormsRefuseACodeThatIsNotAStateAndNameIt)
{
    // Returns the thrown PCASPError's message, or a marker when nothing is thrown, so a missing
    // throw fails the contains() check.
    const auto mensagem = [](const auto& chamada) -> QString {
        try {
            chamada();
        } catch (const PCASPError& e) {
            return e.message();
        }
        return u"(nenhum erro)"_s;
    };
    EXPECT_TRUE(mensagem([] { TCatec(u"3.3.90.39"_s).toStringUF(u"XX"_s); }).contains(u"\"XX\""_s));
    EXPECT_TRUE(mensagem([] { TCodre(u"1.1.1.2"_s).toStringUF(u"ZZ"_s); }).contains(u"\"ZZ\""_s));
    // An empty state is still quoted, as "".
    EXPECT_TRUE(mensagem([] { TCodre(u"1.1.1.2"_s).toStringUF(u""_s); }).contains(u"\"\""_s));
}

} // namespace
