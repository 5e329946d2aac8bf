// Budget and planning files (items 1 to 6) on small scenarios, against both the
// plain schema and the CHAR/TIMESTAMP/DOUBLE one of converted databases. Expected
// records are written out from the layouts.

#include "BudgetExport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A text field: left-aligned, blank-padded to `width`.
QByteArray pad(const QByteArray& text, int width)
{
    // Truncates as well as pads, so a longer expected text is cut to `width`; pad("", 50) is 50
    // blanks.
    return text.leftJustified(width, ' ', true);
}

// Converts records to std::string so gtest prints both sides readably when a comparison fails.
std::vector<std::string> printable(const QByteArrayList& lines)
{
    std::vector<std::string> result;
    for (const QByteArray& line : lines)
        result.push_back(line.toStdString());
    return result;
}

void expectRecords(const BudgetExport& ws, const QString& file, int width, const QByteArrayList& expected)
{
    // Guards the expectations themselves: a hand-built record of the wrong width stops the test
    // before it is compared with the file.
    for (const QByteArray& line : expected)
        ASSERT_EQ(line.size(), width) << "expected record of wrong width: " << line.toStdString();
    // Compares whole files in order, so a missing, extra or reordered record fails the test.
    EXPECT_EQ(printable(ws.lines(file)), printable(expected)) << file.toStdString();
}

// Requires exactly one logged row with status E. Callers pass the item number of the refusing
// generator as seq.
void expectOnlyError(const BudgetExport& ws, int seq, const QString& tipo, const QString& id, const QString& erro,
                     const QString& solucao)
{
    // ASSERT stops the helper, so first() is never reached on an empty log.
    ASSERT_EQ(ws.log().size(), 1);
    const ErrorLogRow& row = ws.log().first();
    EXPECT_EQ(row.seq, seq);
    EXPECT_EQ(row.status, QStringLiteral("E"));
    EXPECT_EQ(row.tipo, tipo);
    EXPECT_EQ(row.id, id);
    EXPECT_EQ(row.erro, erro);
    EXPECT_EQ(row.solucao, solucao);
}

// The parameter is a schema file name; every test runs once per file listed in
// INSTANTIATE_TEST_SUITE_P.
class Planejamento : public ::testing::TestWithParam<const char*> {
protected:
    // Built per test from GetParam(), so each test starts on a new workspace created from that
    // schema.
    BudgetExport ws{QString::fromLatin1(GetParam())};
};

// ------------------------------------------------------------------ file 1

const QString kSolucaoPpa = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
// Solution text for LDO failures; problems with the PPA date or the budget law use kSolucaoPpa
// instead.
const QString kSolucaoLdo = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");

// One scenario for item 1: the law number and approval date of the PPA row (CODLEI 1) and of the
// LDO row (CODLEI 2).
struct OrcamentoCase {
    const char* name;
    // The fields are spliced into the script as raw SQL literals, so a case can pass NULL or a
    // quoted text.
    const char* lei;      // SQL literals
    const char* leiLdo;
    const char* dtPpa;
    const char* dtLdo;
    QByteArray record;    // empty: the file is refused with `erro`
    QString erro;
    QString solucao;
};

