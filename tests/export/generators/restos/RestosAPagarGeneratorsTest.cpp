// Prior-year payables of March 2016 (items 26 to 29), unit 2010 (entities 1 and 2),
// against the plain schema and the CHAR/TIMESTAMP/DOUBLE one of converted databases.
// Expected records are written out field by field from the layouts.

#include "export/generators/SchemaGeneratorTest.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Units 0298/0299 exist only as the units of the year of origin (CODLO_ANT); the
// sheets of the payables are in unit 0201 of this year.
const char* const kCenario = R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '020', '01', '0201', 'ADMINISTRACAO', 20101);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '020', '98', '0298', 'OBRAS 2015', 20198);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '020', '99', '0299', 'SAUDE 2015', 20199);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '001', '99', '0199', 'CAMARA 2015', 10199);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (20, 1, '0201', 'S', '321101');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (21, 1, '0201', 'S', '321102');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (22, 3, '0101', 'S', '321101');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (10, 1, '0201', 'N', NULL);
INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (501, '12345678000190', 'PAPELARIA CENTRAL LTDA');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'RECURSOS ORDINARIOS', '01');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('002', '001', 'FUNDEB', NULL);
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, VINGRUPO, VINCODIGO) VALUES ('100017', '001', 1, '311201', '001', '001');
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, VINGRUPO, VINCODIGO) VALUES ('100025', '001', 1, '311201', '002', '001');
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, VINGRUPO, VINCODIGO) VALUES ('900001', '000', 1, '311101', '001', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (50, 1, '1113.05.01');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (51, 1, '1112.04.10');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (52, 1, '1210.29.00');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (53, 1, '1999.99.99');
)";

// Commitments of 2015 carried into 2016 (1, 2, 3, 5), a commitment of the year (4),
// and the cancellations of March (11 to 13) with one of April and one of the year's
// own commitment.
const char* const kDespesas = R"(
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT, DOCUM)
  VALUES (1, NULL, 20, '900001', '2015-10-05', 5000, 'RESTOS', NULL, 501, '0299', 'NF 1');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT, DOCUM)
  VALUES (2, NULL, 21, '900002', '2015-11-10', 3000, 'RESTOS', '2015-11-20', 501, '0298', 'NF 2');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT, DOCUM)
  VALUES (3, NULL, 22, '900003', '2015-12-01', 900, 'RESTOS', NULL, 501, '0199', 'NF 3');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT, DOCUM)
  VALUES (4, NULL, 10, '00101', '2016-01-10', 800, 'DO ANO', NULL, 501, NULL, 'NF 4');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT, DOCUM)
  VALUES (5, NULL, 20, '900005', '2015-09-01', 400, 'RESTOS', NULL, 501, '0299', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT)
  VALUES (11, 1, 20, '900011', '2016-03-10', -500, 'Cancelamento - decreto nº 12/2016', NULL, 501, '0299');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT)
  VALUES (12, 2, 21, '900012', '2016-03-12', -250.5, NULL, NULL, 501, '0298');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT)
  VALUES (13, 3, 22, '900013', '2016-03-15', -100, 'Cancelamento', NULL, 501, '0199');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT)
  VALUES (14, 1, 20, '900014', '2016-04-01', -100, 'Abril', NULL, 501, '0299');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, PRODU, DTLIQ, CODIF, CODLO_ANT)
  VALUES (15, 4, 10, '00102', '2016-03-10', -10, 'Do ano', NULL, 501, NULL);
)";

