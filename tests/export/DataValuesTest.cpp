// Values of the database that a SAGRES field cannot hold are data, not faults: the
// file gets one log row naming the row, the field and the value, and status "0"; the
// run goes on. Against both fixture schemas, March 2016, unit 2010 (entities 1 and 2;
// entity 3 is unit 2011).

#include "export/generators/SchemaGeneratorTest.h"


namespace {

// Budget units, a sheet of entity 1 and one of entity 3, a supplier with a commitment.
const char* const kCenario = R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '020', '01', '0201', 'ADMINISTRACAO', 20101);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (10, 1, '0201', 'N', '333903900');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (12, 3, '0201', 'N', '333903900');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'RECURSOS ORDINARIOS', '01');
INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('12345-6', '001', '111', 1, '001', '001');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('12345-6', 1, '111110200', '001', '001');
INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (501, '12.345.678/0001-90', 'PAPELARIA CENTRAL LTDA');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (1, 10, '00101', '2016-03-02', 100, 501);
)";

// One odd value per case: the SQL that plants it on top of kCenario, the generator member to run,
// the file it would have produced, whether the run is consolidated, and the tipo, id and erro of
// the single log row expected.
struct Caso {
    const char* name;
    QString sql;                        // the odd value, on top of the scenario
    // Bound to each statement of sql that contains '?'; statements without '?' get no parameters.
    QVariantList params;
    // Pointer to an ExportRun member, handed to runGenerator, which calls it.
    void (ExportRun::*generator)();
    const char* file;
    bool consolidado;
    QString tipo;
    QString id;
    QString erro;
};

// Expected erro for the seven-digit unit case; the row's id carries the code itself, "2011999".
const QString kUnidadeLonga = QStringLiteral("CODIGO DA UNIDADE GESTORA COM MAIS DE 6 DIGITOS");

// The erro shows each value as the field would hold it. "FP-103" loses its hyphen and is padded to
// ten as "00000FP103". The two characters U+00C3 U+0081 appear as "A?" once the accent is stripped
// and the unmappable one becomes '?'. A missing liquidation leaves two blanks in the payment's id.
const Caso kCasos[] = {
    {"letter in a digits field (an authoriser's CPF)",
     QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('1234567890A', '1', 'MARIA', '2016-03-10')"),
     {}, &ExportRun::Ordenador, "Ordenador.txt", false, QStringLiteral("ORDENADORES"), QStringLiteral("1234567890A"),
     QStringLiteral("CAMPO CODIGO COM VALOR \"1234567890A\" FORA DO LEIAUTE (ESPERADO DIGITOS)")},
    {"hyphen in a payroll grouping code",
     QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('FP-103', 'FOLHA', '2016-03-02');"
                    "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLAN, VALOR, TCMCE_TIPOFOLHA) VALUES (1, 1, '2016-03-05', 100, ?)"),
     {QStringLiteral("FP-103")}, &ExportRun::CodigoAgrupamentoFolhaPagamento, "CodigoAgrupamentoFolhaPagamento.txt",
     false, QStringLiteral("AGRUPAMENTO FOLHA"), QStringLiteral("FP-103"),
     QStringLiteral("CAMPO CODIGO COM VALOR \"00000FP103\" FORA DO LEIAUTE (ESPERADO DIGITOS)")},
    {"UTF-8 bytes of a supplier's name (C3 81: 0x81 is no character)",
     QStringLiteral("UPDATE DESFOR SET NOME = ? WHERE CODIF = 501"), {QStringLiteral(u"\u00C3\u0081GUA LIMPA LTDA")},
     &ExportRun::Fornecedores, "Fornecedores.txt", false, QStringLiteral("FORNECEDORES"), QStringLiteral("501"),
     QStringLiteral("CAMPO NOME COM VALOR \"A?GUA LIMPA LTDA\" FORA DO LEIAUTE (BYTE 0X81 SEM CARACTERE NO WINDOWS-1252)")},
    {"code longer than its field: a seven-digit unit code, consolidated run",
     QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 2011999 WHERE EMPRESA = 3;"
                    "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('12345678901', '3', 'JOSE', '2016-03-10')"),
     {}, &ExportRun::Ordenador, "Ordenador.txt", true, QStringLiteral("ORDENADORES"), QStringLiteral("2011999"),
     kUnidadeLonga},
    {"payment without its liquidation number",
     QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, CHEQN, VALOR, DTLAN) "
                    "VALUES (1, 1, '00101', NULL, '12345-6', 1, '101', 100, '2016-03-10')"),
     {}, &ExportRun::Pagamentos, "Pagamentos.txt", false, QStringLiteral("PAGAMENTOS"),
     QStringLiteral("EMPENHO: 00101 LIQUIDACAO:  DATA: 10/03/2016"),
     QStringLiteral("PAGAMENTO SEM UNIDADE ORCAMENTARIA, EMPENHO, LIQUIDACAO OU ENTIDADE")},
};