TEST_P(Planejamento, OrcamentoWritesTheLawsOrLogsTheFirstProblem)
{
    // First case traced: unit 201001, year 2016, PPA date 2013-12-20 as 20122013, law 45 as 0045
    // plus 2016, LDO date 10072015, LDO law 12 as 0012 plus 2016, then six zeros, 48 bytes in all.
    const OrcamentoCase cases[] = {
        {"law 45 in 2016", "'45'", "'12'", "'2013-12-20'", "'2015-07-10'",
         "201001" "2016" "20122013" "00452016" "10072015" "00122016" "000000", {}, {}},
        {"leading zeros dropped, long number cut", "'00123'", "'12345'", "'2013-12-20'", "'2015-07-10'",
         "201001" "2016" "20122013" "01232016" "10072015" "12345201" "000000", {}, {}},
        {"both plan dates missing", "'45'", "'12'", "NULL", "NULL", {},
         QStringLiteral(u"DATA DA APROVAÇÃO DO PPA INVALIDA"), kSolucaoPpa},
        {"LDO date missing", "'45'", "'12'", "'2013-12-20'", "NULL", {},
         QStringLiteral(u"DATA DA APROVAÇÃO DA LDO INVALIDA"), kSolucaoLdo},
        {"budget law empty", "NULL", "'12'", "'2013-12-20'", "'2015-07-10'", {},
         QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"), kSolucaoPpa},
        {"budget law not a whole number", "'12/2016'", "'12'", "'2013-12-20'", "'2015-07-10'", {},
         QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"), kSolucaoPpa},
        {"LDO law not a whole number", "'45'", "'7A'", "'2013-12-20'", "'2015-07-10'", {},
         QStringLiteral("NUMERO DA LEI LDO INVALIDO"), kSolucaoLdo},
    };
    // All cases share one workspace. Each case deletes and reinserts the PPA_CADASTRO rows, so no
    // earlier case leaves laws behind.
    for (const OrcamentoCase& c : cases) {
        SCOPED_TRACE(c.name);
        ws.sql(QStringLiteral("DELETE FROM PPA_CADASTRO;\n"
                              "INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTAPROV, TIPO_LANC, MODULO, ANOINI) "
                              "VALUES (1, %1, %2, 'NV', 'PPA', 2014);\n"
                              "INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTAPROV, TIPO_LANC, MODULO) "
                              "VALUES (2, %3, %4, 'NV', 'LDO');\n")
                   .arg(QLatin1String(c.lei), QLatin1String(c.dtPpa), QLatin1String(c.leiLdo),
                        QLatin1String(c.dtLdo)));
        // Item 1 for January with default options.
        ws.run(1, 1);
        // Second case traced: '00123' loses its leading zeros and becomes 0123 plus 2016. LDO law
        // 12345 followed by 2016 exceeds the eight-byte field and is cut to 12345201.
        if (!c.record.isEmpty()) {
            expectRecords(ws, QStringLiteral("Orcamento.txt"), 48, {c.record});
            EXPECT_TRUE(ws.log().isEmpty());
            EXPECT_EQ(ws.status(QStringLiteral("Orcamento.txt")).state, FileState::GeradoComSucesso);
        } else {
            // Refusals are logged as PPA/LDO with an empty id. When both dates are missing, only
            // the PPA date message is expected, since exactly one log row is allowed.
            expectOnlyError(ws, 1, QStringLiteral("PPA/LDO"), {}, c.erro, c.solucao);
            EXPECT_FALSE(ws.exists(QStringLiteral("Orcamento.txt")));
            // hasDetails stays false: the refusal comes before any record is written.
            EXPECT_FALSE(ws.status(QStringLiteral("Orcamento.txt")).hasDetails) << "no record was written";
        }
    }
}

TEST_P(Planejamento, OrcamentoWithoutPlanLawsIsRefused)
{
    // With no PPA_CADASTRO rows at all, the message differs from the per-field checks of the
    // previous test.
    ws.run(1, 1);
    expectOnlyError(ws, 1, QStringLiteral("PPA/LDO"), {}, QStringLiteral(u"DADOS DO ORÇAMENTO NÃO LOCALIADOS"),
                    QStringLiteral("INFORME NO MODULO PPA/LDO MENUS LEI DO PPA, LEI DA LDO"));
    EXPECT_FALSE(ws.exists(QStringLiteral("Orcamento.txt")));
}

// ------------------------------------------------------- files 2, 3 and 4

// Units of entities 1 and 3 (one unit without budget is never sent), programmes and
// actions; the last of each registered in February.
const char* const kCadastros = R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_NOME, SAGRES_CPF, SAGRES_ATO, DT_INSERIR)
  VALUES ('02', '001', '01', '02001001', 'Secretaria de Educação', 10, '1.2.3', 'José da Silva', '1234567890', 'Portaria', '2016-01-01');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_NOME, SAGRES_CPF, SAGRES_ATO, DT_INSERIR)
  VALUES ('03', '001', '01', '03001001', 'Instituto de Previdência', 12, '4', 'Ana Souza', '11122233344', 'Lei', '2016-01-01');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_NOME, SAGRES_CPF, SAGRES_ATO, DT_INSERIR)
  VALUES ('02', '003', '01', '02003001', 'Gabinete do Prefeito', 13, '1', 'Paulo Lima', '55566677788', 'Portaria', '2016-01-01');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_NOME, SAGRES_CPF, SAGRES_ATO, DT_INSERIR)
  VALUES ('02', '002', '01', '02002001', 'Fundo Municipal de Saúde', 11, '3', 'Maria D''Ávila', '98765432100', 'Decreto', '2016-02-15');
