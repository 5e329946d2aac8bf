// The financial journal (item 33) with the month's renumbering of CONDIA_TCE, and the
// accounting entries (item 34) with the current accounts of the PB chart, for unit 2010
// (entities 1, the city hall, and 2; entity 3 is the chamber of unit 2011), against the
// plain schema and the CHAR/TIMESTAMP/DOUBLE one. Expected records are written out
// field by field from the layouts.

#include "support/ExportWorkspace.h"

#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVORA.h"

#include <QDate>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Seed data shared by every test. It holds three units, a DESDIS sheet tying unit 0401 to entity
// 1, one fund source, one RECDIS sheet and CONPLA_TCE accounts. Each account's ESPECIFIC starts
// with a "(n)" tag, and the cases choose BALCO from this table to pick the current-account type
// their expected record asserts. Unit 0301 has a NULL CODAUDESP so the fallback case has a unit
// without a code.
const char* const kCenario = R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '020', '01', '0201', 'SECRETARIA', 20101);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '030', '01', '0301', 'SEM CODIGO', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '040', '01', '0401', 'GABINETE', 30101);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (10, 1, '0401', 'N');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'RECURSOS ORDINARIOS', '01');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE) VALUES (1, 1, '1.1.1.2.02.00', '1.1.1.2.02.01');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('111110200', '(5) DOMICILIO BANCARIO', 'F');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('113810100', '', 'F');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('211110100', '(7) CREDOR', 'F');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('218810101', '(1) SUPERAVIT', 'F');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('237110100', NULL, 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('521100000', '(4) RECEITA', 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('522110000', '(6) CLASSIFICACAO', 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('622130300', '(8) LIQUIDACAO', 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('622920101', '(9) EMPENHO', 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('631100000', '(2) UNIDADE', 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('632100000', '(10) PROGRAMA', 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('821110100', '(3) FONTE', 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('899000011', '(11) OUTRO TIPO', 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('899000012', '(1)A OUTRO TIPO', 'P');
)";

// One CONDIA_TCE line; the defaults are a debit of 100,00 on the bank account of
// entity 1 on 10 March 2016, with every document column filled.
struct Linha {
    // Key of the row; numeros() maps it to the SEQ_SAGRES the generator stored.
    int sequencia = 1;
    int ug = 1;
    // Kept as a QVariant so a case can store NULL, which the December test uses.
    QVariant ie = 4;
    QDate datae = QDate(2016, 3, 10);
    QVariant evento = QStringLiteral("2.1.1");
    QVariant estorno = QStringLiteral("N");
    QVariant chave = QStringLiteral("E1");
    QVariant balco = QStringLiteral("111110200");
    // NULL by default; the journal generator assigns it, and the entry tests preset it because
    // entries without it are not exported.
    QVariant seqSagres;
    QVariant discri = QStringLiteral(u"Lançamento");
    // NULL by default; only the "document of kind E" case sets it, and that changes the indicator
    // from 2 to 1.
    QVariant ndocTipo;
    QVariant isf = QStringLiteral("F");
    // Bound as doubles; the entry generator sums debit minus credit per entry and account, as the
    // summing cases show.
    double credi = 0;
    double debit = 100;
    QVariant codlo = QStringLiteral("0201");
    QVariant codre = QStringLiteral("1.1.1.2.02.00");
    // Feeds the type 10 current account; a NULL makes that composition NULL.
    QVariant exercCompet = QStringLiteral("2016");
};

// Builds one 180-character journal record: 6 of unit, 8 of zero-padded number, 8 of ddMMyyyy date,
// the reversal and kind characters, 150 of history (truncated or space-padded) and the six-zero
// marker, so 6+8+8+1+1+150+6 = 180.
QString diario(qint64 seq, const QString& data, char estorno, char tipo, const QString& historico,
               const QString& ug = QStringLiteral("002010"))
{
    return ug + QString::number(seq).rightJustified(8, u'0') + data + QLatin1Char(estorno) + QLatin1Char(tipo)
        + historico.leftJustified(150, u' ', true) + QStringLiteral("000000");
}

// Expected entry record of 95 characters: 6 unit + 8 number + 25 account + 1 nature + 16 value +
// 30 current account + 2 type + 1 indicator + 6 marker. The defaults are exactly the record of the
// default Linha, which is the "type 5" case.
struct Lancamento {
    qint64 seq = 1;
    QString balco = QStringLiteral("111110200");
    QString natureza = QStringLiteral("1");
    // Thirteen zero-padded integer digits, a comma and two decimals; 100 debited reads
    // "0000000000100,00".
    QString valor = QStringLiteral("0000000000100,00");
    QString contaCorrente = QStringLiteral("00000123456F");
    QString tipo = QStringLiteral("05");
    QString indicador = QStringLiteral("2");
    QString ug = QStringLiteral("002010");

    // The account is zero-filled on the left to 25 and the current account space-padded on the
    // right to 30, truncated if longer.
    QString record() const
    {
        return ug + QString::number(seq).rightJustified(8, u'0') + balco.rightJustified(25, u'0') + natureza + valor
            + contaCorrente.leftJustified(30, u' ', true) + tipo + indicador + QStringLiteral("000000");
    }
};

// File names are unit 2010, month 03 and year 2016 followed by the layout's name; the entry test
// builds the same pattern for other months.
const QString kDiario = QStringLiteral("2010032016DiarioFinanceiro.txt");
const QString kLancamento = QStringLiteral("2010032016LancamentoContabil.txt");
const QString kNaoInformado = QStringLiteral(u"HISTÓRICO NÃO INFORMADO");

// Runs every test once per schema script named by the parameter. Each test object builds its own
// ExportWorkspace with the PCASP chart enabled, so no data leaks between tests.
class Accounting : public ::testing::TestWithParam<const char*> {
protected:
    static ExportWorkspace::Options options()
    {
        ExportWorkspace::Options o;
        // GetParam is static in gtest and already valid while the fixture's members are
        // constructed, which lets ws be built from it.
        o.schema = QString::fromLatin1(GetParam());
        o.pcasp = true;
        return o;
    }

    // Runs after ws is constructed, since members are initialised before SetUp.
    void SetUp() override { ws.executeScript(QString::fromUtf8(kCenario)); }

    // Replaces the whole of CONDIA_TCE. Columns outside Linha are the same literals on every row
    // (fund 001/001, NDOC 15, ANO_DOC 2016, NUMLIQ 3, CONTA 12345-6, function codes, FORN_IDENT),
    // and the expected current accounts of types 6 to 10 are built from them. The seventeen bound
    // values must stay in placeholder order.
    void linhas(const QList<Linha>& rows)
    {
        ws.execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
        for (const Linha& l : rows)
            ws.execute(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, ESTORNO, CHAVE, BALCO, "
                                      "SEQ_SAGRES, DISCRI, NDOC_TIPO, ISF, CREDI, DEBIT, CODLO, VINGRUPO, VINCODIGO, "
                                      "NDOC, ANO_DOC, NUMLIQ, CODRE, CONTA, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
                                      "CDPROJATIV, CDCATEC, FORN_IDENT, EXERC_COMPET) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '001', '001', '15', '2016', "
                                      "3, ?, '12345-6', '04', '122', '0001', '2001', '3.3.90.39.01', "
                                      "'12345678000190', ?)"),
                       {l.sequencia, l.ug, l.ie, l.datae, l.evento, l.estorno, l.chave, l.balco, l.seqSagres, l.discri,
                        l.ndocTipo, l.isf, l.credi, l.debit, l.codlo, l.codre, l.exercCompet});
    }

    // Runs the generators in order on one run of `mes` for `empresa` (city hall: 1).
    void run(std::initializer_list<void (ExportRun::*)()> generators, int mes = 3,
             const QString& empresa = QStringLiteral("1"), bool consolidado = false)
    {
        // Fresh observer so statuses and errors read afterwards belong to this run only.
        observer = RecordingObserver{};
        ExportRun export_(ws.dm(), observer);
        ExportSettings s = ws.settings(mes);
        s.empresa = empresa;
        s.consolidado = consolidado;
        export_.setSettings(s);
        // Calls prepare, then the generators, then endReading, in that order.
        export_.prepare();
        for (auto generator : generators)
            (export_.*generator)();
        export_.endReading();
    }

    // GEN_ID with step 0 reads the Firebird generator without advancing it. Expected numbers are
    // offsets from this value, so the tests hold whatever earlier runs consumed.
    qint64 geradorAtual() { return ws.queryValue(QStringLiteral("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, 0) FROM RDB$DATABASE")).asInt(); }

    // SEQUENCIA -> SEQ_SAGRES (nullopt for NULL).
    QMap<int, std::optional<qint64>> numeros()
    {
        QMap<int, std::optional<qint64>> map;
        // One LIST query returns pairs such as "7:101,12:-1". COALESCE turns NULL into -1, which
        // the loop maps back to nullopt.
        const QString sql = QStringLiteral("SELECT LIST(SEQUENCIA || ':' || COALESCE(SEQ_SAGRES, -1), ',') FROM "
                                           "(SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE ORDER BY SEQUENCIA)");
        for (const QString& pair : ws.queryValue(sql).asString().split(u',', Qt::SkipEmptyParts)) {
            // section(':', 1) takes everything after the first colon, so "-1" parses as -1.
            const qint64 n = pair.section(u':', 1).toLongLong();
            map.insert(pair.section(u':', 0, 0).toInt(), n < 0 ? std::nullopt : std::optional<qint64>(n));
        }
        return map;
    }

    bool exists(const QString& file) const { return ws.outputFiles().contains(file); }

    // The records of a file, sorted (neither file asks for an order), each checked
    // for its layout's width.
    QStringList records(const QString& file, int width) const
    {
        // Each line is checked for its layout width before sorting, so a bad width is reported
        // even if the set matches.
        QStringList lines = ws.readLines(file);
        for (const QString& line : lines)
            EXPECT_EQ(line.size(), width) << line.toStdString();
        lines.sort();
        return lines;
    }

    static QStringList sorted(QStringList lines)
    {
        lines.sort();
        return lines;
    }

    FileStatus status(const QString& file) const
    {
        // Scans backwards so the last status reported for the file wins; a file never reported
        // gives a default FileStatus.
        for (auto it = observer.changed.crbegin(); it != observer.changed.crend(); ++it)
            if (it->name == file)
                return *it;
        return {};
    }

    ExportWorkspace ws{options()};
    RecordingObserver observer;
};

// ------------------------------------------------------------ numbering

// The lines of March in numbering order (entity, kind, date, event, reversal, key),
// with the offset of the number each gets from the generator's value before the run.
QList<Linha> linhasNumeracao()
{
    // Sets only the numbering keys; account 111110200, debit 100 and the document columns keep the
    // Linha defaults.
    auto l = [](int seq, int ug, int ie, int dia, const char* evento, QVariant estorno, const char* chave) {
        Linha r;
        r.sequencia = seq;
        r.ug = ug;
        r.ie = ie;
        r.datae = QDate(2016, 3, dia);
        r.evento = QString::fromLatin1(evento);
        r.estorno = estorno;
        r.chave = QString::fromLatin1(chave);
        return r;
    };
    const QVariant n = QStringLiteral("N");
    const QVariant s = QStringLiteral("S");
    QList<Linha> rows = {
        l(7, 1, 1, 10, "0.0.1", n, "A1"),    // kind 1 comes first: +1
        l(1, 1, 4, 10, "2.1.1", n, "E1"),    // +2
        l(2, 1, 4, 10, "2.1.1", n, "E1"),    // the same entry: +2
        l(3, 1, 4, 10, "2.1.1", n, "E2"),    // another key: +3
        l(4, 1, 4, 10, "2.1.1", s, "E2"),    // a reversal: +4
        l(5, 1, 4, 11, "2.1.1", n, "E2"),    // another date: +5
        l(6, 1, 4, 11, "2.2.1", n, "E2"),    // another event: +6
        l(8, 2, 5, 11, "2.2.1", n, "E2"),    // entity 2, the same five values: +6
        l(14, 2, 6, 12, "2.2.1", {}, "P1"),  // reversal NULL: +7
        l(9, 2, 40, 12, "9.9.9", n, "C1"),   // kind 3: +8
        l(10, 3, 2, 10, "1.1.1", n, "R1"),   // the chamber, IE 2: +9
        l(11, 3, 4, 15, "2.1.1", n, "E9"),   // the chamber, IE 4: +10
        l(12, 1, 4, 10, "2.1.1", n, "E1"),   // no account: no number
        l(13, 1, 4, 10, "2.1.1", n, "E1"),   // February: keeps its number
    };
    rows[2].balco = QStringLiteral("211110100");
    rows[1].discri = QVariant();
    // The expected record "EMPENHO 15  D AGUA" shows the text upper-cased, the accent dropped, the
    // hyphen removed and the apostrophe turned into a space.
    rows[2].discri = QStringLiteral(u"Empenho 15 - d'água");
    // The raw text is 21 characters with CR LF. The expected record keeps 129 X, so the text is
    // cut to 21+129 = 150 before CR LF are removed, leaving 148, which diario pads back to 150.
    rows[3].discri = QStringLiteral("Linha um\r\nlinha dois ") + QString(190, u'x');
    rows[4].discri = QVariant();
    // Preset to 55 to show that numbering clears the number of a line without an account, not just
    // leaves it unset.
    rows[12].balco = QVariant();
    rows[12].seqSagres = 55;
    // A February date, so the March run neither renumbers nor clears its 77.
    rows[13].datae = QDate(2016, 2, 29);
    rows[13].seqSagres = 77;
    return rows;
}

QMap<int, std::optional<qint64>> numerosEsperados(qint64 base)
{
    // Pairs of SEQUENCIA and offset, mirroring the comments of linhasNumeracao.
    const std::pair<int, int> offsets[] = {{7, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 6},
                                           {14, 7}, {9, 8}, {10, 9}, {11, 10}};
    QMap<int, std::optional<qint64>> map;
    for (const auto& [seq, offset] : offsets)
        map.insert(seq, base + offset);
    map.insert(12, std::nullopt);
    map.insert(13, 77);
    return map;
}

TEST_P(Accounting, NumbersEntriesAndWritesTheJournal)
{
    linhas(linhasNumeracao());
    // Read before the run so that the ten numbers the run takes are base+1 to base+10.
    const qint64 base = geradorAtual();
    run({&ExportRun::DiarioFinanceiro});

    EXPECT_EQ(numeros(), numerosEsperados(base));
    const QString lancamento = QStringLiteral("LANCAMENTO");
    // City hall, not consolidated: every record carries its unit; the chamber's line of
    // IE 2 is in, its other line is not.
    EXPECT_EQ(records(kDiario, 180),
              sorted({diario(base + 1, QStringLiteral("10032016"), '2', '1', lancamento),
                      diario(base + 2, QStringLiteral("10032016"), '2', '2', QStringLiteral("EMPENHO 15  D AGUA")),
                      diario(base + 3, QStringLiteral("10032016"), '2', '2',
                             QStringLiteral("LINHA UMLINHA DOIS ") + QString(129, u'X')),
                      diario(base + 4, QStringLiteral("10032016"), '1', '2', kNaoInformado),
                      diario(base + 5, QStringLiteral("11032016"), '2', '2', lancamento),
                      // One number in two entities: one record per entity.
                      diario(base + 6, QStringLiteral("11032016"), '2', '2', lancamento),
                      diario(base + 6, QStringLiteral("11032016"), '2', '2', lancamento),
                      diario(base + 7, QStringLiteral("12032016"), '2', '2', lancamento),
                      diario(base + 8, QStringLiteral("12032016"), '2', '3', lancamento),
                      diario(base + 9, QStringLiteral("10032016"), '2', '1', lancamento)}));
    EXPECT_EQ(status(kDiario).state, FileState::GeradoComSucesso);
    EXPECT_TRUE(observer.errors.isEmpty());

    // A second run gives every entry a new, higher number, grouped the same way.
    run({&ExportRun::DiarioFinanceiro});
    // The first run took ten numbers, so the second starts at base+10.
    EXPECT_EQ(numeros(), numerosEsperados(base + 10));

    // Another entity's export renumbers every entity's lines too.
    run({&ExportRun::DiarioFinanceiro}, 3, QStringLiteral("2"));
    // Two runs consumed twenty numbers.
    EXPECT_EQ(numeros(), numerosEsperados(base + 20));
    // Entity 1's March lines give six records (+1 to +6) and entity 2's three (+6, +7, +8); 6 + 3
    // = 9, and the chamber's lines are out.
    EXPECT_EQ(records(kDiario, 180).size(), 9);   // entities 1 and 2, whatever their IE
}

TEST_P(Accounting, KindsAndTheDecemberRule)
{
    QList<Linha> rows;
    // Seven December lines, one per IE, with histories H0 to H6 in the same order.
    const QVariant ies[] = {1, 3, 4, 31, 32, 2, QVariant()};
    for (int i = 0; i < 7; ++i) {
        Linha l;
        l.sequencia = i + 1;
        l.ie = ies[i];
        l.chave = QStringLiteral("K%1").arg(i);
        l.discri = QStringLiteral("H%1").arg(i);
        l.datae = QDate(2016, 12, 5);
        rows << l;
    }
    linhas(rows);

    const qint64 base = geradorAtual();
    run({&ExportRun::DiarioFinanceiro}, 12);
    // Every line is numbered: the kind 0 (IE NULL) first, the kind 3 (IE 32) last.
    const QMap<int, std::optional<qint64>> numerados = numeros();
    EXPECT_EQ(numerados.value(7), base + 1);
    EXPECT_EQ(numerados.value(5), base + 7);
    // December leaves IE 32 out; an IE NULL is in neither branch (IE = 2, IE <> 2).
    QStringList tipos;
    for (const QString& r : records(QStringLiteral("2010122016DiarioFinanceiro.txt"), 180))
        tipos << r.mid(14, 8) + r[23] + u' ' + r.mid(24, 2);
    // IE 1, 3 and 2 (H0, H1, H5) are kind 1; IE 4 and 31 (H2, H3) are kind 2; H4 (IE 32) and H6
    // (IE NULL) are absent.
    EXPECT_EQ(tipos, QStringList({QStringLiteral("051220161 H0"), QStringLiteral("051220161 H1"),
                                  QStringLiteral("051220161 H5"), QStringLiteral("051220162 H2"),
                                  QStringLiteral("051220162 H3")}));

    for (Linha& l : rows)
        l.datae = QDate(2016, 11, 5);
    linhas(rows);
    run({&ExportRun::DiarioFinanceiro}, 11);
    // In November the IE 32 line is back and the NULL one is still out, so 7 - 1 = 6.
    EXPECT_EQ(ws.readLines(QStringLiteral("2010112016DiarioFinanceiro.txt")).size(), 6);
}

TEST_P(Accounting, FailedRenumberingKeepsEveryNumberAndWritesNeitherFile)
{
    QList<Linha> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].sequencia = i + 1;
        rows[i].seqSagres = i < 2 ? QVariant(500) : QVariant();
    }
    rows[2].chave = QStringLiteral("E2");
    linhas(rows);
    // Line 3 (a line added after the last export) cannot take a number.
    ws.executeScript(QStringLiteral("ALTER TABLE CONDIA_TCE ADD CONSTRAINT CK_LINHA_BLOQUEADA "
                                    "CHECK (SEQUENCIA <> 3 OR SEQ_SAGRES IS NULL);"));

    // The journal runs first; the entry file must then refuse to run on the failed numbering.
    run({&ExportRun::DiarioFinanceiro, &ExportRun::LancamentoContabil});

    EXPECT_EQ(numeros(), (QMap<int, std::optional<qint64>>{{1, 500}, {2, 500}, {3, std::nullopt}}));
    EXPECT_FALSE(exists(kDiario));
    EXPECT_FALSE(exists(kLancamento));
    EXPECT_EQ(status(kDiario).state, FileState::DadosIncorretos);
    EXPECT_EQ(status(kLancamento).state, FileState::DadosIncorretos);
    // One row for item 33 carrying the database's constraint message, and one for item 34 pointing
    // at the journal.
    ASSERT_EQ(observer.errors.size(), 2);
    EXPECT_EQ(observer.errors[0].seq, 33);
    EXPECT_EQ(observer.errors[0].tipo, QStringLiteral("DIARIO FINANCEIRO"));
    EXPECT_TRUE(observer.errors[0].erro.startsWith(
        QStringLiteral(u"A NUMERAÇÃO DOS LANÇAMENTOS DO MÊS FALHOU E FOI DESFEITA: ")));
    EXPECT_TRUE(observer.errors[0].erro.contains(QStringLiteral("CK_LINHA_BLOQUEADA")))
        << observer.errors[0].erro.toStdString();
    EXPECT_EQ(observer.errors[1].seq, 34);
    EXPECT_EQ(observer.errors[1].erro,
              QStringLiteral(u"ARQUIVO NÃO GERADO: A NUMERAÇÃO DOS LANÇAMENTOS DO MÊS FALHOU (VEJA O DIÁRIO FINANCEIRO)"));
}

// ------------------------------------------------------------ accounting entries

struct LancamentoCase {
    const char* name;
    std::function<void(QList<Linha>&)> lines;   // starts with one default line, SEQ_SAGRES 1
    std::optional<Lancamento> expected;         // nullopt: nothing exported
};

TEST_P(Accounting, LancamentoRecordFollowsTheLayout)
{
    // Builds a mutation that only changes the default line's account.
    auto conta = [](const char* balco) {
        return [balco](QList<Linha>& l) { l[0].balco = QString::fromLatin1(balco); };
    };
    // Expected record for a changed account: number 1, debit 100 (nature 1), and indicator 2
    // unless given.
    auto esperado = [](const char* balco, const char* cc, const char* tipo, const char* indicador = "2") {
        Lancamento e;
        e.balco = QString::fromLatin1(balco);
        e.contaCorrente = QString::fromLatin1(cc);
        e.tipo = QString::fromLatin1(tipo);
        e.indicador = QString::fromLatin1(indicador);
        return e;
    };
    // Types follow the "(n)" tag of the account's ESPECIFIC, and an empty or NULL one gives type
    // 00. Type 4 strips the dots of RECDIS COD_TCE, for example 1.1.1.2.02.01 → 11120201. Type 6
    // joins 20101, 04, 122, 0001, 2001 and the undotted 3.3.90.39.01 into its 26 characters. Type
    // 10 joins 2016, 0001 and 2001.
    const LancamentoCase cases[] = {
        {"type 0, empty ESPECIFIC", conta("113810100"), esperado("113810100", "Sem conta corrente", "00", "1")},
        {"type 0, NULL ESPECIFIC", conta("237110100"), esperado("237110100", "Sem conta corrente", "00")},
        {"type 1", conta("218810101"), esperado("218810101", "F", "01", "1")},
        {"type 2", conta("631100000"), esperado("631100000", "201010002016", "02")},
        {"type 3", conta("821110100"), esperado("821110100", "01", "03")},
        {"type 4 found in RECDIS", conta("521100000"), esperado("521100000", "11120201", "04")},
        {"type 4 not found",
         [](QList<Linha>& l) {
             l[0].balco = QStringLiteral("521100000");
             // A revenue code with no RECDIS sheet falls back to the line's own CODRE without
             // dots: 17210102.
             l[0].codre = QStringLiteral("1.7.2.1.01.02");
         },
         esperado("521100000", "17210102", "04")},
        {"type 5", [](QList<Linha>&) {}, Lancamento{}},
        {"type 6", conta("522110000"), esperado("522110000", "20101041220001200133903901", "06")},
        {"type 7", conta("211110100"), esperado("211110100", "12345678000190F", "07")},
        {"type 8", conta("622130300"), esperado("622130300", "20162010100000150000003F", "08")},
        {"type 9, unit without code takes the entity's first unit",
         [](QList<Linha>& l) {
             l[0].balco = QStringLiteral("622920101");
             // Unit 0301 has no CODAUDESP, so the expected 30101 is GABINETE's, the unit DESDIS
             // ties to entity 1, followed by NDOC 15 and ANO_DOC 2016.
             l[0].codlo = QStringLiteral("0301");
         },
         esperado("622920101", "30101152016", "09")},
        {"type 10", conta("632100000"), esperado("632100000", "201600012001", "10")},
        {"type (11) is not exported", conta("899000011"), std::nullopt},
        {"type (1) followed by a letter is not exported", conta("899000012"), std::nullopt},
        {"no SEQ_SAGRES is not exported", [](QList<Linha>& l) { l[0].seqSagres = QVariant(); }, std::nullopt},
        {"debit of 1500,00",
         [](QList<Linha>& l) { l[0].debit = 1500; },
         [] { Lancamento e; e.valor = QStringLiteral("0000000001500,00"); return e; }()},
        {"credit of 1500,00",
         [](QList<Linha>& l) { l[0].debit = 0; l[0].credi = 1500; },
         [] { Lancamento e; e.natureza = QStringLiteral("2"); e.valor = QStringLiteral("0000000001500,00"); return e; }()},
        {"lines of one entry and account are summed",
         [](QList<Linha>& l) {
             // A copy of the default line in the same entry and account: 100 debit - 30,25 credit
             // = 69,75, still a debit (nature 1).
             l << l[0];
             l[1].sequencia = 2;
             l[1].debit = 0;
             l[1].credi = 30.25;
         },
         [] { Lancamento e; e.valor = QStringLiteral("0000000000069,75"); return e; }()},
        {"a sum of zero is not exported",
         [](QList<Linha>& l) {
             // 100 debit - 100 credit sums to zero, so no record.
             l << l[0];
             l[1].sequencia = 2;
             l[1].debit = 0;
             l[1].credi = 100;
         },
         std::nullopt},
        {"a sum of 0,004 is not exported", [](QList<Linha>& l) { l[0].debit = 0; l[0].credi = 0.004; }, std::nullopt},
        {"indicator: 1138 account with ISF P",
         [](QList<Linha>& l) { l[0].balco = QStringLiteral("113810100"); l[0].isf = QStringLiteral("P"); },
         esperado("113810100", "Sem conta corrente", "00")},
        {"indicator: 1138 account without ISF takes the account's",
         [](QList<Linha>& l) { l[0].balco = QStringLiteral("113810100"); l[0].isf = QVariant(); },
         esperado("113810100", "Sem conta corrente", "00", "1")},
        {"indicator: document of kind E",
         [](QList<Linha>& l) { l[0].ndocTipo = QStringLiteral("E"); }, esperado("111110200", "00000123456F", "05", "1")},
        {"December leaves IE 32 and more out",
         [](QList<Linha>& l) { l[0].ie = 32; l[0].datae = QDate(2016, 12, 31); }, std::nullopt},
        {"other months keep IE 32", [](QList<Linha>& l) { l[0].ie = 32; }, Lancamento{}},
    };
    for (const LancamentoCase& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Linha> rows(1);
        rows[0].seqSagres = 1;
        c.lines(rows);
        linhas(rows);
        // The month comes from the line's date, so the December case runs month 12 and reads its
        // own file name.
        const int mes = rows[0].datae.month();
        run({&ExportRun::LancamentoContabil}, mes);
        EXPECT_TRUE(observer.errors.isEmpty());
        const QString file = QStringLiteral("2010%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral("2016LancamentoContabil.txt");
        if (c.expected) {
            EXPECT_EQ(records(file, 95), QStringList{c.expected->record()});
            EXPECT_EQ(status(file).state, FileState::GeradoComSucesso);
        } else {
            // Reading a file that was never written gives an empty list, so this holds whether or
            // not the file exists.
            EXPECT_TRUE(ws.readLines(file).isEmpty());
            EXPECT_EQ(status(file).state, FileState::NenhumaInformacao);
        }
    }
}

TEST_P(Accounting, CityHallTakesOtherEntitiesEntriesOfKindTwoUnderItsUnit)
{
    QList<Linha> rows(4);
    const int ugs[] = {1, 2, 3, 3};
    // Entities 1 and 2 belong to unit 2010 and entity 3 to 2011; the chamber has one IE 2 line and
    // one IE 4 line.
    const int ies[] = {4, 4, 2, 4};
    for (int i = 0; i < 4; ++i) {
        rows[i].sequencia = i + 1;
        rows[i].seqSagres = i + 1;
        rows[i].ug = ugs[i];
        rows[i].ie = ies[i];
    }
    linhas(rows);
    auto lancamento = [](qint64 seq, const char* ug) {
        Lancamento e;
        e.seq = seq;
        e.ug = QString::fromLatin1(ug);
        return e.record();
    };

    run({&ExportRun::LancamentoContabil});
    // The city hall takes the chamber's IE 2 line (number 3) under its own unit 002010 and leaves
    // out its IE 4 line.
    EXPECT_EQ(records(kLancamento, 95), sorted({lancamento(1, "002010"), lancamento(2, "002010"), lancamento(3, "002010")}));

    // Another entity: its unit's entities only, each with its own unit.
    run({&ExportRun::LancamentoContabil}, 3, QStringLiteral("2"));
    EXPECT_EQ(records(kLancamento, 95), sorted({lancamento(1, "002010"), lancamento(2, "002010")}));

    // Consolidated: every entity with its own unit.
    run({&ExportRun::LancamentoContabil}, 3, QStringLiteral("1"), true);
    EXPECT_EQ(records(kLancamento, 95), sorted({lancamento(1, "002010"), lancamento(2, "002010"),
                                               lancamento(3, "002011"), lancamento(4, "002011")}));
}

TEST_P(Accounting, EmptyCurrentAccountIsLoggedOncePerEntryAndTheFileDiscarded)
{
    QList<Linha> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].sequencia = i + 1;
        rows[i].balco = QStringLiteral("632100000");
        // The composition here is of type 10.
        rows[i].exercCompet = QVariant();   // type 10 composes to NULL
        rows[i].seqSagres = i < 2 ? 7 : 8;
    }
    rows[1].debit = 0;
    rows[1].credi = 50;
    // A credit with another ISF becomes a separate record of entry 7, so three records are
    // written.
    rows[1].isf = QStringLiteral("P");   // another row of the same entry
    linhas(rows);

    run({&ExportRun::LancamentoContabil});
    EXPECT_FALSE(exists(kLancamento));
    const FileStatus s = status(kLancamento);
    EXPECT_EQ(s.state, FileState::DadosIncorretos);
    EXPECT_EQ(s.lines, 3);   // every record was still written
    // The empty composition is logged once per SEQ_SAGRES, not per record: 3 records but 2 rows.
    ASSERT_EQ(observer.errors.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(observer.errors[i].seq, 34);
        EXPECT_EQ(observer.errors[i].tipo, QStringLiteral(u"LANÇAMENTO CONTABIL"));
        EXPECT_EQ(observer.errors[i].erro, QStringLiteral(u"DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"));
        EXPECT_EQ(observer.errors[i].solucao, QStringLiteral(u" VERIFIQUE O LANÇAMENTO CONTÁBIL"));
    }
    QStringList ids{observer.errors[0].id, observer.errors[1].id};
    ids.sort();
    EXPECT_EQ(ids, QStringList({QStringLiteral("SEQ. SAGRES: 7"), QStringLiteral("SEQ. SAGRES: 8")}));
}

TEST_P(Accounting, ChartWithoutCompositionsStopsTheFileWithAMessage)
{
    QList<Linha> rows(1);
    rows[0].seqSagres = 1;
    linhas(rows);
    // Before 2014 a PB entity follows the standard chart, which composes no "G".
    Tdm& dm = ws.dm();
    // Replaces the data module's chart before run builds its ExportRun, so the generator reads
    // this 2013 standard chart.
    dm.PCASP_OBJ = std::make_shared<TPCASP>(
        QStringLiteral("PB"), QStringLiteral("2013"),
        std::make_shared<TPCASPDataVORA>([&dm]() -> db::Connection& { return dm.Conexao(); },
                                         [&dm]() -> db::Connection& { return dm.ConexaoPCASP(); }));

    run({&ExportRun::LancamentoContabil});
    EXPECT_FALSE(exists(kLancamento));
    EXPECT_EQ(status(kLancamento).state, FileState::DadosIncorretos);
    ASSERT_EQ(observer.errors.size(), 1);
    EXPECT_EQ(observer.errors[0].id, QStringLiteral("PLANO DE CONTAS SP"));
    // Every type the entry file needs, 0 to 10, is listed because this chart composes none of
    // them.
    EXPECT_EQ(observer.errors[0].erro,
              QStringLiteral(u"O PLANO DE CONTAS EM VIGOR (SP) PARA O ESTADO PB NÃO COMPÕE A CONTA CORRENTE DO(S) "
                             u"TIPO(S) 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"));
}

INSTANTIATE_TEST_SUITE_P(Schemas, Accounting, ::testing::Values("vora_schema.sql", "vora_schema_char.sql"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Names the two instances after the schema, so failures show which
                             // column types were used.
                             return std::string(info.index == 0 ? "Plain" : "CharTimestampDouble");
                         });

} // namespace
