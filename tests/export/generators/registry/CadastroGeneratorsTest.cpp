// Registry files of March 2016, unit 2010 (entities 1 and 2; entity 3 is unit 2011):
// suppliers (item 35), authorisers (item 36) and payroll grouping codes (item 37),
// against both the plain schema and the CHAR/TIMESTAMP/DOUBLE one of converted
// databases. Expected records are written out field by field from the layouts.

#include "export/generators/SchemaGeneratorTest.h"
#include "support/ReferenciaContabil.h"

#include "core/db/Transaction.h"
#include "export/generators/CadastroSql.h"

namespace {

// Budget sheets of the three entities and the bids of the year.
const char* const kCenario = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (11, 2, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (12, 3, 'N');
INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (1, '003/2016', 'PP01', '2016-03-31');
INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (1, '002/2016', 'PP01', '2016-02-29');
INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (3, '001/2016', 'CON4', '2016-03-01');
)";

// Output file names as handed to the generators; the last test also expects them, behind the same
// prefix, as the name in the final status.
const QString kFornecedores = QStringLiteral("Fornecedores.txt");
const QString kOrdenador = QStringLiteral("Ordenador.txt");
const QString kFolha = QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt");

// The one solution text expected on every supplier error row, whatever check failed.
const QString kSolucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
// Expected for each case where the INSMF itself is rejected: 11 unpunctuated digits, a null, or no
// digits at all.
const QString kDocumentoInvalido = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");

// Records of 107, 73 and 102 characters.
QString fornecedor(const char* cabeca, const char* documento, const char* nome, const char* tipo)
{
    // Field widths 6 + 14 + 80 + 1 + 6 add up to the 107 characters of a supplier record; the
    // document field is zero-filled to 14, so an 11-digit CPF comes out as 000 followed by its
    // digits.
    return record({{QLatin1String(cabeca), 6}, {QLatin1String(documento), 14}, {QString::fromLatin1(nome), 80},
                   {QLatin1String(tipo), 1}, {QStringLiteral("000000"), 6}});
}

QString ordenador(const char* unidade, const char* cpf, const char* nome)
{
    // Field widths 6 + 11 + 50 + 6 add up to 73 characters, and the CPF field is 11 wide: a
    // 9-digit code is zero-filled to fit.
    return record({{QLatin1String(unidade), 6}, {QLatin1String(cpf), 11}, {QString::fromLatin1(nome), 50},
                   {QStringLiteral("000000"), 6}});
}

QString folha(const char* unidade, const char* codigo, const QString& descricao)
{
    // Field widths 6 + 10 + 80 + 6 add up to 102 characters; the description is a QString rather
    // than a Latin-1 pointer, so accented text reaches the record unchanged.
    return record({{QLatin1String(unidade), 6}, {QLatin1String(codigo), 10}, {descricao, 80},
                   {QStringLiteral("000000"), 6}});
}

// Each test starts from kCenario: one budget sheet per entity and three bids homologated on 29
// February, 31 March and 1 March; TEST_P runs every test once per parameter given by the
// instantiation at the end.
class Registry : public SchemaGeneratorTest {
protected:
    // Runs before each test, so data a test adds never reaches another; cases looping inside one
    // test must clear their own tables.
    void SetUp() override { ws.executeScript(QString::fromUtf8(kCenario)); }

    void sql(const QString& script) { ws.executeScript(script); }