// Payments split by commitment: a bank account, a 3111 account, an account whose
// application has no court code, a reversal, withholdings (DESCONTO), and rows that
// must stay out (the year's own commitment, April, another unit).
struct Rateio {
    // Written zero-filled to 7 as the payment number, e.g. 103 as 0000103.
    int id;
    int pkemp;
    const char* nempg;
    const char* conta;
    // DESCONTO marks a withholding; other values go out as the cheque number, cut or zero-filled
    // to 6.
    const char* cheqn;
    double valor;
    const char* dtlan;
    int empresa;
};
// Each entry becomes one RATEIO_PAGAMENTO row in SetUp, always with NUMSUB 0; empresa is stored as
// given, so payment 107 counts for entity 3.
const Rateio kPagamentos[] = {
    {101, 1, "900001", "100017", "4521", 1000, "2016-03-05", 1},
    {105, 1, "900001", "100017", "DESCONTO", 150, "2016-03-05", 1},
    {102, 1, "900001", "900001", " ", 200, "2016-03-06", 1},
    {103, 2, "900002", "100025", "77", 300.25, "2016-03-07", 1},
    {112, 2, "900002", "100025", "DESCONTO", 40, "2016-03-07", 1},
    {109, 2, "900002", "100025", "DESCONTO", 30, "2016-03-07", 1},
    {104, 1, "900001", "100017", "4521", -1000, "2016-03-08", 1},
    {106, 4, "00101", "100017", "4522", 50, "2016-03-09", 1},
    {107, 3, "900003", "100017", "4523", 60, "2016-03-10", 3},
    {108, 1, "900001", "100017", "4524", 70, "2016-04-02", 1},
    {110, 4, "00101", "100017", "4522", -50, "2016-03-10", 1},
};

// Withholdings: commitment 1 twice in March, first under 1112.04 then under 1113.05;
// commitment 2 once; commitment 5 in March under another code, after a posting of
// February under 1210.29; commitment 3 in another unit; commitment 4 of the year.
const char* const kRetencoes = R"(
INSERT INTO RECEIT (FICHA, PKEMP, VAREC, DTLAN) VALUES (50, 1, 50, '2016-03-20');
INSERT INTO RECEIT (FICHA, PKEMP, VAREC, DTLAN) VALUES (51, 1, 100, '2016-03-05');
INSERT INTO RECEIT (FICHA, PKEMP, VAREC, DTLAN) VALUES (50, 2, 70, '2016-03-07');
INSERT INTO RECEIT (FICHA, PKEMP, VAREC, DTLAN) VALUES (53, 5, 25, '2016-03-09');
INSERT INTO RECEIT (FICHA, PKEMP, VAREC, DTLAN) VALUES (52, 5, 5, '2016-02-15');
INSERT INTO RECEIT (FICHA, PKEMP, VAREC, DTLAN) VALUES (53, 3, 9, '2016-03-10');
INSERT INTO RECEIT (FICHA, PKEMP, VAREC, DTLAN) VALUES (50, 4, 8, '2016-03-10');
)";

// Field widths 6+4+5+7+7+8+16+120+1+6 add up to 180; valor is passed already formatted,
// zero-filled to 16 with a comma before two decimals.
QString cancelamento(const char* head, const char* ano, const char* unidade, const char* numest, const char* nempg,
                     const char* data, const char* valor, const char* historico, const char* liquidado)
{
    return record({{QLatin1String(head), 6}, {QLatin1String(ano), 4}, {QLatin1String(unidade), 5},
                   {QLatin1String(numest), 7}, {QLatin1String(nempg), 7}, {QLatin1String(data), 8},
                   {QLatin1String(valor), 16}, {QString::fromUtf8(historico), 120}, {QLatin1String(liquidado), 1},
                   {QStringLiteral("000000"), 6}});
}

// Field widths add up to 111; the year 2015 and the zero fillers are fixed, so nine fields vary
// between payment records.
QString pagamento(const char* head, const char* unidade, const char* nempg, const char* id, const char* data,
                  const char* valor, const char* conta, const char* cheque, const char* vinculo)
{
    return record({{QLatin1String(head), 6}, {QStringLiteral("2015"), 4}, {QLatin1String(unidade), 5},
                   {QLatin1String(nempg), 7}, {QLatin1String(id), 7}, {QLatin1String(data), 8},
                   {QLatin1String(valor), 16}, {QLatin1String(conta), 12}, {QLatin1String(cheque), 6},
                   {QStringLiteral("00000000000"), 11}, {QStringLiteral("000"), 3}, {QStringLiteral("000000"), 6},
                   {QStringLiteral("000000000000"), 12}, {QLatin1String(vinculo), 2}, {QStringLiteral("000000"), 6}});
}

