// Commitments (item 14) and their reversals (item 15) of March 2016, unit 2010
// (entities 1 and 2), against both the plain schema and the CHAR/TIMESTAMP/DOUBLE one
// of converted databases, with the audit court's element tables of the fixtures.
// Expected records are written out field by field from the layouts.

#include "support/ExportWorkspace.h"
#include "support/TestDatabase.h"

#include "core/db/DataPacketError.h"

#include <QDate>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the commitment and reversal generators of ExportRun against the scenario in kCenario,
// which seeds units, budget sheets, suppliers, nature codes, bids, works and authorisers. SetUp
// runs that script and then copies the court's element and sub-element tables into the workspace.
// Each test fills DESPES through despesas(), runs one generator for month 3 through run(), and
// checks three things: the output lines, the last file status and the error rows the
// RecordingObserver collected. EmpenhoEsperado and EstornoEsperado build the expected records, and
// join checks each field's width before concatenating. The suite is parameterised over two schema
// scripts, so every test runs once per schema.
const char* const kCenario = R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)
  VALUES ('02', '020', '01', '0201', 'SECRETARIA DE ADMINISTRACAO', 20101);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)
  VALUES ('01', '001', '01', '0101', 'CAMARA MUNICIPAL', 10101);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV)
  VALUES (10, 1, '0201', 'N', '04', '122', '0001', '2001');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV)
  VALUES (11, 2, '0201', 'N', '10', '301', '0002', '2002');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV)
  VALUES (12, 3, '0101', 'N', '01', '031', '0003', '2003');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV)
  VALUES (13, 1, '0201', 'S', '04', '122', '0001', '2001');
INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (501, '12.345.678/0001-90', 'PAPELARIA CENTRAL LTDA');
INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (502, NULL, 'JOSE DA SILVA');
INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (503, '   ', 'MARIA SOUZA');
INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (504, '-', 'ANTONIO LIMA');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'RECURSOS ORDINARIOS', '01');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390301600', '3.3.90.30.16');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390308800', '3.3.90.30.88');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390300000', NULL);
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390390500', '3.3.90.39.05');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390394400', '3.3.90.39.44');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390394700', '3.3.90.39.47');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390350100', '3.3.90.35.01');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390350200', '3.3.90.35.02');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390360600', '3.3.90.36.06');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390370100', '3.3.90.37.01');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390140100', '3.3.90.14.01');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3190110100', '3.1.90.11.01');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('4490523400', '4.4.90.52.34');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('4490519900', '4.4.90.51.99');
INSERT INTO CADOBRA (SEQUENCIAL, NUMEROTCE) VALUES (1, '12');
INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, CARONA, LICITACAO) VALUES (7, 'PE01', 'S', '72016');
INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, CARONA, LICITACAO) VALUES (8, 'PE01', 'N', '82016');
INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, CARONA, LICITACAO) VALUES (9, 'TOM6', NULL, '92016');
INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, CARONA, LICITACAO) VALUES (10, 'XY01', 'N', '102016');
INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, CARONA, LICITACAO) VALUES (11, 'CS01', 'N', '123456789');
INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('12345678901', '1', 'ANA MARIA', '2016-02-01');
INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('98765432100', '3', 'PAULO LIMA', '2016-01-01');
INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('55566677788', '2', 'RUI COSTA', '2016-04-01');
)";

// One DESPES row; the defaults are an ordinary commitment of entity 1 in March.
struct Despesa {
    // Primary key of the row; a reversal refers to a commitment through this value in its own
    // pkempa.
    int pkemp = 1;
    // Key of the reversed commitment; null on ordinary commitments, and a null reversal gives the
    // reversed number 0000000 in EstornoRecordFollowsTheLayout.
    QVariant pkempa;
    // DESDIS sheet: 10 is entity 1 in unit 0201, 11 is entity 2 in the same unit, 12 is entity 3
    // in unit 0101, and 13 is the extra-budget ('S') sheet of entity 1.
    int ficha = 10;
    QString nempg = QStringLiteral("00101");
    QDate datae = QDate(2016, 3, 15);
    double vadem = 1234.5;
    // QVariant so a case can bind NULL; the tests map OR and AD to type 1, RD and ES to 2, GL to
    // 3, and null or unknown values to a blank.
    QVariant tpem = QStringLiteral("OR");
    // Upper-cased and stripped of accents in the record; the hyphen disappears, leaving the two
    // spaces seen in the expected historico1.
    QVariant produ = QStringLiteral(u"Aquisição de material - expediente");
    // Null means not liquidated, giving 'N' in Estorno.txt; any date gives 'S'.
    QVariant dtliq;
    // Supplier 501 has a punctuated CNPJ that the record carries as the 14 bare digits
    // 12345678000190.
    int codif = 501;
    // Looked up in TABCATEC, whose COD_TCE supplies the sub-element; 3390301600 maps to
    // 3.3.90.30.16, hence subelemento "16".
    QString catec = QStringLiteral("3390301600");
    QString categoria = QStringLiteral("3");
    QString grupo = QStringLiteral("3");
    QString modalidade = QStringLiteral("90");
    QString elemento = QStringLiteral("30");
    QVariant desdobro = QStringLiteral("16");
    // The three null defaults give bid modality 09, a zero bid number and a zero works number in
    // the default record.
    QVariant proclic;
    QVariant numlic;
    QVariant codobra;
};

