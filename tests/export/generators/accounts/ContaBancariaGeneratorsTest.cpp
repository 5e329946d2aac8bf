// Bank-account register (item 7), paying sources of the accounts (item 8) and the
// extra-budget relationships (items 9 and 10), unit 2010 (entities 1 and 2) of the
// seeded workspace, with the audit court's code tables of the fixtures. Expected
// records are written out field by field from the layouts.

#include "support/ExportWorkspace.h"

#include <QDate>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Cadastro and payer sources are read for January and the other items for March, each name
// carrying its month.
const QString kContas = QStringLiteral("2010032016CadastroContaBancaria.txt");
const QString kContasJaneiro = QStringLiteral("2010012016CadastroContaBancaria.txt");
const QString kFontes = QStringLiteral("2010012016RelacionamentoCCorrenteFontePagadora.txt");
const QString kReceita = QStringLiteral("2010032016RelacionamentoReceitaExtra.txt");
const QString kDespesa = QStringLiteral("2010032016RelacionamentoDespesaExtra.txt");

// Seeds one unit with code 20101, two fund sources, revenue item 9.9.01 and EXTRA items 1 to 3 of
// entities 1 to 3. Their BALCO_TCE is the account a sheet without its own one falls back to.
const char* const kCenario = R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)
  VALUES ('02', '020', '01', '0201', 'SECRETARIA DE ADMINISTRACAO', 20101);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'RECURSOS ORDINARIOS', '01');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('002', '014', 'FUNDEB 60', '14');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('9.9.01', 'RETENCOES', 'A', 'S');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (1, 1, 'INSS RETIDO', '2188', '218810101');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (2, 2, 'ISS RETIDO', '2188', '218810199');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (3, 3, 'CONSIGNACOES', '2188', '218810102');
)";

// One DESCON row; the defaults are an open current account of entity 1.
struct Conta {
    QString conta = QStringLiteral("12345-6");
    QString banco = QStringLiteral("001");
    // QVariant so a case can leave the branch NULL.
    QVariant agencia = QStringLiteral("1234-5");
    // Becomes the account title; NULL or fewer than five characters is rejected.
    QVariant recur = QStringLiteral("Movimento - FPM");
    int empresa = 1;
    QString balco = QStringLiteral("111111");
    // 111110100 here marks a cash account, which the filter test shows is never exported.
    QString balcoTce = QStringLiteral("111111901");
    // NULL means an open account.
    QVariant encerra;
    // Outside January only accounts registered in the month are exported, so this date decides
    // inclusion.
    QDate inserir = QDate(2016, 1, 1);
};

class ContaBancaria : public ::testing::Test {
protected:
    void SetUp() override { ws.executeScript(QString::fromUtf8(kCenario)); }