// Field widths 6+4+5+7+7+16+1+6 add up to 52; pagamento is a payment ID zero-filled to 7, or
// 0000000 when none matches.
QString retencao(const char* head, const char* unidade, const char* nempg, const char* pagamento, const char* valor,
                 const char* tipo)
{
    return record({{QLatin1String(head), 6}, {QStringLiteral("2015"), 4}, {QLatin1String(unidade), 5},
                   {QLatin1String(nempg), 7}, {QLatin1String(pagamento), 7}, {QLatin1String(valor), 16},
                   {QLatin1String(tipo), 1}, {QStringLiteral("000000"), 6}});
}

class RestosAPagar : public SchemaGeneratorTest {
protected:
    // The scenario, commitments and withholdings go in before the payments, whose PKEMP and CONTA
    // point at rows of those scripts.
    void SetUp() override
    {
        for (const char* script : {kCenario, kDespesas, kRetencoes})
            ws.executeScript(QString::fromUtf8(script));
        // Each Rateio is bound field by field; dtlan is parsed from ISO text into a QDate.
        for (const Rateio& r : kPagamentos)
            ws.execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, VALOR, DTLAN, "
                                      "EMPRESA) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                       {r.id, r.pkemp, QLatin1String(r.nempg), QLatin1String(r.conta), QLatin1String(r.cheqn), r.valor,
                        QDate::fromString(QLatin1String(r.dtlan), Qt::ISODate), r.empresa});
    }
};

TEST_P(RestosAPagar, CancelamentoRestosTellsLiquidatedFromNotLiquidated)
{
    // Cancellation 11 of commitment 1: -500 is written unsigned as 0000000000500,00, 2016-03-10 as
    // 10032016, and the unit of origin 0299 as its CODAUDESP 20199. The history is capitalised
    // with hyphen and slash gone. Commitment 1 has no DTLIQ, hence N.
    const QString c11 = cancelamento("002010", "2015", "20199", "0900001", "0900011", "10032016", "0000000000500,00",
                                     "CANCELAMENTO  DECRETO Nº 12 2016", "N");
    // Cancellation 12 has no history, written as NAO INFORMADO; commitment 2 has a DTLIQ, hence S,
    // and -250.5 keeps both decimals.
    const QString c12 = cancelamento("002010", "2015", "20198", "0900002", "0900012", "12032016", "0000000000250,50",
                                     "NAO INFORMADO", "S");
    // Commitment 3 is entity 3's, so this record appears only in the consolidated run.
    const QString c13 = cancelamento("002011", "2015", "10199", "0900003", "0900013", "15032016", "0000000000100,00",
                                     "CANCELAMENTO", "N");

    // Cancellation 14 is dated April and 15 cancels the year's own commitment 4; neither is
    // expected.
    EXPECT_EQ(sorted(run(&ExportRun::CancelamentoRestos, QStringLiteral("CancelamentoRestos.txt"), 180)),
              sorted({c11, c12}));
    EXPECT_EQ(finalState(), FileState::GeradoComSucesso);
    EXPECT_EQ(sorted(run(&ExportRun::CancelamentoRestos, QStringLiteral("CancelamentoRestos.txt"), 180, true)),
              sorted({c11, c12, c13}));
}

TEST_P(RestosAPagar, PagamentosRestosFromBankAndCashAccounts)
{
    // Payments 106 and 110 belong to the year's commitment 4, 108 is dated April, and 107 is
    // entity 3's; the other seven are expected. Account 100017 maps to court code 01, and 100025
    // (FUNDEB, no court code) is written 00. Payment 102, on account 900001 with BALCO 311101,
    // gets zero account and cheque.
    const QStringList expected = {
        pagamento("002010", "20198", "0900002", "0000103", "07032016", "0000000000300,25", "000000100025", "000077", "00"),
        pagamento("002010", "20198", "0900002", "0000112", "07032016", "0000000000040,00", "000000100025", "DESCON", "00"),
        pagamento("002010", "20198", "0900002", "0000109", "07032016", "0000000000030,00", "000000100025", "DESCON", "00"),
        pagamento("002010", "20199", "0900001", "0000101", "05032016", "0000000001000,00", "000000100017", "004521", "01"),
        pagamento("002010", "20199", "0900001", "0000105", "05032016", "0000000000150,00", "000000100017", "DESCON", "01"),
        pagamento("002010", "20199", "0900001", "0000102", "06032016", "0000000000200,00", "000000000000", "000000", "01"),
        pagamento("002010", "20199", "0900001", "0000104", "08032016", "-000000001000,00", "000000100017", "004521", "01"),
    };
    const QStringList lines = run(&ExportRun::PagamentosRestos, QStringLiteral("PagamentosRestos.txt"), 111);
    EXPECT_EQ(sorted(lines), sorted(expected));
    // Ordered by the unit of the year of origin; within a unit in any order.
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_LE(lines[i - 1].mid(10, 5), lines[i].mid(10, 5));

    // Consolidation adds only payment 107, whose unit 10199 sorts before 20198, so it must come
    // first.
    const QStringList consolidated
        = run(&ExportRun::PagamentosRestos, QStringLiteral("PagamentosRestos.txt"), 111, true);
    EXPECT_EQ(consolidated.size(), expected.size() + 1);
    EXPECT_EQ(consolidated.first(),
              pagamento("002011", "10199", "0900003", "0000107", "10032016", "0000000000060,00", "000000100017", "004523",
                        "01"));
}