    // A supplier with one commitment on `ficha` dated `datae`.
    void fornecedorComEmpenho(int codif, const QVariant& insmf, const QVariant& nome, int ficha = 10,
                              const QDate& datae = QDate(2016, 3, 10))
    {
        // insmf and nome are QVariants, so a case can pass a null for either; the supplier row
        // goes in before the commitment that refers to its CODIF.
        ws.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (?, ?, ?)"), {codif, insmf, nome});
        // PKEMP is codif * 10 + ficha, which keeps keys apart across suppliers and sheets:
        // supplier 501 on sheet 10 gets 5020, supplier 503 on sheet 12 gets 5042; the amount is
        // always 100.
        ws.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODIF) VALUES (?, ?, ?, 100, ?)"),
                   {codif * 10 + ficha, ficha, datae, codif});
    }

    // Suppliers of commitments before, in and after March, of two entities of one unit
    // and of the chamber, and the bidders of bids homologated in and out of the month.
    void fornecedoresDeEmpenhosELicitacoes()
    {
        // Supplier 501 gets PKEMP 5020 on sheet 10, entity 1.
        fornecedorComEmpenho(501, QStringLiteral("123.456.789-01"), QStringLiteral("JOSE DA SILVA"), 10,
                             QDate(2016, 1, 5));   // no lower date bound
        // Further commitments of supplier 501 with explicit keys 9001 and 9002, outside the codif
        // * 10 + ficha range.
        const QString empenho
            = QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODIF) VALUES (?, ?, ?, 10, 501)");
        ws.execute(empenho, {9001, 11, QDate(2016, 3, 31)});   // the same supplier for entity 2 of the same unit
        ws.execute(empenho, {9002, 10, QDate(2016, 3, 2)});    // a second commitment of entity 1: still one row
        // Its only way into March is bid 003/2016 (PP01), homologated on 31 March.
        fornecedorComEmpenho(502, QStringLiteral("12.345.678/0001-90"), QStringLiteral("PAPELARIA LTDA"), 10,
                             QDate(2016, 4, 1));   // committed after the month, but a bidder in it
        // Sheet 12 belongs to entity 3, so this supplier is expected only in the consolidated run,
        // under head 002011.
        fornecedorComEmpenho(503, QStringLiteral("11.222.333/0001-44"), QStringLiteral("CAMARA FORNECEDOR LTDA"), 12);
        // Supplier 504 is listed through bid 003/2016. Supplier 507 bid only in February's
        // 002/2016 and under TOM3, which has no TCEPI_LICIT row, so it is never listed. Supplier
        // 508 bid on the chamber's 001/2016 and appears only when consolidated. Document
        // 10.101.010/0001-01 has no DESFOR row and yields nothing.
        sql(QStringLiteral(
            "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (504, '98.765.432/0001-10', 'LICITANTE UM LTDA');\n"
            "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (507, '55.666.777/0001-88', 'LICITANTE DE FEVEREIRO');\n"
            "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (508, '99.888.777/0001-66', 'LICITANTE DA CAMARA');\n"
            // bidders of the bid homologated on 31 March, one of them not registered as a supplier
            "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) "
            "VALUES (1, '003/2016', 'PP01', '98.765.432/0001-10');\n"
            "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) "
            "VALUES (1, '003/2016', 'PP01', '12.345.678/0001-90');\n"
            "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) "
            "VALUES (1, '003/2016', 'PP01', '10.101.010/0001-01');\n"
            // a bidder and a commitment of the same supplier and entity: one row
            "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) "
            "VALUES (1, '003/2016', 'PP01', '123.456.789-01');\n"
            // the bid of February, and one of the same number under another modality
            "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) "
            "VALUES (1, '002/2016', 'PP01', '55.666.777/0001-88');\n"
            "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) "
            "VALUES (1, '003/2016', 'TOM3', '55.666.777/0001-88');\n"
            // the chamber's bid (unit 2011)
            "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) "
            "VALUES (3, '001/2016', 'CON4', '99.888.777/0001-66');\n"));
    }

    // The records of a file of March kept without errors, sorted: the queries have no
    // ordering.
    QStringList records(void (ExportRun::*generator)(), const QString& fileName, int width, bool consolidado = false)
    {
        // Sorting makes the comparison independent of row order; the state check fails the test
        // without stopping it when the run does not end in GeradoComSucesso.
        const QStringList lines = sorted(run(generator, fileName, width, consolidado));
        EXPECT_EQ(finalState(), FileState::GeradoComSucesso);
        return lines;
    }

    // The last status the observer recorded, or a default FileStatus when none was reported, so
    // the checks never read from an empty list.
    FileStatus finalStatus() const { return observer.changed.isEmpty() ? FileStatus{} : observer.changed.last(); }
};