    // Replaces every DESCON row; the nine values are bound in placeholder order.
    void contas(const QList<Conta>& rows)
    {
        ws.execute(QStringLiteral("DELETE FROM DESCON"));
        for (const Conta& c : rows)
            ws.execute(QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, EMPRESA, BALCO, BALCO_TCE, "
                                      "DATA_ENCERRA, DT_INSERIR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {c.conta, c.banco, c.agencia, c.recur, c.empresa, c.balco, c.balcoTce, c.encerra, c.inserir});
    }

    // One generator of month `mes`; the log and statuses of the last call.
    void run(void (ExportRun::*generator)(), int mes = 3)
    {
        observer = RecordingObserver{};
        // The workspace hands back a run already prepared for month `mes`; the generator is then
        // called and reading closed.
        std::unique_ptr<ExportRun> export_ = ws.preparedRun(observer, mes);
        ((*export_).*generator)();
        export_->endReading();
    }

    // The records of a produced file, each checked against the layout's length.
    QStringList records(const QString& file, int width) const
    {
        const QStringList lines = ws.readLines(file);
        for (const QString& line : lines)
            EXPECT_EQ(line.size(), width) << line.toStdString();
        return lines;
    }

    // The last status of any file, which is enough while each test runs one generator.
    FileStatus finalStatus() const { return observer.changed.isEmpty() ? FileStatus{} : observer.changed.last(); }

    ExportWorkspace ws;
    RecordingObserver observer;
};

const QString kSolucaoConta = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");

// ------------------------------------------------------------ CadastroContaBancaria.txt

// Record of "CadastroContaBancaria.txt": unit, account, closing indicator, bank,
// branch, title (padded to 60), marker.
QString contaRecord(const char* unidade, const char* conta, const char* encerrada, const char* banco,
                    const char* agencia, const char* titulo)
{
    return QString::fromLatin1(unidade) + QString::fromLatin1(conta) + QString::fromLatin1(encerrada)
        + QString::fromLatin1(banco) + QString::fromLatin1(agencia) + QString::fromLatin1(titulo).leftJustified(60)
        + QStringLiteral("000000");
}

TEST_F(ContaBancaria, CadastroContasRecordFollowsTheLayout)
{
    const struct {
        const char* name;
        std::function<void(Conta&)> change;
        QString record;
    } cases[] = {
        {"open account: no closing date reads as day zero", [](Conta&) {},
         contaRecord("002010", "000000123456", "1", "001", "012345", "MOVIMENTO  FPM")},
        {"closed on the first day of the month", [](Conta& c) { c.encerra = QDate(2016, 1, 1); },
         contaRecord("002010", "000000123456", "1", "001", "012345", "MOVIMENTO  FPM")},
        {"closes after the first day", [](Conta& c) { c.encerra = QDate(2016, 1, 2); },
         contaRecord("002010", "000000123456", "0", "001", "012345", "MOVIMENTO  FPM")},
        {"check digit X, the fund's unit",
         [](Conta& c) {
             c.conta = QStringLiteral("9876-X");
             c.empresa = 2;
             c.banco = QStringLiteral("104");
         },
         contaRecord("002010", "00000009876X", "1", "104", "012345", "MOVIMENTO  FPM")},
        {"bank 000 of a 3111 account",
         [](Conta& c) {
             c.banco = QStringLiteral("000");
             c.balco = QStringLiteral("311101");
         },
         contaRecord("002010", "000000123456", "1", "000", "012345", "MOVIMENTO  FPM")},
        {"title of five characters", [](Conta& c) { c.recur = QStringLiteral(u"Caixá"); },
         contaRecord("002010", "000000123456", "1", "001", "012345", "CAIXA")},
    };
    // January is used so the account is exported whatever its registration date.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Conta conta;
        c.change(conta);
        contas({conta});
        run(&ExportRun::CadastroContas, 1);
        EXPECT_TRUE(observer.errors.isEmpty());
        EXPECT_EQ(finalStatus().state, FileState::GeradoComSucesso);
        EXPECT_EQ(records(kContasJaneiro, 94), QStringList{c.record});
    }
}

TEST_F(ContaBancaria, CadastroContasChecks)
{
    // The typo in this message is the exact text the generator logs, so it must stay as written.
    const QString solucaoNumero = QStringLiteral(u" VERIFIQUE O NÚMERO DA CONTA, POIS A INFORMAÇÃO NÃO PARECER SER "
                                                 u"VALIDA, INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
    const struct {
        const char* name;
        Conta conta;
        QString erro;
        QString solucao;
    } cases[] = {
        {"letters in the number", [] { Conta c; c.conta = QStringLiteral("12AB-3"); return c; }(),
         QStringLiteral(u"CÓDIGO DA CONTA INVALIDO"), solucaoNumero},
        {"bank 000 outside 3111", [] { Conta c; c.banco = QStringLiteral("000"); return c; }(),
         QStringLiteral("NUMERO DO BANCO INVALIDO"), kSolucaoConta},
        {"no branch", [] { Conta c; c.agencia = QVariant(); return c; }(), QStringLiteral("NUMERO DA AGENCIA INVALIDO"),
         kSolucaoConta},
        {"title of four characters", [] { Conta c; c.recur = QStringLiteral("CAIX"); return c; }(),
         QStringLiteral("TITULO DA CONTA INVALIDO"), kSolucaoConta},
        {"no title", [] { Conta c; c.recur = QVariant(); return c; }(), QStringLiteral("TITULO DA CONTA INVALIDO"),
         kSolucaoConta},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        contas({c.conta});
        run(&ExportRun::CadastroContas, 1);
        // Each bad value gives exactly one row: item 7, kind "E", the account number as stored as
        // id, and the case's message.
        EXPECT_EQ(observer.errors, (QList<ErrorLogRow>{{7, QStringLiteral("E"), QStringLiteral("CADASTRO DE CONTA BANCARIA"),
                                                       c.conta.conta, c.erro, c.solucao}}));
        // The record was written, then the file dropped.
        EXPECT_EQ(finalStatus().state, FileState::DadosIncorretos);
        EXPECT_EQ(finalStatus().lines, 1);
        EXPECT_FALSE(ws.outputFiles().contains(kContasJaneiro));
    }
}

// Cash accounts never go; outside January only accounts registered in the month, of
// the unit's entities.
TEST_F(ContaBancaria, CadastroContasFilters)
{
    Conta marco;
    marco.inserir = QDate(2016, 3, 10);
    Conta fevereiro;
    fevereiro.conta = QStringLiteral("2222");
    fevereiro.inserir = QDate(2016, 2, 10);
    Conta caixa = marco;
    caixa.conta = QStringLiteral("3333");
    caixa.balcoTce = QStringLiteral("111110100");
    Conta camara = marco;
    camara.conta = QStringLiteral("4444");
    camara.empresa = 3;
    // In March only `marco` passes: `fevereiro` was registered in February, `caixa` is a cash
    // account and `camara` belongs to entity 3.
    contas({marco, fevereiro, caixa, camara});

    run(&ExportRun::CadastroContas);
    const QStringList lines = records(kContas, 94);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("002010000000123456"))) << lines.first().toStdString();

    run(&ExportRun::CadastroContas, 1);
    // January drops the date filter but keeps the cash and entity filters: marco and fevereiro.
    EXPECT_EQ(records(kContasJaneiro, 94).size(), 2);
}