INSERT INTO DESORC (CODLO, EMPRESA) VALUES ('02001001', 1);
INSERT INTO DESORC (CODLO, EMPRESA) VALUES ('02001001', 1);
INSERT INTO DESORC (CODLO, EMPRESA) VALUES ('02002001', 1);
INSERT INTO DESORC (CODLO, EMPRESA) VALUES ('03001001', 3);

INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR)
  VALUES ('0001', 'Desenvolvimento do ensino fundamental com ampliação da rede de escolas, transporte e refeição diária', 2, '2016-01-01');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR) VALUES ('0002', 'Saúde da Família', 5, '2016-01-01');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR) VALUES ('0003', 'Gestão Administrativa', 8, '2016-02-10');
INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', 'Reduzir a evasão escolar');
INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS)
  VALUES ('0003', 'Modernizar a gestão' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'com sistemas');

INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, DT_INSERIR)
  VALUES ('1001', 'Construção de escolas', '1', 'Escolas construídas', 'Unidade', '2016-01-01');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, DT_INSERIR)
  VALUES ('2001', 'Manutenção do ensino nº 2', '2', 'Alunos atendidos', 'Aluno', '2016-01-01');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, DT_INSERIR)
  VALUES ('0001', 'Operações especiais', '9', NULL, NULL, '2016-01-01');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, DT_INSERIR)
  VALUES ('2002', 'Transporte escolar', '2', 'Alunos transportados', 'Aluno', '2016-02-03');
)";

// Unit record, 140 bytes: unit, CODAUDESP 10 as 00010, name in 50 upper-cased without accents,
// secretary in 60, CPF 1234567890 zero-filled to 11, first letter of the act, first character of
// CODTCE '1.2.3', then six zeros.
const QByteArray kUnidade10 = "201001" "00010" + pad("SECRETARIA DE EDUCACAO", 50) + pad("JOSE DA SILVA", 60)
    + "01234567890" "P" "1" "000000";
// The apostrophe in D'Ávila becomes a blank. This is the only unit registered in February.
const QByteArray kUnidade11 = "201001" "00011" + pad("FUNDO MUNICIPAL DE SAUDE", 50) + pad("MARIA D AVILA", 60)
    + "98765432100" "D" "3" "000000";
// Unit 12 belongs to entity 3 and is expected only where that entity's units are included.
const QByteArray kUnidade12 = "201001" "00012" + pad("INSTITUTO DE PREVIDENCIA", 50) + pad("ANA SOUZA", 60)
    + "11122233344" "L" "4" "000000";

// Programme name cut to 70, objectives padded to 150, OBJ_MILENIO 2 as 02: 6+4+70+150+2+6 = 238
// bytes.
const QByteArray kPrograma1 = "201001" "0001"
    + pad("DESENVOLVIMENTO DO ENSINO FUNDAMENTAL COM AMPLIACAO DA REDE DE ESCOLA", 70)
    + pad("REDUZIR A EVASAO ESCOLAR", 150) + "02" "000000";
// Programme 0002 has no PPATABPROGRAMAS row, so NADA INFORMADO is expected in its objectives
// field.
const QByteArray kPrograma2 = "201001" "0002" + pad("SAUDE DA FAMILIA", 70) + pad("NADA INFORMADO", 150) + "05" "000000";
// The CR LF inside the stored objectives is expected as a single blank.
const QByteArray kPrograma3 = "201001" "0003" + pad("GESTAO ADMINISTRATIVA", 70)
    + pad("MODERNIZAR A GESTAO COM SISTEMAS", 150) + "08" "000000";