// ---------------------------------------------------------- Fornecedores.txt

TEST_P(Registry, FornecedoresRecordFollowsTheLayout)
{
    // Each case loads a single supplier and expects exactly its one record.
    const struct {
        const char* name;
        QVariant insmf;
        QVariant nome;
        QString record;
    } cases[] = {
        {"CPF with its punctuation", QStringLiteral("123.456.789-01"), QStringLiteral(u"José d'Ávila"),
         fornecedor("002010", "00012345678901", "JOSE D AVILA", "1")},
        {"CNPJ with its punctuation", QStringLiteral("12.345.678/0001-90"), QStringLiteral("Papelaria Central Ltda"),
         fornecedor("002010", "12345678000190", "PAPELARIA CENTRAL LTDA", "2")},
        // Fourteen characters that are all digits are a CNPJ, not a punctuated CPF.
        {"CNPJ without punctuation", QStringLiteral("12345678000190"), QStringLiteral("CONSTRUTORA NORTE LTDA"),
         fornecedor("002010", "12345678000190", "CONSTRUTORA NORTE LTDA", "2")},
        {"CPF padded with blanks as a CHAR column holds it", QStringLiteral("123.456.789-01    "),
         QStringLiteral("JOSE"), fornecedor("002010", "00012345678901", "JOSE", "1")},
        {"name of the full width with blanks around", QStringLiteral("123.456.789-01"),
         QStringLiteral("  ") + QString(78, u'b'), fornecedor("002010", "00012345678901", QByteArray(78, 'B').constData(), "1")},
    };
    // DESPES and DESFOR are emptied per case, so only this case's supplier, committed on sheet 10
    // on 10 March, reaches the file. In the first case 123.456.789-01 becomes 00012345678901 with
    // type 1, and José d'Ávila becomes JOSE D AVILA. In the last case the two leading blanks go
    // and the 78 letters are capitalised.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM DESPES; DELETE FROM DESFOR;"));
        fornecedorComEmpenho(501, c.insmf, c.nome);
        EXPECT_EQ(records(&ExportRun::Fornecedores, kFornecedores, 107), QStringList{c.record});
    }
}

TEST_P(Registry, FornecedoresChecksLogTheFirstProblemAndDiscardTheFile)
{
    // Only supplier 505 is faulty; 506 is valid, so each case must log exactly one error naming
    // 505. A 13-digit CNPJ passes the document check but fails the type check. An unpunctuated
    // 11-digit CPF fails as a document, although 14 unpunctuated digits are accepted above.
    const struct {
        const char* name;
        QVariant insmf;
        QVariant nome;
        QString erro;
    } cases[] = {
        {"11-digit CPF without punctuation", QStringLiteral("12345678901"), QStringLiteral("MARIA SOUZA"),
         kDocumentoInvalido},
        {"no INSMF", QVariant(), QStringLiteral("ANTONIO LIMA"), kDocumentoInvalido},
        {"INSMF without digits", QStringLiteral("..."), QStringLiteral("ANTONIO LIMA"), kDocumentoInvalido},
        {"no name", QStringLiteral("123.456.789-01"), QVariant(), QStringLiteral("NOME DO FORNECEDOR INVALIDO")},
        {"blank name", QStringLiteral("123.456.789-01"), QStringLiteral("   "),
         QStringLiteral("NOME DO FORNECEDOR INVALIDO")},
        {"CNPJ missing a digit", QStringLiteral("12.345.678/0001-9"), QStringLiteral("OFICINA LTDA"),
         QStringLiteral("TIPO DO FORNECEDOR INVALIDO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM DESPES; DELETE FROM DESFOR;"));
        fornecedorComEmpenho(505, c.insmf, c.nome, 10);
        fornecedorComEmpenho(506, QStringLiteral("987.654.321-00"), QStringLiteral("CARLOS PEREIRA"));
        // A fresh observer per case, so errors and statuses of an earlier case do not add to this
        // one.
        observer = RecordingObserver{};
        ws.runGenerator(observer, 3, &ExportRun::Fornecedores);

        // ASSERT ends the case here, so first() is never read from an empty list.
        ASSERT_EQ(observer.errors.size(), 1);
        const ErrorLogRow& row = observer.errors.first();
        EXPECT_EQ(row.seq, 42);
        EXPECT_EQ(row.tipo, QStringLiteral("FORNECEDORES"));
        EXPECT_EQ(row.id, QStringLiteral("505"));
        EXPECT_EQ(row.erro, c.erro);
        EXPECT_EQ(row.solucao, kSolucao);
        // Both rows were written, then the file was removed.
        EXPECT_EQ(finalStatus().state, FileState::DadosIncorretos);
        // Two lines means writing went on past the faulty 505 to the valid 506 before the file was
        // given up.
        EXPECT_EQ(finalStatus().lines, 2);
        // The absence of the file under its run name shows that the written file was removed, not
        // just left flagged.
        EXPECT_FALSE(ws.outputFiles().contains(QStringLiteral("2010032016") + kFornecedores));
    }
}