// ------------------------------------------------------------ RelacionamentoCCorrenteFontePagadora.txt

TEST_F(ContaBancaria, FontePagadoraStartsWithTheUnitRecord)
{
    Conta fundo;
    fundo.conta = QStringLiteral("7777-0");
    fundo.empresa = 2;
    contas({Conta{}, fundo});
    // Account 12345-6 has fund 001/001 twice and 002/014 once. Fund 7777-0 has an unknown 009/999
    // and a detail on the cash account 111110100.
    ws.executeScript(QStringLiteral(
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('12345-6', 1, '111111901', '001', '001');\n"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('12345-6', 2, '111111901', '001', '001');\n"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('12345-6', 3, '111111901', '002', '014');\n"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('7777-0', 1, '111111902', '009', '999');\n"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('7777-0', 2, '111110100', '001', '001');\n"));

    run(&ExportRun::RelacionamentoCCorrenteFontePagadora, 1);
    QStringList lines = records(kFontes, 26);
    ASSERT_FALSE(lines.isEmpty());
    // The unit record is the unit followed by a zero account, a zero fund and the marker: 6+12+2+6
    // = 26.
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("002010") + QStringLiteral("000000000000") + QStringLiteral("00")
                                     + QStringLiteral("000000"));
    std::sort(lines.begin(), lines.end());
    // The duplicate 001/001 details collapse to one "01" record. The unknown fund gives "00", and
    // 7777-0's cash-account detail has no record.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("002010") + QStringLiteral("000000077770") + QStringLiteral("00000000"),
                                  QStringLiteral("002010") + QStringLiteral("000000123456") + QStringLiteral("01000000"),
                                  QStringLiteral("002010") + QStringLiteral("000000123456") + QStringLiteral("14000000")}));
    EXPECT_TRUE(observer.errors.isEmpty());

    // No account detail: no file content at all, not even the unit record.
    ws.execute(QStringLiteral("DELETE FROM DESCON_DETALHE"));
    run(&ExportRun::RelacionamentoCCorrenteFontePagadora, 1);
    EXPECT_EQ(finalStatus().state, FileState::NenhumaInformacao);
    EXPECT_TRUE(ws.readLines(kFontes).isEmpty());
}

// ------------------------------------------------------------ RelacionamentoReceitaExtra.txt

struct ReceitaExtra {
    // A RECDIS sheet related to an extra-budget item; the defaults give entity 1 an exported sheet
    // tied to EXTRA 1.
    int ficha = 1;
    int empresa = 1;
    QVariant codTce = QStringLiteral("10000014");
    // NULL, so the account comes from EXTRA's BALCO_TCE, 218810101 for item 1.
    QVariant balcoTce;
    // 2188 sheets are exported and a 3237 one is not, as the transfer case shows.
    QString balco = QStringLiteral("2188");
    QString extra = QStringLiteral("S");
    QString exporta = QStringLiteral("S");
    int fichaExtra = 1;
};

void insereReceitas(ExportWorkspace& ws, const QList<ReceitaExtra>& rows)
{
    // Replaces every RECDIS row; all sheets use revenue 9.9.01 seeded in RECTAB.
    ws.execute(QStringLiteral("DELETE FROM RECDIS"));
    for (const ReceitaExtra& r : rows)
        ws.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO_TCE, EXP_TCE, EXTRA, "
                                  "BALCO, FICHA_EXTRA) VALUES (?, ?, '9.9.01', ?, ?, ?, ?, ?, ?)"),
                   {r.ficha, r.empresa, r.codTce, r.balcoTce, r.exporta, r.extra, r.balco, r.fichaExtra});
}