// The record of "Empenhos.txt" for the default row, field by field.
struct EmpenhoEsperado {
    // Defaults match the default Despesa with the scenario's entity 1 unit, sheet 10
    // classification, supplier 501 and authoriser of unit '1'.
    QByteArray cabeca = "002010", ano = "2016", unidade = "20101", funcao = "04", subfuncao = "122",
               programa = "0001", projativ = "2001", zeros = "000000", categoria = "3", grupo = "3",
               modalidade = "90", elemento = "30", subelemento = "16", modalidadeLicitacao = "09",
               licitacao = "000000000", empenho = "0000101", tipo = "1", data = "15032016",
               valor = "0000000001234,50", historico1 = "AQUISICAO DE MATERIAL  EXPEDIENTE",
               historico2 = "NADA INFORMADO", credor = "12345678000190", tipoDespesa = "3", obra = "00000000",
               vinculo = "01", ordenador = "12345678901", fim = "000000";

    // Fields are listed in layout order; the widths add up to 637, so tipo lands at position 61
    // after 60 preceding characters.
    QByteArray record() const
    {
        // Each entry pairs a field with its width; a negative width marks a free text padded with
        // spaces to that many characters.
        const std::pair<const QByteArray*, int> campos[] = {
            {&cabeca, 6}, {&ano, 4}, {&unidade, 5}, {&funcao, 2}, {&subfuncao, 3}, {&programa, 4},
            {&projativ, 4}, {&zeros, 6}, {&categoria, 1}, {&grupo, 1}, {&modalidade, 2}, {&elemento, 2},
            {&subelemento, 2}, {&modalidadeLicitacao, 2}, {&licitacao, 9}, {&empenho, 7}, {&tipo, 1},
            {&data, 8}, {&valor, 16}, {&historico1, -255}, {&historico2, -255}, {&credor, 14},
            {&tipoDespesa, 1}, {&obra, 8}, {&vinculo, 2}, {&ordenador, 11}, {&fim, 6},
        };
        // join gives the whole fixed-width record without its CRLF, which lines() strips from the
        // file.
        return join(campos);
    }

    // Fixed fields must be given at their width; texts (negative width) are padded.
    template <size_t N>
    static QByteArray join(const std::pair<const QByteArray*, int> (&campos)[N])
    {
        // Builds the record piece by piece, so a wrong width in one expectation fails here rather
        // than shifting every later field.
        QByteArray line;
        for (const auto& [valor, largura] : campos) {
            if (largura < 0) {
                // A text longer than its width fails here; leftJustified with truncation then
                // still keeps the record at full width.
                EXPECT_LE(valor->size(), -largura) << valor->constData();
                line += valor->leftJustified(-largura, ' ', true);
            } else {
                // Fixed fields are never padded, so e.g. an empenho of six digits fails instead of
                // silently misaligning the record.
                EXPECT_EQ(valor->size(), largura) << "expected field " << valor->constData();
                line += *valor;
            }
        }
        return line;
    }
};

// The record of "Estorno.txt" for a reversal of 150,00 of commitment 00101.
struct EstornoEsperado {
    QByteArray cabeca = "002010", exercicio = "2016", unidade = "20101", estornado = "0000101", empenho = "0000102",
               data = "20032016", valor = "0000000000150,00", historico = "ESTORNO PARCIAL", liquidado = "N",
               fim = "000000";

    // Widths add up to 180: 6+4+5+7+7+8+16, then 120 for the history, then 1 and 6.
    QByteArray record() const
    {
        const std::pair<const QByteArray*, int> campos[] = {
            {&cabeca, 6}, {&exercicio, 4}, {&unidade, 5}, {&estornado, 7}, {&empenho, 7},
            {&data, 8}, {&valor, 16}, {&historico, -120}, {&liquidado, 1}, {&fim, 6},
        };
        // Reuses the commitment join, so the same width checks apply to reversal fields.
        return EmpenhoEsperado::join(campos);
    }
};

// A March 20 reversal of 150,00 whose pkempa points at the commitment key; the amount is negative
// in DESPES but unsigned in the expected record.
Despesa estorno(int pkemp, int pkempa, const QString& nempg)
{
    Despesa d;
    d.pkemp = pkemp;
    d.pkempa = pkempa;
    d.nempg = nempg;
    d.datae = QDate(2016, 3, 20);
    d.vadem = -150.0;
    d.tpem = QStringLiteral("OR");
    d.produ = QStringLiteral("Estorno parcial");
    return d;
}

// One expected error-log row; status and type are fixed by expectLog, so only the sequence, key,
// message and solution vary.
struct LogEsperado {
    int seq;
    QString id;
    QString erro;
    QString solucao;
};

const QString kSolucaoEmpenho = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
const QString kSolucaoCredor = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
const QString kSolucaoOrdenador = QStringLiteral(
    u"INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS (POR UNIDADE ORÇAMENTÁRIA)");
const QString kSolucaoTce
    = QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE SUBELEMENTOS");
const QString kErroObra = QStringLiteral(u"PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO 44 OU 47 OU NO "
                                         u"ELEMENTO DE DESPESA \"51\", DEVERÁ SER INFORMADO O Nº DA OBRA");