// Action type 9 is expected as 0, and the NULL indicator and unit as blanks: 6+4+70+1+150+50+6 =
// 287 bytes.
const QByteArray kAcao0001 = "201001" "0001" + pad("OPERACOES ESPECIAIS", 70) + "0" + pad("", 150) + pad("", 50) + "000000";
const QByteArray kAcao1001 = "201001" "1001" + pad("CONSTRUCAO DE ESCOLAS", 70) + "1" + pad("ESCOLAS CONSTRUIDAS", 150)
    + pad("UNIDADE", 50) + "000000";
// The º of 'nº' is kept as one non-ASCII byte, while the other accents in these records are
// stripped.
const QByteArray kAcao2001 = "201001" "2001" + pad("MANUTENCAO DO ENSINO N\xBA 2", 70) + "2"
    + pad("ALUNOS ATENDIDOS", 150) + pad("ALUNO", 50) + "000000";
const QByteArray kAcao2002 = "201001" "2002" + pad("TRANSPORTE ESCOLAR", 70) + "2" + pad("ALUNOS TRANSPORTADOS", 150)
    + pad("ALUNO", 50) + "000000";

// One registry scenario: item, output file, record width, month, run options and the records
// expected, in file order.
struct CadastroCase {
    const char* name;
    int item;
    const char* file;
    int width;
    int mes;
    BudgetExport::Options options;
    QByteArrayList records;
};

TEST_P(Planejamento, RegistriesGoWholeInJanuaryAndByRegistrationDateLater)
{
    // Default options give entity 1 type 3, the same as entity 3, and all three budgeted units are
    // expected. With prefeitura, entity 1 is type 1 and unit 12 drops out unless consolidado is
    // also set. Unit 13 has no DESORC row and is never expected. The duplicate DESORC row of unit
    // 10 still yields one record.
    const CadastroCase cases[] = {
        {"units, January", 2, "UnidadeOrcamentaria.txt", 140, 1, {}, {kUnidade10, kUnidade11, kUnidade12}},
        {"units, January, city hall", 2, "UnidadeOrcamentaria.txt", 140, 1, {false, true}, {kUnidade10, kUnidade11}},
        {"units, consolidated city hall", 2, "UnidadeOrcamentaria.txt", 140, 1, {true, true},
         {kUnidade10, kUnidade11, kUnidade12}},
        {"units, February", 2, "UnidadeOrcamentaria.txt", 140, 2, {}, {kUnidade11}},
        {"programmes, January", 3, "Programas.txt", 238, 1, {}, {kPrograma1, kPrograma2, kPrograma3}},
        {"programmes, February", 3, "Programas.txt", 238, 2, {}, {kPrograma3}},
        {"actions, January", 4, "Acao.txt", 287, 1, {}, {kAcao0001, kAcao1001, kAcao2001, kAcao2002}},
        {"actions, February", 4, "Acao.txt", 287, 2, {}, {kAcao2002}},
    };
    // Registries are loaded once; the cases change only the month and the options.
    ws.sql(QString::fromUtf8(kCadastros));
    for (const CadastroCase& c : cases) {
        SCOPED_TRACE(c.name);
        ws.run(c.item, c.mes, c.options);
        expectRecords(ws, QLatin1String(c.file), c.width, c.records);
        EXPECT_TRUE(ws.log().isEmpty());
        // The status line count must match the number of records expected in the file.
        EXPECT_EQ(ws.status(QLatin1String(c.file)).lines, c.records.size());
    }
}

TEST_P(Planejamento, RegistriesWithoutRowsInTheMonthGiveNoInformation)
{
    const std::pair<int, QString> files[] = {
        {2, QStringLiteral("UnidadeOrcamentaria.txt")}, {3, QStringLiteral("Programas.txt")}, {4, QStringLiteral("Acao.txt")}};
    ws.sql(QString::fromUtf8(kCadastros));
    for (const auto& [item, file] : files) {
        SCOPED_TRACE(file.toStdString());
        // No registry row is dated March, so each file must exist, be empty and carry state
        // NenhumaInformacao.
        ws.run(item, 3);
        EXPECT_EQ(ws.status(file).state, FileState::NenhumaInformacao);
        ASSERT_TRUE(ws.exists(file));
        EXPECT_EQ(QFileInfo(ws.path(file)).size(), 0);
    }
}

const QString kSolucaoRelacionamento =
    QStringLiteral(u"INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS");