TEST_P(Registry, FornecedoresOfCommitmentsUpToTheMonthAndOfBidsHomologatedInIt)
{
    fornecedoresDeEmpenhosELicitacoes();

    // Papelaria comes in only through the bid and Licitante Um only as a bidder; JOSE's bid for
    // entity 1 merges with its commitments into one row.
    const QString jose = fornecedor("002010", "00012345678901", "JOSE DA SILVA", "1");
    const QString papelaria = fornecedor("002010", "12345678000190", "PAPELARIA LTDA", "2");
    const QString licitante = fornecedor("002010", "98765432000110", "LICITANTE UM LTDA", "2");
    // One row per supplier and entity: entities 1 and 2 share the unit head.
    EXPECT_EQ(records(&ExportRun::Fornecedores, kFornecedores, 107), sorted({jose, jose, papelaria, licitante}));
    // The consolidated run adds the supplier of sheet 12 and the bidder of 001/2016, both under
    // 002011; LICITANTE DE FEVEREIRO stays out of both runs.
    EXPECT_EQ(records(&ExportRun::Fornecedores, kFornecedores, 107, true),
              sorted({jose, jose, papelaria, licitante,
                      fornecedor("002011", "11222333000144", "CAMARA FORNECEDOR LTDA", "2"),
                      fornecedor("002011", "99888777000166", "LICITANTE DA CAMARA", "2")}));
}