const QString kSolucaoReceita
    = QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA");

TEST_F(ContaBancaria, ReceitaExtraRecords)
{
    ReceitaExtra propria;
    propria.ficha = 2;
    propria.empresa = 2;
    propria.fichaExtra = 2;
    // The dot is dropped in the record: 1000.0018 → 10000018.
    propria.codTce = QStringLiteral("1000.0018");
    propria.balcoTce = QStringLiteral("218810401");
    ReceitaExtra transferencia = propria;
    transferencia.ficha = 3;
    transferencia.balco = QStringLiteral("3237");
    ReceitaExtra naoExporta = propria;
    naoExporta.ficha = 4;
    naoExporta.exporta = QStringLiteral("N");
    naoExporta.codTce = QVariant();
    ReceitaExtra camara;
    camara.ficha = 5;
    camara.empresa = 3;
    camara.fichaExtra = 3;
    // Only the default sheet and `propria` are exported. The transfer has ledger 3237,
    // `naoExporta` is not exported, and the chamber belongs to unit 2011.
    insereReceitas(ws, {ReceitaExtra{}, propria, transferencia, naoExporta, camara});

    run(&ExportRun::RelacionamentoReceitaExtra);
    // 45 characters: 6 unit, 25 zero-filled account, 8 code, 6 marker.
    QStringList lines = records(kReceita, 45);
    std::sort(lines.begin(), lines.end());
    // The item's own PCASP account wins over its ledger item's.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("002010") + QStringLiteral("0000000000000000218810101")
                                      + QStringLiteral("10000014") + QStringLiteral("000000"),
                                  QStringLiteral("002010") + QStringLiteral("0000000000000000218810401")
                                      + QStringLiteral("10000018") + QStringLiteral("000000")}));
    EXPECT_TRUE(observer.errors.isEmpty());
    EXPECT_EQ(finalStatus().state, FileState::GeradoComSucesso);
}