// One failing check: SQL that damages the clean registries, the item and file it affects, and the
// single log row expected.
struct CheckCase {
    const char* name;
    const char* change;   // SQL applied to the clean registries
    int item;
    const char* file;
    QString tipo;
    QString id;
    QString erro;
    QString solucao;
};

TEST_P(Planejamento, RegistryChecksRefuseTheFileButStillWriteEveryRecord)
{
    const CheckCase cases[] = {
        {"secretary's data missing",
         "UPDATE TABUNIDADE SET SAGRES_NOME = NULL, SAGRES_CPF = NULL, SAGRES_ATO = NULL WHERE CODAUDESP = 10", 2,
         "UnidadeOrcamentaria.txt", QStringLiteral("UNIDADE ORCAMENTARIA"), {},
         QStringLiteral("NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"), kSolucaoRelacionamento},
        {"secretary's CPF missing", "UPDATE TABUNIDADE SET SAGRES_CPF = '' WHERE CODAUDESP = 10", 2,
         "UnidadeOrcamentaria.txt", QStringLiteral("UNIDADE ORCAMENTARIA"), {},
         QStringLiteral("CPF DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"), kSolucaoRelacionamento},
        {"appointment act missing", "UPDATE TABUNIDADE SET SAGRES_ATO = NULL WHERE CODAUDESP = 11", 2,
         "UnidadeOrcamentaria.txt", QStringLiteral("UNIDADE ORCAMENTARIA"), {},
         QStringLiteral("INSTRUCAO NORMATIVA DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"), kSolucaoRelacionamento},
        {"legal nature missing", "UPDATE TABUNIDADE SET CODTCE = NULL WHERE CODAUDESP = 12", 2,
         "UnidadeOrcamentaria.txt", QStringLiteral("UNIDADE ORCAMENTARIA"), {},
         QStringLiteral(u"TIPO DA NATUREZA JURÍDICA DA UNIDADE ORCAMENTARIA INVALIDO"), kSolucaoRelacionamento},
        {"unit name missing", "UPDATE TABUNIDADE SET NOME = NULL WHERE CODAUDESP = 10", 2, "UnidadeOrcamentaria.txt",
         QStringLiteral("UNIDADE ORCAMENTARIA"), QStringLiteral("(02) (20) (01)"),
         QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
         QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA")},
        {"unit code missing", "UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODAUDESP = 11", 2,
         "UnidadeOrcamentaria.txt", QStringLiteral("UNIDADE ORCAMENTARIA"), {},
         QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA")},
        {"programme name missing", "UPDATE TABPROGRAMA SET NOME = NULL WHERE PROGRAMA = '0002'", 3, "Programas.txt",
         QStringLiteral("PROGRAMAS"), {}, QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
         QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS")},
        {"millennium objective missing", "UPDATE TABPROGRAMA SET OBJ_MILENIO = NULL WHERE PROGRAMA = '0002'", 3,
         "Programas.txt", QStringLiteral("PROGRAMAS"), QStringLiteral(u"Saúde da Família"),
         QStringLiteral(u"OBJETIVO DO MILÊNIO INVALIDO"),
         QStringLiteral(u"INFORME NO MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO OBEJETIVO DO MILÊNIO / "
                        u"PROGRAMAS DO PPA\"")},
        {"action name missing", "UPDATE TABPROJATIV SET NOME = '' WHERE PROJATIV = '2001'", 4, "Acao.txt",
         QStringLiteral("ACAO"), QStringLiteral("2001"), QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, ATIVIDADE")},
    };
    // January record counts indexed by item number. Entries 0 and 1 are unused; items 2, 3 and 4
    // have 3, 3 and 4 records.
    const qint64 januaryRows[] = {0, 0, 3, 3, 4};
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The registries are rebuilt from scratch before each change, so one case's damage never
        // reaches the next case.
        ws.sql(QStringLiteral("DELETE FROM DESORC; DELETE FROM TABUNIDADE; DELETE FROM PPATABPROGRAMAS; "
                              "DELETE FROM TABPROGRAMA; DELETE FROM TABPROJATIV;"));
        ws.sql(QString::fromUtf8(kCadastros));
        ws.sql(QString::fromLatin1(c.change));
        ws.run(c.item, 1);
        // seq equals the item number here, as it does for item 1.
        expectOnlyError(ws, c.item, c.tipo, c.id, c.erro, c.solucao);
        EXPECT_FALSE(ws.exists(QLatin1String(c.file)));
        const FileStatus status = ws.status(QLatin1String(c.file));
        EXPECT_EQ(status.state, FileState::DadosIncorretos);
        EXPECT_EQ(status.lines, januaryRows[c.item]) << "every record is written before the file is refused";
    }
}

// ------------------------------------------------------------------ file 5

// Plan 2014-2017 over the actions of kCadastros. Programme 0030 has a PPA key (3) that is not its code, so no
// physical target is found for it; action 4 comes from an alteration law in force
// before 2016, action 5 from one of March 2016 (not yet in force); alteration of
// action 1 adds 200 in 2017. Entity 2 (chamber) shares the city hall's entity type.
const char* const kPlano = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 201002, 2);
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTAPROV, TIPO_LANC, MODULO, ANOINI) VALUES (1, '123', '2013-12-20', 'NV', 'PPA', 2014);
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTAPROV, TIPO_LANC, MODULO) VALUES (2, '45', '2015-07-10', 'NV', 'LDO');
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTAPROV, TIPO_LANC, MODULO, DTINIALT) VALUES (3, '88', '2015-05-01', 'AL', 'ALT', '2015-05-01');
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTAPROV, TIPO_LANC, MODULO, DTINIALT) VALUES (4, '99', '2016-03-01', 'AL', 'ALT', '2016-03-01');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (1, '0001');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (2, '0002');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (3, '0030');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, PROJATIV, EMPRESA, TIPO_LANC, ANO1, ANO2, ANO3, ANO4) VALUES (1, 1, 1, '1001', 1, 'NV', 1000, 1100, 0, 1300.50);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, PROJATIV, EMPRESA, TIPO_LANC, ANO1, ANO2, ANO3, ANO4) VALUES (2, 3, 1, '2001', 1, 'NV', 500, 500, 500, 500);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, PROJATIV, EMPRESA, TIPO_LANC, ANO1, ANO2, ANO3, ANO4) VALUES (3, 1, 1, '2001', 3, 'NV', 700, 0, 0, 0);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, PROJATIV, EMPRESA, TIPO_LANC, ANO1, ANO2, ANO3, ANO4) VALUES (4, 2, 3, '1001', 1, 'IN', 50, 0, 0, 0);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, PROJATIV, EMPRESA, TIPO_LANC, ANO1, ANO2, ANO3, ANO4) VALUES (5, 2, 4, '2001', 1, 'IN', 60, 60, 60, 60);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, PROJATIV, EMPRESA, TIPO_LANC, ANO1, ANO2, ANO3, ANO4) VALUES (6, 2, 1, '2001', 2, 'NV', 300, 0, 0, 0);
INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES (1, 3, 1, 'AL', 0, 0, 0, 200);
)";