// The suppliers' statement against the one it replaced (the year's commitments joined
// directly): the same rows in the same order, for every entity filter and several months.
TEST_P(Registry, FornecedoresStatementGivesTheRowsOfTheFormerOne)
{
    // Reuses the fixture above, so the statements have commitments, bids, entities and dates to
    // tell apart.
    fornecedoresDeEmpenhosELicitacoes();
    db::Transaction tr(ws.dm().Conexao(), db::Transaction::Mode::ReadOnly);
    int conferidas = 0;
    // January, March and December windows. Only March holds homologation dates (1 and 31 March).
    // December's end date also takes in the April commitment, and January sees only the commitment
    // of 5 January.
    for (const auto& [inicio, fim] : {std::pair{"'01.01.2016'", "'31.01.2016'"}, {"'01.03.2016'", "'31.03.2016'"},
                                     {"'01.12.2016'", "'31.12.2016'"}}) {
        const QString dataIni = QString::fromLatin1(inicio);
        const QString dataFim = QString::fromLatin1(fim);
        // Entity filters: unit 2010's two entities, the chamber alone, and an empty string that
        // drops the condition altogether.
        for (const QString& empresas : {QStringLiteral("1,2"), QStringLiteral("3"), QString()}) {
            SCOPED_TRACE((dataFim + QLatin1Char(' ') + empresas).toStdString());
            // Builds the entity clause for a table alias: alias D with 1,2 gives " AND (D.EMPRESA
            // IN(1,2))". The commitment half filters on the sheet's entity, the bid half on the
            // participant's.
            const auto filtro = [&](const char* alias) {
                return empresas.isEmpty()
                    ? QString()
                    : QStringLiteral(" AND (%1.EMPRESA IN(%2))").arg(QLatin1String(alias), empresas);
            };
            // Reference statement: suppliers with commitments dated up to the end date, united
            // with suppliers whose document bid on a bid homologated inside the window; UNION
            // drops rows repeated across the two halves.
            const QString anterior
                = "SELECT DISTINCT D.EMPRESA, A.INSMF, A.NOME, A.CODIF FROM DESFOR A INNER JOIN DESPES E ON E.CODIF = "
                  "A.CODIF INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE E.DATAE <= "
                + dataFim + filtro("D")
                + " UNION SELECT DISTINCT P.EMPRESA, A.INSMF, A.NOME, A.CODIF FROM DESFOR A INNER JOIN "
                  "TCEPI_PARTICIPANTES P ON P.DOCUMENTO = A.INSMF INNER JOIN TCEPI_LICIT L ON P.EMPRESA = L.EMPRESA "
                  "AND P.NUMERO = L.NUMERO AND P.MODALIDADE = L.MODALIDADE WHERE (L.DATAHOMO >= "
                + dataIni + " AND L.DATAHOMO <= " + dataFim + ")" + filtro("P") + " GROUP BY 1,2,3,4";
            // Read through the same helper and transaction as the current statement, so any
            // difference comes from the SQL text alone.
            const QList<QStringList> esperadas = ReferenciaContabil::linhas(tr, anterior);
            // The current statement takes the same quoted date literals and both alias-specific
            // filters, each either empty or already starting with AND.
            const QString atual = cadastro::sqlFornecedores(dataIni, dataFim, filtro("D"), filtro("P"));
            EXPECT_EQ(ReferenciaContabil::linhas(tr, atual), esperadas);
            // Counts the compared rows, so the final check can tell real comparisons from pairs of
            // empty results.
            conferidas += esperadas.size();
        }
    }
    EXPECT_GT(conferidas, 15);   // the fixture gives the statements rows to compare
}

// ------------------------------------------------------------- Ordenador.txt