// The parameters are the fixture schema file and an index into kCasos, so every case runs against
// both schemas.
class DataValues : public ::testing::TestWithParam<std::tuple<const char*, int>> {
protected:
    // Called by the initializer of the workspace member, so the schema comes from GetParam before
    // ExportWorkspace is built.
    static ExportWorkspace::Options options()
    {
        ExportWorkspace::Options o;
        o.schema = QString::fromLatin1(std::get<0>(GetParam()));
        return o;
    }
    ExportWorkspace ws{options()};
    RecordingObserver observer;
};

TEST_P(DataValues, OddValueGivesOneLogRowAndTheFileIsNotProduced)
{
    const Caso& c = kCasos[std::get<1>(GetParam())];
    SCOPED_TRACE(c.name);
    // The shared scenario goes in first; the case's statements then change it or add to it.
    ws.executeScript(QString::fromUtf8(kCenario));
    // Statements are split on ';'. Any statement with a '?' receives all of the case's parameters,
    // so one case can mix plain and bound statements.
    const QStringList statements = c.sql.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& statement : statements)
        ws.execute(statement, statement.contains(QLatin1Char('?')) ? c.params : QVariantList{});

    // Returns the file-name prefix of the run, used below to look the output file up.
    const QString prefixo = ws.runGenerator(observer, 3, c.generator, c.consolidado);

    // The last status change must be DadosIncorretos and the file must be absent: one bad value
    // withholds the whole file.
    ASSERT_FALSE(observer.changed.isEmpty());
    EXPECT_EQ(observer.changed.last().state, FileState::DadosIncorretos);
    EXPECT_FALSE(ws.outputFiles().contains(prefixo + QLatin1String(c.file)));
    // Exactly one log row; the run goes past the bad value and logs it once.
    ASSERT_EQ(observer.errors.size(), 1);
    const ErrorLogRow& row = observer.errors.first();
    EXPECT_EQ(row.tipo, c.tipo);
    EXPECT_EQ(row.id, c.id);
    EXPECT_EQ(row.erro, c.erro);
    // Every row also carries a suggested solution.
    EXPECT_FALSE(row.solucao.isEmpty());
}

// Combine gives 2 schemas × 5 cases, that is 10 instances.
INSTANTIATE_TEST_SUITE_P(Schemas, DataValues,
                         ::testing::Combine(::testing::Values("vora_schema.sql", "vora_schema_char.sql"),
                                            ::testing::Range(0, static_cast<int>(std::size(kCasos)))),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
                             // Names become Plain_0 … CharTimestamp_4, because gtest parameter
                             // names accept only letters, digits and underscores, not a file name
                             // with dots.
                             return std::string(std::get<0>(info.param) == std::string("vora_schema.sql") ? "Plain"
                                                                                                        : "CharTimestamp")
                                 + "_" + std::to_string(std::get<1>(info.param));
                         });

} // namespace