TEST_P(RestosAPagar, EstornoPagamentoRestosCarriesTheReversedAmount)
{
    // Reversal 104 of -1000 on commitment 1 is written under year 2016 with the amount unsigned,
    // NADA INFORMADO as history and S; the field widths add up to 180. Reversal 110, on the year's
    // commitment 4, yields no record.
    const QString expected = record({{QStringLiteral("002010"), 6}, {QStringLiteral("2016"), 4},
                                     {QStringLiteral("20199"), 5}, {QStringLiteral("0900001"), 7},
                                     {QStringLiteral("0000104"), 7}, {QStringLiteral("08032016"), 8},
                                     {QStringLiteral("NADA INFORMADO"), 120}, {QStringLiteral("S"), 1},
                                     {QStringLiteral("0000000001000,00"), 16}, {QStringLiteral("000000"), 6}});
    EXPECT_EQ(run(&ExportRun::EstornoPagamentoRestos, QStringLiteral("EstornoPagamentoRestos.txt"), 180),
              QStringList{expected});
}

TEST_P(RestosAPagar, RetencaoRestosSumsPerCommitment)
{
    // Commitment 1: the postings of 5 and 20 March add up to 150. The earliest is on sheet 51
    // (1112.04), giving type 2, and its only March DESCONTO payment is 105.
    const QString r1 = retencao("002010", "20199", "0900001", "0000105", "0000000000150,00", "2");
    // Commitment 2: 70 on sheet 50 (1113.05), giving type 1; of its DESCONTO payments 109 and 112,
    // the lower ID is written.
    const QString r2 = retencao("002010", "20198", "0900002", "0000109", "0000000000070,00", "1");
    // Commitment 5: only the March posting of 25 is summed, yet the type comes from the February
    // posting on 1210.29, the earliest. It has no DESCONTO payment, hence 0000000.
    const QString r5 = retencao("002010", "20199", "0900005", "0000000", "0000000000025,00", "4");
    // Commitment 3's code 1999.99.99 matches none of the three prefixes, so its type is 5; it is
    // listed only when consolidated.
    const QString r3 = retencao("002011", "10199", "0900003", "0000000", "0000000000009,00", "5");

    // Commitment 4's posting of 8 is on the year's own commitment and is never listed.
    EXPECT_EQ(sorted(run(&ExportRun::RetencaoRestos, QStringLiteral("RetencaoRestos.txt"), 52)), sorted({r1, r2, r5}));
    EXPECT_EQ(sorted(run(&ExportRun::RetencaoRestos, QStringLiteral("RetencaoRestos.txt"), 52, true)),
              sorted({r1, r2, r5, r3}));
}