// Expected in the target field of programme 0030's records, whose PPA key finds no physical
// target.
const QByteArray kZeroMeta = "0000000000000,10";
// Sorted by year, then programme. Actions 1, 4 and 2 give the 2014 records. Action 5 is absent
// because its March 2016 law is not yet in force. 0001 has no 2016 record because ANO3 is 0.
// Action 1's 2017 amount is 1300.50 plus the alteration's 200 = 1500.50. Records are 56 bytes.
const QByteArrayList kPlanoEntidade1 = {
    "201001" "2014" "0001" "1001" "0000000001000,00" "0000000001000,00" "000000",
    "201001" "2014" "0002" "1001" "0000000000050,00" "0000000000050,00" "000000",
    "201001" "2014" "0030" "2001" "0000000000500,00" + kZeroMeta + "000000",
    "201001" "2015" "0001" "1001" "0000000001100,00" "0000000001100,00" "000000",
    "201001" "2015" "0030" "2001" "0000000000500,00" + kZeroMeta + "000000",
    "201001" "2016" "0030" "2001" "0000000000500,00" + kZeroMeta + "000000",
    "201001" "2017" "0001" "1001" "0000000001500,50" "0000000001500,50" "000000",
    "201001" "2017" "0030" "2001" "0000000000500,00" + kZeroMeta + "000000",
};
// Physical target of programme 0002, action 2001: actions 5 and 6 (60 + 300).
const QByteArray kPlanoEntidade2 = "201001" "2014" "0002" "2001" "0000000000300,00" "0000000000360,00" "000000";
// Action 3 of entity 3, expected only in the consolidated run.
const QByteArray kPlanoEntidade3 = "201001" "2014" "0001" "2001" "0000000000700,00" "0000000000700,00" "000000";

