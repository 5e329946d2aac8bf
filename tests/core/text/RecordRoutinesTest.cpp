/*
 * Checks the fixed-width field helpers and text cleaners used to build records, together with
 * rounding, blank and date predicates, month lengths and line counting, by comparing each call
 * with a literal expected value. The table test calls every helper while the vector is being
 * built, before any comparison runs, so a helper that throws fails the whole test rather than a
 * single row. The line-count test rewrites one temporary file per case and counts it with
 * QuantidadeLinhas.
 */
#include "core/text/RecordRoutines.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// One table row: a label streamed into the failure message, the value the helper returned and the
// value it must equal.
struct TextCase {
    const char* what;
    QString result;
    QString expected;
};

TEST(RecordRoutines, FieldRoutinesTable)
{
    // CampoTexto cuts or pads with blanks, while ZerosEsquerda only pads and never cuts.
    // CampoValor counts the sign in the width and puts the zeros after it, so "-12,5" at width 6
    // becomes "-012,5", and Arredonda2(-1234.5, 2) = "-1234,50" at width 16 becomes
    // "-000000001234,50". For FormataNumeroEmpenho with "D", "123/456" loses its slash and is
    // padded to seven: "0123456". With "M", only a six-digit number gains a leading zero.
    const std::vector<TextCase> cases = {
        {"CampoTexto cuts", CampoTexto(4, QStringLiteral("ABCDEF")), QStringLiteral("ABCD")},
        {"CampoTexto pads", CampoTexto(6, QStringLiteral("AB")), QStringLiteral("AB    ")},
        {"CampoTexto empty", CampoTexto(3, QString()), QStringLiteral("   ")},
        {"ZerosEsquerda never cuts", ZerosEsquerda(QStringLiteral("1234567"), 6), QStringLiteral("1234567")},
        {"ZerosEsquerda fills", ZerosEsquerda(QStringLiteral("12"), 5), QStringLiteral("00012")},
        {"CampoNumerico cleans", CampoNumerico(QStringLiteral("1.2.3-4"), 8), QStringLiteral("00001234")},
        {"CampoNumerico empty", CampoNumerico(QString(), 4), QStringLiteral("0000")},
        {"CampoNumerico inner blanks", CampoNumerico(QStringLiteral(" 20 10 "), 6), QStringLiteral("002010")},
        {"CampoValor negative", CampoValor(QStringLiteral("-12,5"), 6), QStringLiteral("-012,5")},
        {"CampoValor thousands", CampoValor(QStringLiteral("1.234,56"), 10), QStringLiteral("0001234,56")},
        {"CampoValor money", CampoTexto(16, CampoValor(Arredonda2(1234.5, 2), 16)), QStringLiteral("0000000001234,50")},
        {"CampoValor negative money", CampoTexto(16, CampoValor(Arredonda2(-1234.5, 2), 16)), QStringLiteral("-000000001234,50")},
        {"LimpaTexto", LimpaTexto(QStringLiteral(u"  d'água / São-Paulo\r")), QStringLiteral("D AGUA   SAOPAULO")},
        {"LimpaTexto keeps line feed inside", LimpaTexto(QStringLiteral("a\nb")), QStringLiteral("A\nB")},
        {"LimpaTexto keeps ordinals", LimpaTexto(QStringLiteral(u"nº 1ª")), QStringLiteral(u"Nº 1ª")},
        {"LimpaTexto quotes and slashes", LimpaTexto(QStringLiteral("a\"b\\c/d")), QStringLiteral("A B C D")},
        {"TiraAcentos", TiraAcentos(QStringLiteral(u"ÁÉÍÓÚçÇñÑýÿÝãõ")), QStringLiteral("AEIOUcCnNyyYao")},
        {"SoNumeros", SoNumeros(QStringLiteral("12.345.678/0001-90")), QStringLiteral("12345678000190")},
        {"SoLetras", SoLetras(QStringLiteral(u"Aç 1b-Z")), QStringLiteral("AbZ")},
        {"TiraQuebraLinha", TiraQuebraLinha(QStringLiteral("a\r\nb\nc")), QStringLiteral("abc")},
        {"TiraPontos", TiraPontos(QStringLiteral("1.2.3")), QStringLiteral("123")},
        {"CampoData", CampoData(QDate(2016, 3, 5)), QStringLiteral("05032016")},
        {"CampoData day zero", CampoData(QDate(1899, 12, 30)), QStringLiteral("30121899")},
        {"Empenho D seven", FormataNumeroEmpenho(QStringLiteral("123/456"), QStringLiteral("D")), QStringLiteral("0123456")},
        {"Empenho D eight", FormataNumeroEmpenho(QStringLiteral("1234/567"), QStringLiteral("D")), QStringLiteral("1234567")},
        {"Empenho M six", FormataNumeroEmpenho(QStringLiteral("123456"), QStringLiteral("M")), QStringLiteral("0123456")},
        {"Empenho M other", FormataNumeroEmpenho(QStringLiteral("12345"), QStringLiteral("M")), QStringLiteral("12345")},
        {"Empenho P", FormataNumeroEmpenho(QStringLiteral("00123"), QStringLiteral("P")), QStringLiteral("00123")},
    };
    // EXPECT rather than ASSERT, so every failing row is reported in one run.
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(RecordRoutines, PredicatesAndCalendar)
{
    EXPECT_TRUE(EmBranco(QString()));
    EXPECT_TRUE(EmBranco(QStringLiteral("   ")));
    // Only an empty string or spaces count as blank; a tab does not.
    EXPECT_FALSE(EmBranco(QStringLiteral("\t")));
    // A null date is not valid, and neither is 30/12/1899, even though CampoData still formats
    // that date as "30121899".
    EXPECT_FALSE(DataValida(QDate(1899, 12, 30)));
    EXPECT_FALSE(DataValida(QDate()));
    EXPECT_TRUE(DataValida(QDate(2016, 2, 29)));
    // Leap years are honoured: February has 29 days in 2016 and 28 in 2015.
    EXPECT_EQ(Retorna_ultimo_dia_mes(2, 2016), 29);
    EXPECT_EQ(Retorna_ultimo_dia_mes(2, 2015), 28);
    EXPECT_EQ(Retorna_ultimo_dia_mes(12, 2016), 31);
}

TEST(RecordRoutines, Arredonda2RoundsHalfAwayFromZero)
{
    // Each case is a value, the number of decimals and the expected text with a comma separator.
    // Halves go away from zero even where the double sits just below the half, so 1.005 gives
    // "1,01" and 2.675 gives "2,68". A negative value that rounds to zero, such as -0.001 or -0.0,
    // prints without a sign.
    const std::vector<std::tuple<double, int, QString>> cases = {
        {1234.5, 2, QStringLiteral("1234,50")},
        {0.125, 2, QStringLiteral("0,13")},
        {-0.125, 2, QStringLiteral("-0,13")},
        {1.005, 2, QStringLiteral("1,01")},
        {2.675, 2, QStringLiteral("2,68")},
        {0.1 + 0.2, 2, QStringLiteral("0,30")},
        {-0.001, 2, QStringLiteral("0,00")},
        {-0.0, 2, QStringLiteral("0,00")},
        {0.0, 2, QStringLiteral("0,00")},
        {999.995, 2, QStringLiteral("1000,00")},
        {123456789012.34, 2, QStringLiteral("123456789012,34")},
        {1e-7, 2, QStringLiteral("0,00")},
        {5.5, 0, QStringLiteral("6")},
        {-5.5, 0, QStringLiteral("-6")},
        {0.5, 0, QStringLiteral("1")},
        {0.05, 1, QStringLiteral("0,1")},
    };
    for (const auto& [value, decimals, expected] : cases)
        EXPECT_EQ(Arredonda2(value, decimals), expected) << value;
}

TEST(RecordRoutines, QuantidadeLinhasCountsUnterminatedLastLine)
{
    QTemporaryDir dir;
    // CRLF, LF or a lone CR each end a line. A trailing terminator adds no line, and an
    // unterminated last line still counts, so "a\r\nb" and "a\r\n\r\n" both give 2, while "" gives
    // 0.
    const std::vector<std::pair<QByteArray, qint64>> cases = {
        {"", 0}, {"a\r\n", 1}, {"a\r\nb", 2}, {"a\nb\n", 2}, {"a\r\n\r\n", 2}, {"a\rb", 2},
    };
    for (const auto& [bytes, lines] : cases) {
        // The same path is used on every pass; Truncate drops the bytes of the previous case.
        QFile file(dir.filePath(QStringLiteral("f.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(QuantidadeLinhas(file.fileName()), lines) << bytes.constData();
    }
    // A file that does not exist throws std::runtime_error instead of giving a count of zero.
    EXPECT_THROW(QuantidadeLinhas(dir.filePath(QStringLiteral("missing.txt"))), std::runtime_error);
}

} // namespace