// The log key of a supplier error is the supplier code as text, not the commitment number.
LogEsperado erroCredor(const QString& codif)
{
    return {15, codif, QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"), kSolucaoCredor};
}
// The log key of a missing works number is the commitment number, so two works rows give two
// entries.
LogEsperado erroObra(const QString& nempg)
{
    return {15, nempg, kErroObra, kSolucaoEmpenho};
}

// Output names the generators write for this unit and month; tests look them up in the workspace's
// output folder.
const QString kEmpenhos = QStringLiteral("2010032016Empenhos.txt");
const QString kEstorno = QStringLiteral("2010032016Estorno.txt");

class Commitment : public ::testing::TestWithParam<const char*> {
protected:
    // Called from the initialiser of ws, so the schema script is chosen before SetUp runs the
    // scenario.
    static ExportWorkspace::Options options()
    {
        ExportWorkspace::Options o;
        o.schema = QString::fromLatin1(GetParam());
        return o;
    }

    void SetUp() override
    {
        // The scenario needs the schema that ws was built with, so it runs after construction and
        // before any test body.
        ws.executeScript(QString::fromUtf8(kCenario));
        copyCodeTables();
    }

    // Also called between cases of DamagedCodeTableIsAnErrorNamingTheFile to restore both tables
    // before one is damaged again.
    void copyCodeTables()
    {
        for (const char* name : {"TCEPB_ELEMDESP_2013.XML", "TCEPB_SUBELEMDESP_2013.XML"}) {
            QFile table(TestDatabase::fixturePath(QStringLiteral("tabdef/") + QLatin1String(name)));
            // On a missing fixture this assertion returns from copyCodeTables only.
            ASSERT_TRUE(table.open(QIODevice::ReadOnly));
            ws.writeTabdef(QLatin1String(name), table.readAll());
        }
    }

    // Replaces the whole DESPES table, so each case sees only its own rows and not those of
    // earlier cases.
    void despesas(const QList<Despesa>& rows)
    {
        // Clears rows left by earlier cases or earlier calls within the same test.
        ws.execute(QStringLiteral("DELETE FROM DESPES"));
        // VINGRUPO and VINCODIGO are fixed to the scenario's single link row, whose VINCODIGO_TCE
        // '01' is the expected vinculo; null QVariants bind as SQL NULL.
        for (const Despesa& d : rows)
            ws.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, PRODU, "
                                      "DTLIQ, CODIF, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, PROCLIC, "
                                      "NUMLIC, CODOBRA, VINGRUPO, VINCODIGO) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '001', '001')"),
                       {d.pkemp, d.pkempa, d.ficha, d.nempg, d.datae, d.vadem, d.tpem, d.produ, d.dtliq, d.codif,
                        d.catec, d.categoria, d.grupo, d.modalidade, d.elemento, d.desdobro, d.proclic, d.numlic,
                        d.codobra});
    }

    // One generator on a run of March; the log, statuses and file of the last call.
    void run(void (ExportRun::*generator)(), bool consolidado = false)
    {
        // Reset first so the log and statuses checked afterwards belong to this call only.
        observer = RecordingObserver{};
        // Month 3; consolidado widens the run beyond entity 1, as the order and filter tests show
        // with entity 3.
        ws.runGenerator(observer, 3, generator, consolidado);
    }

    bool exists(const QString& file) const { return ws.outputFiles().contains(file); }

    // Records without their CRLF; every record must end with CRLF and hold no other
    // line break.
    QByteArrayList lines(const QString& file) const
    {
        // The file must exist even when it holds no records; its absence is reported as a failure.
        QFile f(ws.outputFolder() + file);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "missing " << file.toStdString();
            return {};
        }
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece, which removeLast drops; an
        // empty file leaves a single empty piece, so no records result.
        QByteArrayList records = bytes.split('\n');
        records.removeLast();
        for (QByteArray& r : records) {
            // Each piece must have had CRLF, and chopping the '\r' leaves the bare record; a stray
            // '\r' inside would mean an embedded line break.
            EXPECT_TRUE(r.endsWith('\r')) << r.constData();
            r.chop(1);
            EXPECT_FALSE(r.contains('\r')) << r.constData();
        }
        return records;
    }

    FileStatus finalStatus() const
    {
        // The last status change is the final one; a default FileStatus stands for a run that
        // reported none.
        return observer.changed.isEmpty() ? FileStatus{} : observer.changed.last();
    }

    void expectLog(const QList<LogEsperado>& expected) const
    {
        // Asserting the count first keeps the indexed reads below within range and makes extra or
        // missing rows fail once.
        ASSERT_EQ(observer.errors.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const ErrorLogRow& row = observer.errors[i];
            EXPECT_EQ(row.seq, expected[i].seq);
            // Every row the commitment checks produce is an error ("E") of type EMPENHOS, whatever
            // the check.
            EXPECT_EQ(row.status, QStringLiteral("E"));
            EXPECT_EQ(row.tipo, QStringLiteral("EMPENHOS"));
            EXPECT_EQ(row.id, expected[i].id);
            EXPECT_EQ(row.erro, expected[i].erro);
            EXPECT_EQ(row.solucao, expected[i].solucao);
        }
    }

    // A file with incorrect data: every row was written, then the file was removed.
    void expectDiscarded(const QString& file, qint64 records) const
    {
        // The generator writes every row and then deletes the file; the status still names it and
        // counts the rows written.
        EXPECT_FALSE(exists(file));
        const FileStatus s = finalStatus();
        EXPECT_EQ(s.name, file);
        EXPECT_EQ(s.state, FileState::DadosIncorretos);
        EXPECT_EQ(s.lines, records);
    }

    void expectRecords(const QString& file, const QByteArrayList& expected, int width)
    {
        // Guards the expectation itself: a record of the wrong width means the test data, not the
        // generator, is off.
        for (const QByteArray& r : expected)
            ASSERT_EQ(r.size(), width);
        EXPECT_EQ(lines(file), expected);
        // Success also requires an empty error log, so a passing record cannot hide a logged
        // problem.
        EXPECT_EQ(finalStatus().state, FileState::GeradoComSucesso);
        EXPECT_TRUE(observer.errors.isEmpty());
    }

    // Built per test from the current parameter; observer is replaced by every run().
    ExportWorkspace ws{options()};
    RecordingObserver observer;
};