// The file reads its two look-ups once; a statement per row with the key bound, as
// the look-ups are defined, must give the same payment and type for every record.
TEST_P(RestosAPagar, RetencaoRestosLookUpsAgreeWithOneStatementPerRow)
{
    // The extra rows probe the look-ups. A 7 March posting of commitment 2 on sheet 52 ties on
    // date with sheet 50 and sorts after it. A January posting on commitment 1 becomes its
    // earliest and changes its type. A February DESCONTO payment on commitment 5 lies outside the
    // month and is not its payment.
    ws.executeScript(QStringLiteral(
        "INSERT INTO RECEIT (FICHA, PKEMP, VAREC, DTLAN) VALUES (52, 2, 1, '2016-03-07');"
        "INSERT INTO RECEIT (FICHA, PKEMP, VAREC, DTLAN) VALUES (53, 1, 2, '2016-01-31');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, CHEQN, VALOR, DTLAN, EMPRESA) "
        "  VALUES (99, 5, 0, '100017', 'DESCONTO', 25, '2016-02-29', 1);"));
    // Consolidated, so commitments 1, 2, 3 and 5 each give one line.
    const QStringList lines = run(&ExportRun::RetencaoRestos, QStringLiteral("RetencaoRestos.txt"), 52, true);
    ASSERT_EQ(lines.size(), 4);
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        // Characters 15 to 21 hold the zero-filled commitment number; dropping its first character
        // gives the stored NEMPG, e.g. 0900001 gives 900001.
        const qint64 pkemp = ws.queryValue(QStringLiteral("SELECT PKEMP FROM DESPES WHERE NEMPG = ?"),
                                           {line.mid(15, 7).mid(1)})
                                 .asInt();
        // The lowest-ID DESCONTO payment of this commitment dated in March, or null when there is
        // none.
        const db::Value id = ws.queryValue(
            QStringLiteral("SELECT FIRST 1 R.ID FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = ? AND (R.DTLAN >= '01.03.2016' "
                           "AND R.DTLAN <= '31.03.2016') AND R.CHEQN = 'DESCONTO' ORDER BY R.ID"),
            {pkemp});
        // The revenue code of the commitment's earliest withholding in any month, ties on date
        // broken by sheet number.
        const QString codre = ws.queryValue(QStringLiteral("SELECT FIRST 1 D.CODRE FROM RECEIT A LEFT JOIN RECDIS D "
                                                           "ON D.FICHA = A.FICHA WHERE A.PKEMP = ? "
                                                           "ORDER BY A.DTLAN, A.FICHA"),
                                            {pkemp})
                                  .asString();
        // Characters 22 to 28 hold the payment number, seven zeros when no payment matched.
        EXPECT_EQ(line.mid(22, 7), id.isNull() ? QStringLiteral("0000000") : id.asString().rightJustified(7, u'0'));
        // Codes starting 1113.05 map to type 1, 1112.04 to 2, 1210.29 to 4, and any other code to
        // 5.
        const QString tipo = codre.startsWith(QLatin1String("1113.05"))   ? QStringLiteral("1")
                             : codre.startsWith(QLatin1String("1112.04")) ? QStringLiteral("2")
                             : codre.startsWith(QLatin1String("1210.29")) ? QStringLiteral("4")
                                                                          : QStringLiteral("5");
        // Character 45 is the type, after the 16-character amount that starts at 29.
        EXPECT_EQ(line.mid(45, 1), tipo);
    }
}

TEST_P(RestosAPagar, MonthWithoutMovementGivesNoInformation)
{
    const struct {
        void (ExportRun::*generator)();
        const char* file;
        int width;
    } files[] = {
        {&ExportRun::CancelamentoRestos, "CancelamentoRestos.txt", 180},
        {&ExportRun::PagamentosRestos, "PagamentosRestos.txt", 111},
        {&ExportRun::EstornoPagamentoRestos, "EstornoPagamentoRestos.txt", 180},
        {&ExportRun::RetencaoRestos, "RetencaoRestos.txt", 52},
    };
    // Cancellations 11 to 15 are the only DESPES rows with PKEMP above 10, so the commitments
    // remain while every movement of March is removed.
    ws.executeScript(QStringLiteral("DELETE FROM RECEIT; DELETE FROM RATEIO_PAGAMENTO; DELETE FROM DESPES WHERE PKEMP > 10;"));
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        // Each file must come out empty and end as NenhumaInformacao with only the bare
        // commitments left.
        EXPECT_TRUE(run(f.generator, QLatin1String(f.file), f.width).isEmpty());
        EXPECT_EQ(finalState(), FileState::NenhumaInformacao);
    }
}

INSTANTIATE_SCHEMA_GENERATOR_TEST(RestosAPagar);

} // namespace