struct PpaCase {
    const char* name;
    BudgetExport::Options options;
    QByteArrayList records;
};

TEST_P(Planejamento, PpaInJanuarySkipsZeroYearsAndFiltersEntities)
{
    // Entity 2's record is added only with the city hall option, and entity 3's record only with
    // consolidation.
    const PpaCase cases[] = {
        {"entities of the unit", {}, kPlanoEntidade1},
        {"city hall: executive and legislative entities", {false, true}, kPlanoEntidade1 + QByteArrayList{kPlanoEntidade2}},
        {"consolidated", {true, false}, kPlanoEntidade1 + QByteArrayList{kPlanoEntidade2, kPlanoEntidade3}},
    };
    ws.sql(QString::fromUtf8(kCadastros));
    ws.sql(QString::fromUtf8(kPlano));
    for (const PpaCase& c : cases) {
        SCOPED_TRACE(c.name);
        ws.run(5, 1, c.options);
        expectRecords(ws, QStringLiteral("PPA.txt"), 56, c.records);
        EXPECT_TRUE(ws.log().isEmpty());
    }
}

TEST_P(Planejamento, PpaOutsideJanuaryIsAnEmptyFile)
{
    ws.sql(QString::fromUtf8(kCadastros));
    ws.sql(QString::fromUtf8(kPlano));
    // Month 3: the plan is expected only in January, so a file must still be created, empty.
    ws.run(5, 3);
    ASSERT_TRUE(ws.exists(QStringLiteral("PPA.txt")));
    EXPECT_EQ(QFileInfo(ws.path(QStringLiteral("PPA.txt"))).size(), 0);
    EXPECT_EQ(ws.status(QStringLiteral("PPA.txt")).state, FileState::NenhumaInformacao);
}

// ------------------------------------------------------------------ file 6

// Appropriations in the units of kCadastros. 1 and 2 share a classification; 4 and 6 open with zero and move in
// January (6 again in February), 5 opens with zero in February, 9 never moves, 7 is
// extra-budgetary, 8 belongs to entity 3.
const char* const kDotacoes = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC)
  VALUES (1, 1, '02001001', 'N', '12', '361', '0001', '1001', '3', '3', '90', '39', 1000);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC)
  VALUES (2, 1, '02001001', 'N', '12', '361', '0001', '1001', '3', '3', '90', '39', 234.56);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC)
  VALUES (3, 1, '02001001', 'N', '12', '361', '0001', '1001', '3', '3', '90', '30', 500);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC)
  VALUES (4, 1, '02001001', 'N', '12', '361', '0001', '1001', '4', '4', '90', '52', 0);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC)
  VALUES (5, 1, '02002001', 'N', '10', '301', '0002', '2001', '3', '3', '90', '30', 0);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC)
  VALUES (6, 1, '02001001', 'N', '12', '365', '0001', '2001', '3', '3', '90', '36', 0);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC)
  VALUES (7, 1, '02001001', 'S', '12', '361', '0001', '1001', '3', '3', '90', '39', 100);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC)
  VALUES (8, 3, '03001001', 'N', '09', '272', '0003', '2002', '3', '1', '90', '11', 800);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC)
  VALUES (9, 1, '02001001', 'N', '12', '361', '0001', '1001', '3', '3', '90', '39', 0);
INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (4, '2016-01-15', 100);
INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (5, '2016-02-10', 200);
INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (6, '2016-01-20', 50);
INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (6, '2016-02-05', 25);
INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (1, '2016-02-11', 10);
)";