// Items 9 and 10 key the rows of a missing or unknown SAGRES code by the PCASP
// account; an item without an account by the first such revenue sheet (item 9) or by
// nothing (item 10).
TEST_F(ContaBancaria, ReceitaExtraChecks)
{
    const struct {
        const char* name;
        QVariant codTce;
        QVariant balcoTce;
        QString id;
        QString erro;
    } cases[] = {
        {"code not in the table", QStringLiteral("10009999"), QStringLiteral("218810401"),
         QStringLiteral("218810401"), QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO")},
        {"empty code", QStringLiteral(""), QStringLiteral("218810401"), QStringLiteral("218810401"),
         QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO")},
        {"empty PCASP account", QStringLiteral("10000014"), QStringLiteral(""), QStringLiteral("7"),
         QStringLiteral("CODIGO DA CONTA CONTABIL INVALIDO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReceitaExtra r;
        r.ficha = 7;
        r.codTce = c.codTce;
        r.balcoTce = c.balcoTce;
        insereReceitas(ws, {r});
        run(&ExportRun::RelacionamentoReceitaExtra);
        // Each case logs exactly one item 9 row and the file is dropped after its one record is
        // written.
        EXPECT_EQ(observer.errors, (QList<ErrorLogRow>{{9, QStringLiteral("E"), QStringLiteral("RELACIONAMENTO RECEITA EXTRA"),
                                                       c.id, c.erro, kSolucaoReceita}}));
        EXPECT_EQ(finalStatus().state, FileState::DadosIncorretos);
        EXPECT_EQ(finalStatus().lines, 1);
        EXPECT_FALSE(ws.outputFiles().contains(kReceita));
    }
}

// An exported revenue without its SAGRES code: the message, no file ("Não Gerado"),
// one log row; the files before it keep their statuses and errors and the run goes on.
TEST_F(ContaBancaria, ReceitaExtraCompletenessCheck)
{
    Conta semAgencia;
    semAgencia.agencia = QVariant();
    semAgencia.inserir = QDate(2016, 3, 1);
    contas({semAgencia});
    ReceitaExtra semCodigo;
    semCodigo.codTce = QVariant();
    insereReceitas(ws, {semCodigo});

    observer = RecordingObserver{};
    // Runs items 7, 9 and 10 as one sequence, so the statuses below show how a failing item
    // affects the others.
    std::unique_ptr<ExportRun> export_ = ws.preparedRun(observer, 3, {7, 9, 10});
    export_->runGenerators();

    ASSERT_EQ(observer.messages.size(), 1);
    const UserMessage& m = observer.messages.first();
    EXPECT_EQ(m.caption, QStringLiteral(u"ATENÇÃO"));
    EXPECT_EQ(m.icon, UserMessage::Icon::Information);
    EXPECT_EQ(m.text, QStringLiteral(u"Existem Registro Sem Relacionamento de Receita Extra \r\r"
                                     u"Caso tenha Efetuado o Relacionamento Anteriormente basta acessar o Menu >>\r"
                                     u"Relacionamento das Tabelas >>\r"
                                     u"        Relacionamento Receita Extra\r"
                                     u"então Será Exibido a Mensagem: \r"
                                     u"        Informações Salvas Com Sucesso!\r\r"
                                     u"Caso não tenha Relacionado Ainda Será Necessário Relacionar..."));

    // Three changes in item order show the run went on to item 10 after item 9 was not generated.
    // Item 10 has no DESDIS rows in this scenario, hence its empty status.
    ASSERT_EQ(observer.changed.size(), 3);
    EXPECT_EQ(observer.changed[0].name, kContas);
    EXPECT_EQ(observer.changed[0].state, FileState::DadosIncorretos);
    EXPECT_EQ(observer.changed[1].name, kReceita);
    EXPECT_EQ(observer.changed[1].state, FileState::NaoGerado);
    EXPECT_EQ(observer.changed[2].name, kDespesa);
    EXPECT_EQ(observer.changed[2].state, FileState::NenhumaInformacao);
    EXPECT_TRUE(export_->houveErro());
    EXPECT_EQ(export_->filesDone(), 3);
    EXPECT_FALSE(ws.outputFiles().contains(kReceita));

    // The completeness row of item 9 has an empty id and its own solution text, unlike the
    // per-sheet checks.
    EXPECT_EQ(observer.errors,
              (QList<ErrorLogRow>{{7, QStringLiteral("E"), QStringLiteral("CADASTRO DE CONTA BANCARIA"),
                                   QStringLiteral("12345-6"), QStringLiteral("NUMERO DA AGENCIA INVALIDO"), kSolucaoConta},
                                  {9, QStringLiteral("E"), QStringLiteral("RELACIONAMENTO RECEITA EXTRA"), QString(),
                                   QStringLiteral("EXISTEM REGISTROS SEM RELACIONAMENTO DE RECEITA EXTRA"),
                                   QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, "
                                                  ">RELACIONAMENTO RECEITA EXTRA")}}));
}

// ------------------------------------------------------------ RelacionamentoDespesaExtra.txt

const char* const kDespesas = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, FICHA_EXTRA, RPROC)
  VALUES (20, 1, '0201', 'S', '2188', NULL, '20000011', 'S', 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, FICHA_EXTRA, RPROC)
  VALUES (21, 2, '0201', 'S', '2188', '218810499', '2000.0013', 'S', 2, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, FICHA_EXTRA, RPROC)
  VALUES (22, 1, '0201', 'S', '2188', NULL, NULL, 'N', 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, FICHA_EXTRA, RPROC)
  VALUES (30, 1, '0201', 'S', '3211', NULL, '20000010', 'S', 1, 'N');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CATEC_ANT, BALCO_CREDITO, BALCO_DEBITO, PRECATORIO)
  VALUES (1, 30, '00001', '3.2.90.21.00', '218810201', NULL, NULL);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CATEC_ANT, BALCO_CREDITO, BALCO_DEBITO, PRECATORIO)
  VALUES (2, 30, '00002', '3.1.90.91.00', '213110101', NULL, 'E');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CATEC_ANT, BALCO_CREDITO, BALCO_DEBITO, PRECATORIO)
  VALUES (3, 30, '00003', '3.3.90.39.00', '213110101', '115610101', NULL);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CATEC_ANT, BALCO_CREDITO, BALCO_DEBITO, PRECATORIO)
  VALUES (4, 30, '00004', '3.3.90.30.00', '111111901', NULL, NULL);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CATEC_ANT, BALCO_CREDITO, BALCO_DEBITO, PRECATORIO)
  VALUES (5, 30, '00005', '3.3.90.30.00', '213110102', NULL, NULL);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CATEC_ANT, BALCO_CREDITO, BALCO_DEBITO, PRECATORIO)
  VALUES (6, 30, '00006', '3.3.90.30.00', '213110102', NULL, NULL);
)";