// ------------------------------------------------------------ Empenhos.txt

struct RecordCase {
    // row edits a default Despesa and record edits a default EmpenhoEsperado, so each case states
    // only what differs from the default.
    const char* name;
    std::function<void(Despesa&)> row;
    std::function<void(EmpenhoEsperado&)> record;
};

TEST_P(Commitment, EmpenhosRecordFollowsTheLayout)
{
    // The 300-character history splits into 255 and 45; a document that cleans to nothing gives
    // the supplier code, zero-padded to 14; element 39 reads the works number only for
    // sub-elements 44 and 47.
    const RecordCase cases[] = {
        {"ordinary commitment", [](Despesa&) {}, [](EmpenhoEsperado&) {}},
        {"TPEM AD is ordinary", [](Despesa& d) { d.tpem = QStringLiteral("AD"); }, [](EmpenhoEsperado&) {}},
        {"TPEM RD is an estimate", [](Despesa& d) { d.tpem = QStringLiteral("RD"); },
         [](EmpenhoEsperado& e) { e.tipo = "2"; }},
        {"TPEM ES is an estimate", [](Despesa& d) { d.tpem = QStringLiteral("ES"); },
         [](EmpenhoEsperado& e) { e.tipo = "2"; }},
        {"TPEM GL is global", [](Despesa& d) { d.tpem = QStringLiteral("GL"); },
         [](EmpenhoEsperado& e) { e.tipo = "3"; }},
        {"empty TPEM leaves position 61 blank", [](Despesa& d) { d.tpem = QVariant(); },
         [](EmpenhoEsperado& e) { e.tipo = " "; }},
        {"unknown TPEM leaves position 61 blank", [](Despesa& d) { d.tpem = QStringLiteral("XX"); },
         [](EmpenhoEsperado& e) { e.tipo = " "; }},
        {"carona with PE01 is modality 12",
         [](Despesa& d) { d.proclic = QStringLiteral("7/2016"); d.numlic = 7; },
         [](EmpenhoEsperado& e) { e.modalidadeLicitacao = "12"; e.licitacao = "000072016"; }},
        {"PE01 without carona is 10", [](Despesa& d) { d.proclic = QStringLiteral("8/2016"); d.numlic = 8; },
         [](EmpenhoEsperado& e) { e.modalidadeLicitacao = "10"; e.licitacao = "000082016"; }},
        {"TOM6 is 02", [](Despesa& d) { d.proclic = QStringLiteral("9/2016"); d.numlic = 9; },
         [](EmpenhoEsperado& e) { e.modalidadeLicitacao = "02"; e.licitacao = "000092016"; }},
        {"bid number of the full width",
         [](Despesa& d) { d.proclic = QStringLiteral("11/2016"); d.numlic = 11; },
         [](EmpenhoEsperado& e) { e.modalidadeLicitacao = "04"; e.licitacao = "123456789"; }},
        {"unknown modality is 09 without number",
         [](Despesa& d) { d.proclic = QStringLiteral("10/2016"); d.numlic = 10; }, [](EmpenhoEsperado&) {}},
        {"bid without process number has no number", [](Despesa& d) { d.numlic = 8; },
         [](EmpenhoEsperado& e) { e.modalidadeLicitacao = "10"; }},
        {"element 51 with works number 12",
         [](Despesa& d) {
             // Nature 4490519900 maps to 4.4.90.51.99; codobra 1 is the CADOBRA row whose
             // NUMEROTCE '12' becomes the eight-digit works field.
             d.catec = QStringLiteral("4490519900");
             d.categoria = QStringLiteral("4");
             d.grupo = QStringLiteral("4");
             d.elemento = QStringLiteral("51");
             d.desdobro = QStringLiteral("99");
             d.codobra = 1;
         },
         [](EmpenhoEsperado& e) {
             // Element 51 gives expense kind 4, unlike the default element 30, which gives 3.
             e.categoria = "4";
             e.grupo = "4";
             e.elemento = "51";
             e.subelemento = "99";
             e.tipoDespesa = "4";
             e.obra = "00000012";
         }},
        {"element 39 sub-element 47 with works number",
         [](Despesa& d) { d.catec = QStringLiteral("3390394700"); d.elemento = QStringLiteral("39"); d.codobra = 1; },
         [](EmpenhoEsperado& e) { e.elemento = "39"; e.subelemento = "47"; e.tipoDespesa = "1"; e.obra = "00000012"; }},
        {"element 39 sub-element 05 does not read the works number",
         [](Despesa& d) { d.catec = QStringLiteral("3390390500"); d.elemento = QStringLiteral("39"); d.codobra = 1; },
         [](EmpenhoEsperado& e) { e.elemento = "39"; e.subelemento = "05"; e.tipoDespesa = "1"; }},
        {"history of 300 characters",
         [](Despesa& d) { d.produ = QString(254, u'a') + u'z' + QString(45, u'b'); },
         [](EmpenhoEsperado& e) { e.historico1 = QByteArray(254, 'A') + 'Z'; e.historico2 = QByteArray(45, 'B'); }},
        {"history of 10 characters", [](Despesa& d) { d.produ = QStringLiteral("Papel A4 !"); },
         [](EmpenhoEsperado& e) { e.historico1 = "PAPEL A4 !"; }},
        {"history loses its line breaks", [](Despesa& d) { d.produ = QStringLiteral(u"Serviço de\r\nmanutenção"); },
         [](EmpenhoEsperado& e) { e.historico1 = "SERVICO DEMANUTENCAO"; }},
        {"empty history", [](Despesa& d) { d.produ = QVariant(); },
         [](EmpenhoEsperado& e) { e.historico1 = "NADA INFORMADO"; }},
        {"sub-element absent while (element, 99) exists",
         [](Despesa& d) { d.catec = QStringLiteral("3390308800"); d.desdobro = QStringLiteral("88"); },
         [](EmpenhoEsperado& e) { e.subelemento = "99"; }},
        {"group 1 is payroll whatever the element",
         [](Despesa& d) {
             // Group 1 gives kind 6 even though element 11 alone would fall into another kind.
             d.catec = QStringLiteral("3190110100");
             d.grupo = QStringLiteral("1");
             d.elemento = QStringLiteral("11");
         },
         [](EmpenhoEsperado& e) { e.grupo = "1"; e.elemento = "11"; e.subelemento = "01"; e.tipoDespesa = "6"; }},
        {"element 35 is a service", [](Despesa& d) { d.catec = QStringLiteral("3390350100"); d.elemento = QStringLiteral("35"); },
         [](EmpenhoEsperado& e) { e.elemento = "35"; e.subelemento = "01"; e.tipoDespesa = "1"; }},
        {"element 36 is a service", [](Despesa& d) { d.catec = QStringLiteral("3390360600"); d.elemento = QStringLiteral("36"); },
         [](EmpenhoEsperado& e) { e.elemento = "36"; e.subelemento = "06"; e.tipoDespesa = "1"; }},
        {"element 52 is a purchase",
         [](Despesa& d) {
             // Element 52 leaves the expected kind at its default 3, the same as element 30.
             d.catec = QStringLiteral("4490523400");
             d.categoria = QStringLiteral("4");
             d.grupo = QStringLiteral("4");
             d.elemento = QStringLiteral("52");
         },
         [](EmpenhoEsperado& e) {
             e.categoria = "4";
             e.grupo = "4";
             e.elemento = "52";
             e.subelemento = "34";
         }},
        {"another element is kind 7", [](Despesa& d) { d.catec = QStringLiteral("3390140100"); d.elemento = QStringLiteral("14"); },
         [](EmpenhoEsperado& e) { e.elemento = "14"; e.subelemento = "01"; e.tipoDespesa = "7"; }},
        {"document that cleans to nothing gives the supplier code", [](Despesa& d) { d.codif = 504; },
         [](EmpenhoEsperado& e) { e.credor = "00000000000504"; }},
        {"large amount", [](Despesa& d) { d.vadem = 1234567.89; },
         [](EmpenhoEsperado& e) { e.valor = "0000001234567,89"; }},
    };
    // Each case replaces DESPES, reruns the generator and expects exactly one record of 637
    // characters.
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        Despesa d;
        c.row(d);
        despesas({d});
        run(&ExportRun::Empenhos);
        EmpenhoEsperado e;
        c.record(e);
        expectRecords(kEmpenhos, {e.record()}, 637);
    }
}