TEST_P(Registry, OrdenadoresWithAccountabilityInTheMonth)
{
    // Only DTPRESTACAO inside March counts: 1 and 31 March are in, 29 February and 1 April are
    // out. UNIDADE 1 and 2 both come out under head 002010 and 3 under 002011; UNIDADE 9 matches
    // no entity and is never listed.
    sql(QStringLiteral(
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('12345678901', '1', "
        "'Antônio d''Ávila-Neto', '2016-03-01');\n"
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('123456789', '2', 'ANA MARIA', "
        "'2016-03-31');\n"
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('11111111111', '1', 'ANTERIOR', "
        "'2016-02-29');\n"
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('22222222222', '1', 'POSTERIOR', "
        "'2016-04-01');\n"
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('33333333333', '3', 'PAULO LIMA', "
        "'2016-03-15');\n"
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('44444444444', '9', "
        "'SEM ENTIDADE', '2016-03-15');\n"));
    // Accents are dropped, the apostrophe becomes a blank and the hyphen disappears: Antônio
    // d'Ávila-Neto gives ANTONIO D AVILANETO.
    const QString antonio = ordenador("002010", "12345678901", "ANTONIO D AVILANETO");
    // The 9-digit code 123456789 is zero-filled to 00123456789.
    const QString ana = ordenador("002010", "00123456789", "ANA MARIA");

    EXPECT_EQ(records(&ExportRun::Ordenador, kOrdenador, 73), sorted({antonio, ana}));
    EXPECT_EQ(records(&ExportRun::Ordenador, kOrdenador, 73, true),
              sorted({antonio, ana, ordenador("002011", "33333333333", "PAULO LIMA")}));
}

// ----------------------------------------- CodigoAgrupamentoFolhaPagamento.txt

TEST_P(Registry, FolhaCodesRegisteredInTheMonthOncePerUnitOfTheirLiquidations)
{
    // The three commitments give entities 1, 2 and 3 each a PKEMP for DESSUB to refer to; only
    // DATACAD bounds the listing. Code 4 is registered in March but never used, and code 12 is
    // used in March but registered in February, so neither is expected.
    sql(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 10, '2016-01-05', 1000);\n"
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 11, '2016-01-05', 1000);\n"
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 12, '2016-01-05', 1000);\n"
        "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('3', 'Folha do Magistério', '2016-03-31');\n"
        "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('12', 'FOLHA DOS EFETIVOS', '2016-02-29');\n"
        "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('4', 'FOLHA SEM USO', '2016-03-01');\n"
        // code 3 used by entities 1 and 2 (unit 2010) and by entity 3 (unit 2011), in any month
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLAN, VALOR, TCMCE_TIPOFOLHA) VALUES (1, 1, '2016-01-31', 500, '3');\n"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLAN, VALOR, TCMCE_TIPOFOLHA) VALUES (1, 2, '2016-03-31', 500, '3');\n"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLAN, VALOR, TCMCE_TIPOFOLHA) VALUES (2, 1, '2016-04-30', 500, '3');\n"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLAN, VALOR, TCMCE_TIPOFOLHA) VALUES (3, 1, '2016-03-31', 500, '3');\n"
        // code 12, registered in February, used in March
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLAN, VALOR, TCMCE_TIPOFOLHA) VALUES (2, 2, '2016-03-31', 500, '12');\n"));
    // The description goes as stored: neither cleaned nor in capitals.
    const QStringList expected = sorted({folha("002010", "0000000003", QStringLiteral(u"Folha do Magistério")),
                                         folha("002011", "0000000003", QStringLiteral(u"Folha do Magistério"))});
    // Code 3 is expected under 002011 even in the non-consolidated run, so both modes compare
    // against one list; entities 1 and 2 collapse into a single 002010 row, and code 3 is
    // zero-filled to 0000000003.
    for (const bool consolidado : {false, true}) {
        SCOPED_TRACE(consolidado);
        EXPECT_EQ(records(&ExportRun::CodigoAgrupamentoFolhaPagamento, kFolha, 102, consolidado), expected);
    }
}

// ---------------------------------------------------------------- all three

TEST_P(Registry, NothingToListGivesNoInformation)
{
    // Data that none of the three lists: a supplier after the month, an authoriser and
    // a grouping code of February.
    fornecedorComEmpenho(501, QStringLiteral("123.456.789-01"), QStringLiteral("JOSE"), 10, QDate(2016, 4, 1));
    // DESSUB PKEMP 5020 is the commitment just made, 501 * 10 + 10, so grouping code 1 is used,
    // but it was registered in February.
    sql(QStringLiteral(
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('1', '1', 'A', '2016-02-01');\n"
        "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('1', 'F', '2016-02-01');\n"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLAN, VALOR, TCMCE_TIPOFOLHA) VALUES (5020, 1, '2016-03-31', 1, '1');\n"));
    // One case per generator with the caption it must report; captions are compared exactly,
    // trailing blank included.
    const struct {
        void (ExportRun::*generator)();
        QString file;
        QString caption;
    } cases[] = {
        {&ExportRun::Fornecedores, kFornecedores, QStringLiteral("46. FORNECEDORES")},
        {&ExportRun::Ordenador, kOrdenador, QStringLiteral("47. ORDENADORES ")},
        {&ExportRun::CodigoAgrupamentoFolhaPagamento, kFolha,
         QStringLiteral(u"46. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // With nothing to list the run must return no lines at all; width 0 is passed because no
        // record width is checked.
        EXPECT_TRUE(run(c.generator, c.file, 0).isEmpty());
        // Exactly one caption is expected, that of this generator, so none may linger from the
        // previous case.
        EXPECT_EQ(observer.captions, QStringList{c.caption});
        // Even with no information, the final status still carries the file's name.
        EXPECT_EQ(finalStatus().name, QStringLiteral("2010032016") + c.file);
        EXPECT_EQ(finalState(), FileState::NenhumaInformacao);
    }
}

// Registers every Registry test once per schema parameter the macro supplies.
INSTANTIATE_SCHEMA_GENERATOR_TEST(Registry);

} // namespace