// Sorted by classification. Fichas 1 and 2 share one, giving 1000 + 234.56 = 1234.56. Fichas 4 and
// 6 open at zero but move in January, so they appear with zero. Ficha 9 never moves and ficha 7 is
// extra-budgetary, so neither appears. Records are 62 bytes.
const QByteArrayList kDotacoesJaneiro = {
    "201001" "2016" "00010" "12" "361" "0001" "1001" "000000" "3" "3" "90" "30" "0000000000500,00" "000000",
    "201001" "2016" "00010" "12" "361" "0001" "1001" "000000" "3" "3" "90" "39" "0000000001234,56" "000000",
    "201001" "2016" "00010" "12" "361" "0001" "1001" "000000" "4" "4" "90" "52" "0000000000000,00" "000000",
    "201001" "2016" "00010" "12" "365" "0001" "2001" "000000" "3" "3" "90" "36" "0000000000000,00" "000000",
};
// Ficha 8 of entity 3 under unit 12, expected only when consolidated.
const QByteArray kDotacaoEntidade3 =
    "201001" "2016" "00012" "09" "272" "0003" "2002" "000000" "3" "1" "90" "11" "0000000000800,00" "000000";

struct DotacaoCase {
    const char* name;
    int mes;
    BudgetExport::Options options;
    QByteArrayList records;
};

TEST_P(Planejamento, DotacaoSendsInitialAmountsInJanuaryAndNewAppropriationsLater)
{
    // Unlike the units, the city hall option expects the same January records as the default.
    // February expects only ficha 5, which opens at zero that month; the February movements of
    // fichas 6 and 1 add no record.
    const DotacaoCase cases[] = {
        {"January", 1, {}, kDotacoesJaneiro},
        {"January, city hall", 1, {false, true}, kDotacoesJaneiro},
        {"January, consolidated", 1, {true, false}, kDotacoesJaneiro + QByteArrayList{kDotacaoEntidade3}},
        {"February", 2, {},
         {"201001" "2016" "00011" "10" "301" "0002" "2001" "000000" "3" "3" "90" "30" "0000000000000,00" "000000"}},
    };
    ws.sql(QString::fromUtf8(kCadastros));
    ws.sql(QString::fromUtf8(kDotacoes));
    for (const DotacaoCase& c : cases) {
        SCOPED_TRACE(c.name);
        ws.run(6, c.mes, c.options);
        expectRecords(ws, QStringLiteral("Dotacao.txt"), 62, c.records);
        EXPECT_TRUE(ws.log().isEmpty());
    }
}

TEST_P(Planejamento, JanuaryRunProducesTheSixFilesInItemOrder)
{
    ws.sql(QString::fromUtf8(kCadastros));
    ws.sql(QString::fromUtf8(kPlano));
    ws.sql(QString::fromUtf8(kDotacoes));
    // All six items in one run, so the log and the statuses collect across every generator.
    ws.run({1, 2, 3, 4, 5, 6}, 1);

    EXPECT_TRUE(ws.log().isEmpty());
    const std::pair<QString, qint64> files[] = {
        {QStringLiteral("Orcamento.txt"), 1}, {QStringLiteral("UnidadeOrcamentaria.txt"), 3},
        {QStringLiteral("Programas.txt"), 3}, {QStringLiteral("Acao.txt"), 4},
        {QStringLiteral("PPA.txt"), 8},       {QStringLiteral("Dotacao.txt"), 4},
    };
    QStringList order;
    for (const auto& [file, lines] : files) {
        // The expected status name is this fixed prefix followed by the file name.
        order << QStringLiteral("201001012016") + file;
        EXPECT_EQ(ws.status(file).state, FileState::GeradoComSucesso) << file.toStdString();
        EXPECT_EQ(ws.status(file).lines, lines) << file.toStdString();
    }
    // Files must be started in item order, 1 to 6.
    EXPECT_EQ(ws.filesStarted(), order);
    // With kPlano loaded, the budget law is 123 (0123 plus 2016) and the LDO law is 45.
    expectRecords(ws, QStringLiteral("Orcamento.txt"), 48,
                  {"201001" "2016" "20122013" "01232016" "10072015" "00452016" "000000"});
}

// Runs every Planejamento test against both schema files; the name generator labels them by index
// as Plain and CharTimestamp.
INSTANTIATE_TEST_SUITE_P(Schemas, Planejamento, ::testing::Values("vora_schema.sql", "vora_schema_char.sql"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Plain" : "CharTimestamp");
                         });

} // namespace