// A row change and the full error log it must produce; the file is always expected discarded with
// one record.
struct CheckCase {
    const char* name;
    std::function<void(Despesa&)> row;
    QList<LogEsperado> log;
};

TEST_P(Commitment, EmpenhosChecksLogAndDiscardTheFile)
{
    // Supplier errors come before authoriser errors; when the authoriser check fails, no
    // works-number error is logged for that row.
    const CheckCase cases[] = {
        {"element 39 sub-element 44 without works number",
         [](Despesa& d) { d.catec = QStringLiteral("3390394400"); d.elemento = QStringLiteral("39"); },
         {erroObra(QStringLiteral("00101"))}},
        {"element 51 without works number",
         [](Despesa& d) { d.catec = QStringLiteral("4490519900"); d.elemento = QStringLiteral("51"); },
         {erroObra(QStringLiteral("00101"))}},
        {"supplier without document", [](Despesa& d) { d.codif = 502; }, {erroCredor(QStringLiteral("502"))}},
        {"supplier with a blank document", [](Despesa& d) { d.codif = 503; }, {erroCredor(QStringLiteral("503"))}},
        {"element the court does not list",
         [](Despesa& d) { d.catec = QStringLiteral("3390370100"); d.elemento = QStringLiteral("37"); },
         // the sub-element error that follows has the same key and is not kept
         {{14, QStringLiteral("00101"), QStringLiteral(u"ELEMENTO INFORMADO NO EMPENHO - [37] NÃO É VÁLIDO"),
           kSolucaoEmpenho}}},
        {"neither the sub-element nor 99 listed for the element",
         [](Despesa& d) { d.catec = QStringLiteral("3390350200"); d.elemento = QStringLiteral("35"); },
         {{15, QStringLiteral("00101"), QStringLiteral(u"SUBELEMENTO INFORMADO NO EMPENHO - [35 (02) ] NÃO É VÁLIDO"),
           kSolucaoEmpenho}}},
        {"authoriser registered only after the month", [](Despesa& d) { d.ficha = 11; },
         {{15, QStringLiteral("00101"), QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 2"), kSolucaoOrdenador}}},
        {"no sub-element of the court", [](Despesa& d) { d.catec = QStringLiteral("3390300000"); },
         {{15, QStringLiteral("3.3.90.30"), QStringLiteral(u"SUB ELEMENTO DO TCE NÃO INFORMADO"), kSolucaoTce}}},
        {"the supplier is checked before the authoriser",
         [](Despesa& d) { d.codif = 502; d.ficha = 11; },
         {erroCredor(QStringLiteral("502")),
          {15, QStringLiteral("00101"), QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 2"), kSolucaoOrdenador}}},
        {"the works number is checked last",
         [](Despesa& d) { d.catec = QStringLiteral("3390394400"); d.elemento = QStringLiteral("39"); d.ficha = 11; },
         {{15, QStringLiteral("00101"), QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 2"), kSolucaoOrdenador}}},
    };
    // Every case writes one row, logs and then discards the file, so the discarded status must
    // count one line.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Despesa d;
        c.row(d);
        despesas({d});
        run(&ExportRun::Empenhos);
        expectLog(c.log);
        expectDiscarded(kEmpenhos, 1);
    }
}

TEST_P(Commitment, EachProblemIsLoggedOnceForItsKeyAndEveryRowIsWritten)
{
    // Rows 1 and 2 share supplier 502 and nature 3390300000; rows 3 and 4 have distinct numbers,
    // 00103 and 00104.
    QList<Despesa> rows;
    for (int i = 1; i <= 4; ++i) {
        Despesa d;
        d.pkemp = i;
        d.nempg = QStringLiteral("0010%1").arg(i);
        if (i <= 2) {   // the same supplier without document, the same nature without court sub-element
            d.codif = 502;
            d.catec = QStringLiteral("3390300000");
        } else {        // two works without their number
            d.catec = QStringLiteral("3390394400");
            d.elemento = QStringLiteral("39");
        }
        rows << d;
    }
    despesas(rows);
    run(&ExportRun::Empenhos);
    // Shared keys are logged once: one supplier error and one court sub-element error for the
    // first two rows, and one works error for each later row.
    expectLog({erroCredor(QStringLiteral("502")),
               {15, QStringLiteral("3.3.90.30"), QStringLiteral(u"SUB ELEMENTO DO TCE NÃO INFORMADO"), kSolucaoTce},
               erroObra(QStringLiteral("00103")), erroObra(QStringLiteral("00104"))});
    expectDiscarded(kEmpenhos, 4);
    // 4 × (637 + 2) = 2556 bytes, and 2556 / 1024 ≈ 2.5, shown with a decimal comma.
    EXPECT_EQ(finalStatus().size, QStringLiteral("2,5 Kb"));   // 4 records of 637 characters and CRLF
}

TEST_P(Commitment, EmpenhosOfTheMonthAndUnitInNumberOrder)
{
    // Varies only the key, number, sheet, date and amount of the default row.
    const auto despesa = [](int pkemp, const char* nempg, int ficha, QDate datae, double vadem) {
        Despesa d;
        d.pkemp = pkemp;
        d.nempg = QLatin1String(nempg);
        d.ficha = ficha;
        d.datae = datae;
        d.vadem = vadem;
        return d;
    };
    // Only 00105 and 00101 are entity 1, budgetary, positive and dated in March; the rows of
    // February, April, zero and negative amounts, entity 3 and the extra sheet are all left out.
    despesas({
        despesa(1, "00105", 10, QDate(2016, 3, 31), 10.0),
        despesa(2, "00101", 10, QDate(2016, 3, 1), 20.0),
        despesa(3, "00102", 12, QDate(2016, 3, 10), 30.0),   // entity 3: another unit
        despesa(4, "00103", 13, QDate(2016, 3, 10), 40.0),   // extra-budget
        despesa(5, "00104", 10, QDate(2016, 2, 29), 50.0),
        despesa(6, "00106", 10, QDate(2016, 4, 1), 60.0),
        despesa(7, "00107", 10, QDate(2016, 3, 10), -70.0),  // a reversal
        despesa(8, "00108", 10, QDate(2016, 3, 10), 0.0),
    });
    // e102 takes sheet 12's classification, unit 0101's court code 10101 and the authoriser
    // registered for unit '3'.
    EmpenhoEsperado e105, e101, e102;
    e105.empenho = "0000105";
    e105.data = "31032016";
    e105.valor = "0000000000010,00";
    e101.empenho = "0000101";
    e101.data = "01032016";
    e101.valor = "0000000000020,00";
    e102.cabeca = "002011";
    e102.unidade = "10101";
    e102.funcao = "01";
    e102.subfuncao = "031";
    e102.programa = "0003";
    e102.projativ = "2003";
    e102.empenho = "0000102";
    e102.data = "10032016";
    e102.valor = "0000000000030,00";
    e102.ordenador = "98765432100";

    // Output is in commitment-number order, so 00101 comes before 00105 despite its later key.
    run(&ExportRun::Empenhos);
    expectRecords(kEmpenhos, {e101.record(), e105.record()}, 637);
    // The consolidated run adds entity 3's 00102 between them but still leaves out the
    // extra-budget row.
    run(&ExportRun::Empenhos, true);
    expectRecords(kEmpenhos, {e101.record(), e102.record(), e105.record()}, 637);
}

TEST_P(Commitment, EmpenhosWithoutRowsGiveNoInformation)
{
    // A reversal alone leaves no commitment for March.
    despesas({estorno(1, 1, QStringLiteral("00102"))});
    // The damaged table raises nothing here, so the tables are not read when no commitment is
    // selected.
    ws.writeTabdef(QStringLiteral("TCEPB_ELEMDESP_2013.XML"), "not a data packet");   // never read
    run(&ExportRun::Empenhos);
    // lines() also requires the file to exist, so an empty file is written rather than none.
    EXPECT_TRUE(lines(kEmpenhos).isEmpty());
    EXPECT_EQ(finalStatus().state, FileState::NenhumaInformacao);
    EXPECT_TRUE(observer.errors.isEmpty());
}

// ----------------------------------------------------------- code tables

TEST_P(Commitment, MissingCodeTablesSkipTheirChecks)
{
    // Element 37 is one the element table does not list, as EmpenhosChecksLogAndDiscardTheFile
    // shows.
    Despesa d;
    d.catec = QStringLiteral("3390370100");
    d.elemento = QStringLiteral("37");
    despesas({d});

    // Without the element table the sub-element check still finds nothing for 37.
    QFile::remove(ws.tabdefFolder() + QStringLiteral("TCEPB_ELEMDESP_2013.XML"));
    // Without the element table, the element error (sequence 14) disappears and the sub-element
    // error (sequence 15) is logged.
    run(&ExportRun::Empenhos);
    expectLog({{15, QStringLiteral("00101"), QStringLiteral(u"SUBELEMENTO INFORMADO NO EMPENHO - [37 (01) ] NÃO É VÁLIDO"),
                kSolucaoEmpenho}});
    expectDiscarded(kEmpenhos, 1);

    // Without either table the sub-element goes as the court's nature code gives it.
    QFile::remove(ws.tabdefFolder() + QStringLiteral("TCEPB_SUBELEMDESP_2013.XML"));
    // With neither table, 37 and 01 come from TABCATEC's 3.3.90.37.01, and element 37 falls into
    // kind 7.
    run(&ExportRun::Empenhos);
    EmpenhoEsperado e;
    e.elemento = "37";
    e.subelemento = "01";
    e.tipoDespesa = "7";
    expectRecords(kEmpenhos, {e.record()}, 637);
}

TEST_P(Commitment, DamagedCodeTableIsAnErrorNamingTheFile)
{
    // A non-packet document, a truncated packet and a sub-element table without its key field.
    const struct {
        const char* name;
        const char* file;
        QByteArray content;
    } cases[] = {
        {"element table that is no data packet", "TCEPB_ELEMDESP_2013.XML", "<html>not a table</html>"},
        {"element table cut short", "TCEPB_ELEMDESP_2013.XML",
         "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"ELEMENTO\""},
        {"sub-element table without its key field", "TCEPB_SUBELEMDESP_2013.XML",
         "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
         "<FIELD attrname=\"ELEMENTO\" fieldtype=\"string\" WIDTH=\"2\"/></FIELDS><PARAMS/></METADATA>"
         "<ROWDATA><ROW ELEMENTO=\"30\"/></ROWDATA></DATAPACKET>"},
    };
    // A default commitment is needed so the generator reads the tables at all.
    despesas({Despesa{}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        copyCodeTables();   // both tables whole again
        ws.writeTabdef(QLatin1String(c.file), c.content);
        try {
            run(&ExportRun::Empenhos);
            ADD_FAILURE() << "no error";
        } catch (const db::DataPacketError& e) {
            // The error carries the full path inside the tabdef folder and also names the file in
            // its message.
            EXPECT_EQ(e.fileName(), ws.tabdefFolder() + QLatin1String(c.file));
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.file))) << e.what();
        }
        // A damaged table stops the run before any output file is left behind.
        EXPECT_TRUE(ws.outputFiles().isEmpty()) << ws.outputFiles().join(u' ').toStdString();
    }
}

// ------------------------------------------------------------- Estorno.txt

TEST_P(Commitment, EstornoRecordFollowsTheLayout)
{
    // Reversals write NAO INFORMADO for an empty history, where commitments write NADA INFORMADO;
    // the 120-character history is upper-cased and cut after 119 X and Y.
    const struct {
        const char* name;
        std::function<void(Despesa&)> row;
        std::function<void(EstornoEsperado&)> record;
    } cases[] = {
        {"reversal of 150,00", [](Despesa&) {}, [](EstornoEsperado&) {}},
        {"reversal already liquidated", [](Despesa& d) { d.dtliq = QDate(2016, 3, 21); },
         [](EstornoEsperado& e) { e.liquidado = "S"; }},
        {"empty history", [](Despesa& d) { d.produ = QVariant(); },
         [](EstornoEsperado& e) { e.historico = "NAO INFORMADO"; }},
        {"history cut at 120 characters",
         [](Despesa& d) { d.produ = QString(119, u'x') + QStringLiteral(u"yz\r\nw"); },
         [](EstornoEsperado& e) { e.historico = QByteArray(119, 'X') + 'Y'; }},
        {"reversal of no known commitment", [](Despesa& d) { d.pkempa = QVariant(); },
         [](EstornoEsperado& e) { e.estornado = "0000000"; }},
        {"amount with cents", [](Despesa& d) { d.vadem = -1234.56; },
         [](EstornoEsperado& e) { e.valor = "0000000001234,56"; }},
    };
    // Key 1 and number 00101, dated February, so the March run finds only the reversal, which
    // reports 00101 as the commitment it reverses.
    Despesa empenho;   // committed in February, reversed in March
    empenho.datae = QDate(2016, 2, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is rebuilt for every case, so one case's change never leaks into the next.
        Despesa d = estorno(2, 1, QStringLiteral("00102"));
        c.row(d);
        despesas({empenho, d});
        run(&ExportRun::Estorno);
        EstornoEsperado e;
        c.record(e);
        // Reversal records are 180 characters wide, as EstornoEsperado::record lays out.
        expectRecords(kEstorno, {e.record()}, 180);
    }
}

TEST_P(Commitment, EstornoOfTheMonthAndUnitOnly)
{
    Despesa empenho;
    // Reversals on sheet 12 (entity 3) and sheet 13 (extra-budget), one in April and one on the
    // last day of March.
    Despesa outraUnidade = estorno(3, 1, QStringLiteral("00103"));
    outraUnidade.ficha = 12;
    Despesa extra = estorno(4, 1, QStringLiteral("00104"));
    extra.ficha = 13;
    Despesa abril = estorno(5, 1, QStringLiteral("00105"));
    abril.datae = QDate(2016, 4, 1);
    Despesa fimDoMes = estorno(6, 1, QStringLiteral("00106"));
    fimDoMes.datae = QDate(2016, 3, 31);
    despesas({empenho, estorno(2, 1, QStringLiteral("00102")), outraUnidade, extra, abril, fimDoMes});

    // Only the March reversals of entity 1 on budget sheets are kept: 00102 and 00106.
    run(&ExportRun::Estorno);
    EstornoEsperado e102, e106;
    e106.empenho = "0000106";
    e106.data = "31032016";
    QByteArrayList records = lines(kEstorno);
    // Byte order makes e103 sort last, because its cabeca "002011" is greater than "002010".
    std::sort(records.begin(), records.end());   // the reversals have no order
    EXPECT_EQ(records, (QByteArrayList{e102.record(), e106.record()}));
    EXPECT_TRUE(observer.errors.isEmpty());

    // Consolidation adds entity 3's 00103 but still leaves out the extra-budget and April rows.
    run(&ExportRun::Estorno, true);
    EstornoEsperado e103;
    e103.cabeca = "002011";
    e103.unidade = "10101";
    e103.empenho = "0000103";
    records = lines(kEstorno);
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records, (QByteArrayList{e102.record(), e106.record(), e103.record()}));
}

TEST_P(Commitment, EstornoWithoutRowsGivesNoInformation)
{
    // The default row is a positive commitment, so the reversal file gets no record.
    despesas({Despesa{}});
    run(&ExportRun::Estorno);
    EXPECT_TRUE(lines(kEstorno).isEmpty());
    EXPECT_EQ(finalStatus().state, FileState::NenhumaInformacao);
}

// ------------------------------------------------------- numbering formats

TEST_P(Commitment, CommitmentNumbersFollowTheEntityFormat)
{
    // D and M format the commitment's own number, while the reversed number keeps the plain
    // digits: "12/3456" gives 0012456 as empenho but 0123456 as estornado.
    const struct {
        const char* formato;   // CADCLI.FORMATO_EMP, NULL meaning "P"
        const char* empenho;
        QByteArray esperado;
        QByteArray estornado;  // the reversed commitment's number is a plain code
    } cases[] = {
        {"D", "123/456", "0123456", "0123456"},
        {"D", "1234/567", "1234567", "1234567"},
        {"D", "12/3456", "0012456", "0123456"},
        {"M", "123456", "0123456", "0123456"},
        {"M", "12345", "0012345", "0012345"},
        {"P", "00123", "0000123", "0000123"},
        {nullptr, "2016/123", "2016123", "2016123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empenho);
        // Sets the format of every CADCLI row; a null formato is bound for the "P" case.
        ws.execute(QStringLiteral("UPDATE CADCLI SET FORMATO_EMP = ?"),
                   {c.formato ? QVariant(QLatin1String(c.formato)) : QVariant()});
        Despesa empenho;
        empenho.nempg = QLatin1String(c.empenho);
        // The reversal repeats the commitment's number, so both files are checked against the same
        // formatted value.
        despesas({empenho, estorno(2, 1, QLatin1String(c.empenho))});

        run(&ExportRun::Empenhos);
        EmpenhoEsperado e;
        e.empenho = c.esperado;
        expectRecords(kEmpenhos, {e.record()}, 637);

        run(&ExportRun::Estorno);
        EstornoEsperado r;
        r.estornado = c.estornado;
        r.empenho = c.esperado;
        expectRecords(kEstorno, {r.record()}, 180);
    }
}

// The second script holds the CHAR/TIMESTAMP/DOUBLE variant; the suffix is chosen by parameter
// index, not read from the script name.
INSTANTIATE_TEST_SUITE_P(Schemas, Commitment, ::testing::Values("vora_schema.sql", "vora_schema_char.sql"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Plain" : "CharTimestamp");
                         });

} // namespace