// 45-character record of the unit, the account zero-filled to 25, the code and the marker.
QString despesaRecord(const char* balcoTce, const char* codTce)
{
    return QStringLiteral("002010") + QString::fromLatin1(balcoTce).rightJustified(25, u'0')
        + QString::fromLatin1(codTce) + QStringLiteral("000000");
}

// The commitments of an extra-budget expense of 3211 follow the items, all with
// code 20000010 and the PCASP account their posting gives (one row per account).
TEST_F(ContaBancaria, DespesaExtraRecordsWithTheCommitmentsOf3211)
{
    ws.executeScript(QString::fromUtf8(kDespesas));
    run(&ExportRun::RelacionamentoDespesaExtra);

    QStringList lines = records(kDespesa, 45);
    // Two item records and four commitment records. Commitments 5 and 6 both post to 213110102,
    // and 3 and 4 both map to 213110199, so six commitments give four accounts.
    ASSERT_EQ(lines.size(), 6);
    // The split assumes the items are written before the commitments.
    QStringList itens = lines.mid(0, 2);
    QStringList empenhos = lines.mid(2);
    std::sort(itens.begin(), itens.end());
    std::sort(empenhos.begin(), empenhos.end());
    EXPECT_EQ(itens, (QStringList{despesaRecord("218810101", "20000011"), despesaRecord("218810499", "20000013")}));
    // By element 21 the credit account; precatory 91 "E" 113510800; a debit to 1156
    // or a credit outside group 2 213110199; else the credit account.
    EXPECT_EQ(empenhos, (QStringList{despesaRecord("113510800", "20000010"), despesaRecord("213110102", "20000010"),
                                     despesaRecord("213110199", "20000010"), despesaRecord("218810201", "20000010")}));
    EXPECT_TRUE(observer.errors.isEmpty());
}

TEST_F(ContaBancaria, DespesaExtraChecksAndCompleteness)
{
    const QString solucao
        = QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA");
    const struct {
        const char* name;
        const char* codTce;
        const char* balcoTce;
        QString id;
        QString erro;
    } cases[] = {
        {"code not in the table", "20009999", "218810401", QStringLiteral("218810401"),
         QStringLiteral("CODIGO RELACIONADO DA DESPESA INVALIDO")},
        {"empty code", "", "218810401", QStringLiteral("218810401"), QStringLiteral("CODIGO DA DESPESA EXTRA INVALIDO")},
        {"empty PCASP account", "20000011", "", QString(), QStringLiteral("CODIGO DA CONTA CONTABIL INVALIDO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases replace DESDIS with a single exported sheet 20 carrying the case's account and
        // code.
        ws.execute(QStringLiteral("DELETE FROM DESDIS"));
        ws.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, "
                                  "EXP_TCE, FICHA_EXTRA) VALUES (20, 1, '0201', 'S', '2188', ?, ?, 'S', 1)"),
                   {QString::fromLatin1(c.balcoTce), QString::fromLatin1(c.codTce)});
        run(&ExportRun::RelacionamentoDespesaExtra);
        EXPECT_EQ(observer.errors, (QList<ErrorLogRow>{{10, QStringLiteral("E"), QStringLiteral("RELACIONAMENTO DESPESA EXTRA"),
                                                       c.id, c.erro, solucao}}));
        EXPECT_EQ(finalStatus().state, FileState::DadosIncorretos);
    }

    // The sheet left by the last case loses its code, which turns the run into the completeness
    // failure instead of a per-sheet check.
    ws.execute(QStringLiteral("UPDATE DESDIS SET COD_TCE = NULL"));
    run(&ExportRun::RelacionamentoDespesaExtra);
    ASSERT_EQ(observer.messages.size(), 1);
    EXPECT_TRUE(observer.messages.first().text.startsWith(
        QStringLiteral("Existem Registro Sem Relacionamento de Despesa Extra \r")));
    EXPECT_TRUE(observer.messages.first().text.contains(QStringLiteral("\r        Relacionamento Despesa Extra\r")));
    ASSERT_EQ(observer.errors.size(), 1);
    EXPECT_EQ(observer.errors.first().erro, QStringLiteral("EXISTEM REGISTROS SEM RELACIONAMENTO DE DESPESA EXTRA"));
    EXPECT_EQ(finalStatus().state, FileState::NaoGerado);
    EXPECT_FALSE(ws.outputFiles().contains(kDespesa));
}

} // namespace
