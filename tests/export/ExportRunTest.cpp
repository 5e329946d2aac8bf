/*
 * Drives ExportRun end to end against an ExportWorkspace, with generators replaced by
 * fakeGenerator or by inline lambdas, and checks the outcome, the observer's calls and what is
 * left in the output folder. RunFixture builds a workspace, a recording observer and a run on the
 * workspace's dm(). Its go method sets the settings, installs two-record fakes for the chosen
 * items and runs. The tests cover the checks that stop a run before generation, January's period
 * and insertion dates, per-file status, final messages, the error log and its XML file, the record
 * bar, cancelling, database errors and the parameter file that keeps folder and unit between runs.
 */
#include "support/ExportWorkspace.h"
#include "support/RecordLengths.h"

#include "core/config/IniFile.h"
#include "core/db/DataPacket.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "export/EntidadeContabil.h"
#include "export/ExportItems.h"
#include "export/ExportRunError.h"
#include "export/GeneratorFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A generator of known behaviour for item `item`: `records` rows, each written as one
// record that fits the file's layout, the row `errorAt` (when >= 0) logged as incorrect.
ExportRun::Generator fakeGenerator(int item, int records, int errorAt = -1, bool writeRecords = true)
{
    // Captures by value, so the returned generator does not depend on this call's arguments; the
    // item's entry supplies the file name and caption.
    return [=](ExportRun& run) {
        const ExportItem* entry = exportItem(item);
        GeneratorFile file(run, item, entry->fileName, entry->caption);
        for (int row = 0; row < records; ++row) {
            // beginRow counts a row even when writeRecords is false, which is how the tests get
            // rows that write no line.
            file.beginRow();
            // The error is logged before the row's record, so that row is still written and
            // counted among the lines.
            if (row == errorAt)
                file.erro(QStringLiteral("TESTE"), QString::number(row), QStringLiteral("Erro %1").arg(row),
                          QStringLiteral("Corrija"));
            if (writeRecords) {
                file.record() << recordFittingLayout(entry->fileName);
                file.endRecord();
            }
        }
        // finish settles the file's final state from its rows, records and logged errors, as
        // FileStatusTransitions checks.
        file.finish();
    };
}

// What the user saved before a run; a refused or cancelled run leaves it byte for byte.
const QByteArray kSavedParameters = "; pasta e unidade\r\n[PCEPB]\r\nCAMINHO=C:\\ANTES\\\r\nUNIDADE=2011\r\n";

void saveParameters(const ExportWorkspace& ws)
{
    QFile file(ws.parametersPath());
    // ASSERT in a void helper only returns from the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSavedParameters);
}

QByteArray parameters(const ExportWorkspace& ws)
{
    QFile file(ws.parametersPath());
    // An absent parameter file reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The members are built in declaration order, so ws and observer exist before run is built from
// them.
struct RunFixture {
    ExportWorkspace ws;
    RecordingObserver observer;
    ExportRun run{ws.dm(), observer};

    explicit RunFixture(const ExportWorkspace::Options& options = {}) : ws(options) {}

    RunOutcome go(int mes, const QSet<int>& itens)
    {
        // Settings first, then generators; each selected item gets a fake that writes two records.
        run.setSettings(ws.settings(mes, itens));
        for (int item : itens)
            run.setGenerator(item, fakeGenerator(item, 2));
        return run.run();
    }
};

} // namespace

// Every check before the verification stops the run with its own message, gives the
// focus where the user must act and writes no file.
TEST(ExportRun, PreRunChecksStopWithTheirMessage)
{
    // Each case sets up one condition, the entity and unit as typed, the selection, and the
    // caption, text, icon and focused control expected.
    struct Case {
        const char* name;
        bool parameterTable;
        const char* sql;          // scenario
        int mes;
        const char* empresa;
        const char* unidade;
        QSet<int> itens;
        QString caption;
        QString text;
        UserMessage::Icon icon;
        RunControl focus;
    };
    const QString interrompido = QStringLiteral("Lançamento interrompido!!!");
    const QString atencao = QStringLiteral("Atenção");
    const UserMessage::Icon info = UserMessage::Icon::Information;
    const UserMessage::Icon warn = UserMessage::Icon::Warning;
    // "1) OR (1=1" and "0 OR 1=1" are refused as non-numeric before any query uses them. "1234567"
    // is refused for having more than six digits. "9999" is numeric but has no entity related to
    // it.
    const Case cases[] = {
        {"no month", true, "", 0, "1", "2010", {2}, atencao, QStringLiteral("Escolha o Mês de Referência !"), info,
         RunControl::Mes},
        {"parameter table missing", false, "", 3, "1", "2010", {2}, interrompido,
         QStringLiteral("Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi encontrado!\r"
                        "Atualize o sistema baixando o módulo: \"VORA - Auxiliares (Tabdef)\""),
         warn, RunControl::None},
        {"payment without split", true, "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (7, 'S', '2016-03-10')", 3,
         "1", "2010", {2}, interrompido,
         QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, no "
                        "menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ "
                        "empenhos\""),
         warn, RunControl::None},
        {"fiscal year", true, "UPDATE CADCLI SET MEXER = '16'", 3, "1", "2010", {2}, atencao,
         QStringLiteral("O Exercício (16) não é Válido!"), info, RunControl::None},
        {"entity blank", true, "", 3, "  ", "2010", {2}, atencao,
         QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!"), info, RunControl::Empresa},
        {"entity not a number", true, "", 3, "1) OR (1=1", "2010", {2}, atencao,
         QStringLiteral("Entidade Contábil \"1) OR (1=1\" inválida!\rInforme o código numérico da entidade "
                        "(TABEMPRESA)."),
         info, RunControl::Empresa},
        {"entity unknown", true, "", 3, "77", "2010", {2}, atencao,
         QStringLiteral("Entidade Contábil \"77\" não encontrada!\rInforme o código de uma entidade cadastrada "
                        "(TABEMPRESA)."),
         info, RunControl::Empresa},
        {"unit relationship", true,
         "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO) VALUES ('1', '01', '01', '0101');"
         "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '0101', 'N')",
         3, "1", "2010", {2}, interrompido,
         QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu \"Relacionamento "
                        "das Tabelas\" > \"Relacionamento das Unidades Orçamentárias (VORA - SAGRES)\""),
         warn, RunControl::None},
        {"unit blank", true, "", 3, "1", " ", {2}, atencao, QStringLiteral("Unidade Gestora,\rNão Pode Ficar Vázio!"),
         info, RunControl::Unidade},
        {"unit not a number", true, "", 3, "1", "0 OR 1=1", {2}, atencao,
         QStringLiteral("Unidade Gestora \"0 OR 1=1\" inválida!\rInforme o código numérico da unidade gestora do "
                        "SAGRES."),
         info, RunControl::Unidade},
        {"unit longer than six digits", true, "", 3, "1", "1234567", {2}, atencao,
         QStringLiteral("Unidade Gestora \"1234567\" inválida!\rO código da unidade gestora do SAGRES tem no máximo 6 "
                        "dígitos."),
         info, RunControl::Unidade},
        {"no entity in the unit", true, "", 3, "1", "9999", {2}, atencao,
         QStringLiteral("Nenhuma Entidade Contábil está relacionada à Unidade Gestora 9999!\rNenhum arquivo foi "
                        "gerado.\r\rVerifique o Menu \"Relacionamento das Tabelas\" > \"Relacionamento das Entidades "
                        "Contábeis (VORA - SAGRES)\""),
         warn, RunControl::Unidade},
        {"no item", true, "", 3, "1", "2010", {}, atencao, QStringLiteral("Selecione pelo menos um Arquivo para Gerar!"),
         warn, RunControl::Selecao},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportWorkspace::Options options;
        options.parameterTable = c.parameterTable;
        RunFixture f(options);
        // An empty sql means no scenario; the ';' appended closes the last statement for
        // executeScript.
        if (*c.sql)
            f.ws.executeScript(QString::fromUtf8(c.sql) + QStringLiteral(";"));
        // Settings come from the workspace; entity and unit are then overwritten with the raw
        // typed text, blanks included.
        ExportSettings settings = f.ws.settings(c.mes, c.itens);
        settings.empresa = QString::fromUtf8(c.empresa);
        settings.unidade = QString::fromUtf8(c.unidade);
        f.run.setSettings(settings);
        for (int item : c.itens)
            f.run.setGenerator(item, fakeGenerator(item, 2));
        // Saved just before the run, so any write the run made would change these bytes.
        saveParameters(f.ws);

        const RunOutcome outcome = f.run.run();
        // A stopped run leaves the saved parameters byte for byte.
        EXPECT_EQ(parameters(f.ws), kSavedParameters);
        EXPECT_EQ(outcome.result, RunResult::Stopped);
        EXPECT_EQ(outcome.message.caption, c.caption);
        EXPECT_EQ(outcome.message.text, c.text);
        EXPECT_EQ(outcome.message.icon, c.icon);
        EXPECT_EQ(outcome.focus, c.focus);
        // The observer receives one message, the same one the outcome returns.
        ASSERT_EQ(f.observer.messages.size(), 1);
        EXPECT_EQ(f.observer.messages.first().text, c.text);
        // No file row is added, and the run still reports its end.
        EXPECT_TRUE(f.observer.added.isEmpty());
        EXPECT_TRUE(f.observer.ended);
        // Only the error log (reset from the parameter check on) is in the folder.
        const QStringList expected = c.mes == 0 ? QStringList{} : QStringList{QStringLiteral("LOG_ERROS.XML")};
        EXPECT_EQ(f.ws.outputFiles(), expected);
    }
}

// January: the period starts on day 2 while its literal says day 01, and the whole
// chart of the three registry tables is dated 1 January, in one committed transaction
// before any generator.
TEST(ExportRun, JanuaryValuesAndInsertionDates)
{
    RunFixture f;
    // The insertion dates are in May, in June and NULL; all three must become 1 January 2016.
    f.ws.executeScript(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DT_INSERIR) VALUES (1, 1, 'S', '2016-05-03');"
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, DT_INSERIR) VALUES ('123', '001', '111', 1, '2016-06-01');"
        "INSERT INTO CONPLA_VORA (BALCO, TITCO, DT_INSERIR) VALUES ('111', 'CAIXA', NULL);"));
    QDate seenByGenerator;
    f.run.setSettings(f.ws.settings(1, {31}));
    // The generator reads CONPLA_VORA through the run's leitura(), so seeing 1 January shows that
    // the dates were committed before generation.
    f.run.setGenerator(31, [&](ExportRun& run) {
        db::ResultSet rs = run.leitura().query(QStringLiteral("SELECT DT_INSERIR FROM CONPLA_VORA"));
        if (rs.next())
            seenByGenerator = rs.value(0).asDate();
        fakeGenerator(31, 1)(run);
    });
    const RunOutcome outcome = f.run.run();
    ASSERT_EQ(outcome.result, RunResult::Generated) << outcome.errorText.toStdString();
    EXPECT_EQ(f.run.valores().DtIni(), QDate(2016, 1, 2));
    EXPECT_EQ(f.run.valores().DtFim(), QDate(2016, 1, 31));
    EXPECT_EQ(f.run.valores().sDtIni(), QStringLiteral("'01.01.2016'"));
    EXPECT_EQ(f.run.valores().sDtFim(), QStringLiteral("'31.01.2016'"));
    // COMPETENCIA is the month then the year: "012016".
    EXPECT_EQ(f.run.valores().COMPETENCIA(), QStringLiteral("012016"));
    EXPECT_EQ(seenByGenerator, QDate(2016, 1, 1));
    for (const char* table : {"DESDIS", "DESCON", "CONPLA_VORA"})
        EXPECT_EQ(f.ws.queryValue(QStringLiteral("SELECT DT_INSERIR FROM %1").arg(QLatin1String(table))).asDate(),
                  QDate(2016, 1, 1))
            << table;
    // The file name is unit, month, year and item name: "2010" + "01" + "2016" +
    // "SaldoInicial.txt".
    EXPECT_EQ(f.ws.outputFiles(), (QStringList{QStringLiteral("2010012016SaldoInicial.txt"),
                                               QStringLiteral("LOG_ERROS.XML")}));
    // The last folder and unit are kept for the next time the window opens.
    IniFile ini(f.ws.parametersPath());
    EXPECT_EQ(ini.value(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO")), f.ws.outputFolder());
    EXPECT_EQ(ini.value(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE")), QStringLiteral("2010"));
}

// The output folder as typed: blank stops the run at its field; a folder typed without
// its separator, and not made yet, is made and gets exactly one.
TEST(ExportRun, OutputFolderIsCheckedMadeAndEndsWithOneSeparator)
{
    {
        RunFixture f;
        ExportSettings settings = f.ws.settings(3, {2});
        // A folder of blanks only counts as empty.
        settings.caminho = QStringLiteral("  ");
        f.run.setSettings(settings);
        f.run.setGenerator(2, fakeGenerator(2, 1));
        const RunOutcome outcome = f.run.run();
        EXPECT_EQ(outcome.result, RunResult::Stopped);
        EXPECT_EQ(outcome.message.text, QStringLiteral("Pasta dos Arquivos,\rNão Pode Ficar Vázio!"));
        EXPECT_EQ(outcome.focus, RunControl::Caminho);
        EXPECT_TRUE(f.observer.added.isEmpty());
    }
    RunFixture f;
    ExportSettings settings = f.ws.settings(3, {2});
    // Typed with no trailing separator, and the folder does not exist yet.
    settings.caminho = f.ws.outputFolder() + QStringLiteral("NOVA");
    f.run.setSettings(settings);
    f.run.setGenerator(2, fakeGenerator(2, 1));
    ASSERT_EQ(f.run.run().result, RunResult::Generated);
    // pasta gains exactly one '/', and the file is made inside the new folder.
    EXPECT_EQ(f.run.valores().pasta, f.ws.outputFolder() + QStringLiteral("NOVA/"));
    EXPECT_TRUE(QFile::exists(f.ws.outputFolder() + QStringLiteral("NOVA/2010032016UnidadeOrcamentaria.txt")));
}

TEST(ExportRun, OtherMonthsLeaveInsertionDates)
{
    RunFixture f;
    f.ws.execute(QStringLiteral("INSERT INTO CONPLA_VORA (BALCO, TITCO, DT_INSERIR) VALUES ('111', 'CAIXA', "
                                "'2016-05-03')"));
    // In March the May insertion date is kept and DtIni is day 1, unlike January.
    ASSERT_EQ(f.go(3, {2}).result, RunResult::Generated);
    EXPECT_EQ(f.ws.queryValue(QStringLiteral("SELECT DT_INSERIR FROM CONPLA_VORA")).asDate(), QDate(2016, 5, 3));
    EXPECT_EQ(f.run.valores().DtIni(), QDate(2016, 3, 1));
}

// The state of each file's row through a run, and what is left in the folder.
TEST(ExportRun, FileStatusTransitions)
{
    // Per case: rows, the row logged as an error (-1 for none), whether records are written, the
    // final state, whether size, date and path are filled, the line count, whether the file stays,
    // and the run's result.
    struct Case {
        const char* name;
        int records;
        int errorAt;
        bool writeRecords;
        FileState state;
        bool details;
        qint64 lines;
        bool fileKept;
        RunResult result;
    };
    // Zero rows gives NothingToExport, yet rows that wrote no line still give Generated. Any
    // logged error makes the file DadosIncorretos, removes it and makes the run IncorrectData.
    const Case cases[] = {
        {"records", 3, -1, true, FileState::GeradoComSucesso, true, 3, true, RunResult::Generated},
        {"no row", 0, -1, true, FileState::NenhumaInformacao, false, 0, true, RunResult::NothingToExport},
        {"rows without a line", 2, -1, false, FileState::NenhumaInformacao, false, 0, true, RunResult::Generated},
        {"incorrect data", 3, 1, true, FileState::DadosIncorretos, true, 3, false, RunResult::IncorrectData},
        {"incorrect, no line", 2, 0, false, FileState::DadosIncorretos, false, 0, false, RunResult::IncorrectData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        const QString name = QStringLiteral("2010032016UnidadeOrcamentaria.txt");
        // A file of an earlier run never passes for this run's result.
        {
            // A stale "OLD" file under the same name: a kept file must have this run's lines, and
            // a refused one must be gone.
            QFile old(f.ws.outputFolder() + name);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("OLD\r\n");
        }
        f.run.setSettings(f.ws.settings(3, {2}));
        f.run.setGenerator(2, fakeGenerator(2, c.records, c.errorAt, c.writeRecords));
        const RunOutcome outcome = f.run.run();
        EXPECT_EQ(outcome.result, c.result);

        // Exactly one row is added, in SendoPreenchido, and it changes state exactly once, to its
        // final state.
        ASSERT_EQ(f.observer.added.size(), 1);
        EXPECT_EQ(f.observer.added[0].name, name);
        EXPECT_EQ(f.observer.added[0].state, FileState::SendoPreenchido);
        ASSERT_EQ(f.observer.changed.size(), 1);
        const FileStatus& s = f.observer.changed[0];
        EXPECT_EQ(s.name, name);
        EXPECT_EQ(s.state, c.state);
        EXPECT_EQ(s.hasDetails, c.details);
        if (c.details) {
            EXPECT_EQ(s.lines, c.lines);
            EXPECT_EQ(s.date, QDate::currentDate());
            EXPECT_EQ(s.fullPath, f.ws.outputFolder() + name);
            EXPECT_TRUE(s.size.endsWith(QStringLiteral(" Kb"))) << s.size.toStdString();
        }
        // For incorrect data even the stale file is gone.
        EXPECT_EQ(QFile::exists(f.ws.outputFolder() + name), c.fileKept);
        if (c.fileKept) {
            EXPECT_EQ(f.ws.readLines(name).size(), c.lines);
        }
    }
}

TEST(ExportRun, FinalMessages)
{
    struct Case {
        int records;
        int errorAt;
        UserMessage expected;
        bool printErrors;
    };
    // Success and incorrect data use the caption "Resultado..."; nothing to export uses
    // "Resultado" with no dots and a warning icon.
    const Case cases[] = {
        {2, -1, {QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"), UserMessage::Icon::Information}, false},
        {0, -1, {QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"), UserMessage::Icon::Warning}, false},
        {2, 0, {QStringLiteral("Resultado..."),
                QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"),
                UserMessage::Icon::Warning}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.text.toStdString());
        RunFixture f;
        f.run.setSettings(f.ws.settings(3, {2}));
        f.run.setGenerator(2, fakeGenerator(2, c.records, c.errorAt));
        const RunOutcome outcome = f.run.run();
        EXPECT_EQ(outcome.message.caption, c.expected.caption);
        EXPECT_EQ(outcome.message.text, c.expected.text);
        EXPECT_EQ(outcome.message.icon, c.expected.icon);
        // Printing the errors is offered only when the run found incorrect data.
        EXPECT_EQ(outcome.showPrintErrors(), c.printErrors);
        ASSERT_FALSE(f.observer.messages.isEmpty());
        EXPECT_EQ(f.observer.messages.last().text, c.expected.text);
    }
}

// The window follows the run through these calls, in this order.
TEST(ExportRun, ObserverSequence)
{
    RunFixture f;
    ASSERT_EQ(f.go(3, {2, 3}).result, RunResult::Generated);
    // The list ends with waiting(1) then waiting(0); the file captions are recorded apart, in item
    // order.
    EXPECT_EQ(f.observer.calls,
              (QStringList{QStringLiteral("runStarted"), QStringLiteral("selectionPanel(0)"),
                           QStringLiteral("errorLogReset"), QStringLiteral("generationStarted"),
                           QStringLiteral("waiting(1)"), QStringLiteral("waiting(0)")}));
    EXPECT_EQ(f.observer.captions, (QStringList{QStringLiteral(u"02. Unid. Orçamentária"),
                                                QStringLiteral("03. Programas")}));
    EXPECT_TRUE(f.observer.ended);
    // Both selected items count as done out of two.
    EXPECT_EQ(f.run.filesDone(), 2);
    EXPECT_EQ(f.run.filesTotal(), 2);
}

TEST(ExportRun, ErrorLogKeepsFirstRowPerTipoAndId)
{
    RunFixture f;
    f.run.ESCREVE_ERRO(14, QStringLiteral("EMPENHO"), QStringLiteral("12/2016"), QStringLiteral("primeiro"),
                       QStringLiteral("a"));
    // tipo is compared without case, so "empenho" with the same id "12/2016" is dropped even
    // though it comes from another item.
    f.run.ESCREVE_ERRO(15, QStringLiteral("empenho"), QStringLiteral("12/2016"), QStringLiteral("segundo"),
                       QStringLiteral("b"));
    f.run.ESCREVE_ERRO(14, QStringLiteral("EMPENHO"), QStringLiteral("13/2016"), QStringLiteral("outro id"),
                       QStringLiteral("c"));
    // An empty id is a key of its own, so this row is kept as the third.
    f.run.ESCREVE_ERRO(2, QStringLiteral("UNIDADE ORCAMENTARIA"), QString(), QStringLiteral("sem id"),
                       QStringLiteral("d"));
    ASSERT_EQ(f.run.errorLog().size(), 3);
    EXPECT_EQ(f.run.errorLog()[0].erro, QStringLiteral("primeiro"));
    // Kept rows carry status "E".
    EXPECT_EQ(f.run.errorLog()[0].status, QStringLiteral("E"));
    EXPECT_EQ(f.run.errorLog()[1].id, QStringLiteral("13/2016"));
    EXPECT_TRUE(f.run.houveErro());
    // The observer hears only the three kept rows.
    EXPECT_EQ(f.observer.errors.size(), 3);
}

// The log of the run is left as LOG_ERROS.XML in the data-packet format.
TEST(ExportRun, ErrorLogFile)
{
    RunFixture f;
    f.run.setSettings(f.ws.settings(3, {2, 3}));
    f.run.setGenerator(2, fakeGenerator(2, 3, 1));
    // Item 2 logs its error at row 1 and item 3 at row 0, so the XML log holds two rows.
    f.run.setGenerator(3, fakeGenerator(3, 2, 0));
    ASSERT_EQ(f.run.run().result, RunResult::IncorrectData);
    const db::DataSet log = db::DataPacket::load(f.ws.outputFolder() + QStringLiteral("LOG_ERROS.XML"));
    QStringList fields;
    for (const db::FieldDef& field : log.fields())
        fields << field.name;
    // The columns must appear in exactly this order.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("SEQ"), QStringLiteral("STATUS"), QStringLiteral("TIPO"),
                                   QStringLiteral("ID"), QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")}));
    ASSERT_EQ(log.rowCount(), 2);
    // The rows follow the run: item 2's error with ID "1" first, then item 3's with "Erro 0".
    EXPECT_EQ(log.value(0, QStringLiteral("SEQ")).toInt(), 2);
    EXPECT_EQ(log.value(0, QStringLiteral("ID")).toString(), QStringLiteral("1"));
    EXPECT_EQ(log.value(1, QStringLiteral("SEQ")).toInt(), 3);
    EXPECT_EQ(log.value(1, QStringLiteral("ERRO")).toString(), QStringLiteral("Erro 0"));
}

// The record bar runs from 0 to the file's row count: it moves with the first rows,
// never goes back, and is full when the file is finished, whether the generator knows
// the count, has a low estimate of it, or has none.
TEST(ExportRun, RecordBarFollowsTheRows)
{
    struct Case {
        const char* name;
        qint64 expected;   // 0: the generator gives no count
        int rows;
    };
    // A count of 4 for 10 rows is the low estimate; the bar must still end at 10 of 10.
    const Case cases[] = {{"no count", 0, 10}, {"known count", 10, 10}, {"low estimate", 4, 10},
                          {"a large file", 0, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        f.run.setSettings(f.ws.settings(3, {2}));
        f.run.setGenerator(2, [&](ExportRun& run) {
            GeneratorFile file(run, 2, exportItem(2)->fileName, exportItem(2)->caption);
            // expectRows is called only when a count is given; otherwise the run finds the maximum
            // on its own.
            if (c.expected > 0)
                file.expectRows(c.expected);
            for (int row = 0; row < c.rows; ++row) {
                file.beginRow();
                file.record() << recordFittingLayout(exportItem(2)->fileName);
                file.endRecord();
            }
            file.finish();
        });
        ASSERT_EQ(f.run.run().result, RunResult::Generated);
        const auto& bar = f.observer.recordBar;
        ASSERT_FALSE(bar.isEmpty());
        // The last update is rows of rows, for example (10, 10).
        EXPECT_EQ(bar.last(), std::make_pair(qint64(c.rows), qint64(c.rows)));
        bool movedBeforeTheEnd = false;
        double share = 0;
        for (const auto& [value, maximum] : bar) {
            ASSERT_LE(value, maximum);
            // Updates with a maximum of 0 are skipped, since they give no share to compare.
            if (maximum == 0)
                continue;
            const double now = double(value) / double(maximum);
            EXPECT_GE(now, share) << value << "/" << maximum;
            share = now;
            // At least one update must lie strictly between 0 and the row count.
            movedBeforeTheEnd = movedBeforeTheEnd || (value > 0 && value < c.rows);
        }
        EXPECT_TRUE(movedBeforeTheEnd);
        // Redrawn a few hundred times, not once per row.
        EXPECT_LT(bar.size(), 1000);
    }
}

// "Cancelar" is seen once the current file has its final status: later items never
// start, finished files remain.
TEST(ExportRun, CancelAfterCurrentFile)
{
    RunFixture f;
    // The observer cancels this run once one file has its final status.
    f.observer.cancelRun = &f.run;
    f.observer.cancelAfterFiles = 1;
    saveParameters(f.ws);
    const RunOutcome outcome = f.go(3, {2, 3, 4});
    // A cancelled run keeps the saved parameters unchanged.
    EXPECT_EQ(parameters(f.ws), kSavedParameters);
    EXPECT_EQ(outcome.result, RunResult::Cancelled);
    EXPECT_EQ(outcome.message.caption, QStringLiteral("Gerando Arquivo"));
    EXPECT_EQ(outcome.message.text, QStringLiteral("Operação Cancelada pelo Usuário!"));
    EXPECT_EQ(outcome.message.icon, UserMessage::Icon::Error);
    // Of items 2, 3 and 4 only the first was started; its file and the log remain.
    EXPECT_EQ(f.observer.added.size(), 1);
    EXPECT_EQ(f.ws.outputFiles(), (QStringList{QStringLiteral("2010032016UnidadeOrcamentaria.txt"),
                                               QStringLiteral("LOG_ERROS.XML")}));
    EXPECT_TRUE(f.observer.ended);
}

// A database error ends the run at once; what was finished stays.
TEST(ExportRun, DatabaseErrorEndsTheRun)
{
    RunFixture f;
    f.run.setSettings(f.ws.settings(3, {2, 3, 4}));
    f.run.setGenerator(2, fakeGenerator(2, 1));
    // Item 3 queries a column that does not exist, and the db::DbError leaves the generator.
    f.run.setGenerator(3, [](ExportRun& run) {
        GeneratorFile file(run, 3, QStringLiteral("Programas.txt"), QStringLiteral("3. PROGRAMAS"));
        run.leitura().query(QStringLiteral("SELECT NO_SUCH_COLUMN FROM CADCLI"));
        file.finish();
    });
    f.run.setGenerator(4, fakeGenerator(4, 1));
    const RunOutcome outcome = f.run.run();
    EXPECT_EQ(outcome.result, RunResult::Failed);
    EXPECT_TRUE(outcome.errorText.contains(QStringLiteral("NO_SUCH_COLUMN"), Qt::CaseInsensitive))
        << outcome.errorText.toStdString();
    // The outcome keeps the original exception, which rethrows as db::DbError.
    ASSERT_TRUE(outcome.error);
    EXPECT_THROW(std::rethrow_exception(outcome.error), db::DbError);
    EXPECT_TRUE(f.observer.ended);
    // Item 4 never runs; item 2's file and the log stay.
    EXPECT_EQ(f.ws.outputFiles(), (QStringList{QStringLiteral("2010032016UnidadeOrcamentaria.txt"),
                                               QStringLiteral("LOG_ERROS.XML")}));
}

TEST(ExportRun, Selections)
{
    // Selecting all gives 37 items in January and 34 in March, where items 1, 11 and 31 are left
    // out.
    EXPECT_EQ(ExportRun::itensMarcarTodos(1).size(), 37);
    const QSet<int> march = ExportRun::itensMarcarTodos(3);
    EXPECT_EQ(march.size(), 34);
    EXPECT_FALSE(march.contains(1) || march.contains(11) || march.contains(31));

    const struct {
        QSet<int> itens;
        bool apenasContabil;
    } cases[] = {{{33}, true}, {{34}, true}, {{33, 34}, true}, {{33, 35}, false}, {{2}, false}, {{}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ExportRun::apenasContabil(c.itens), c.apenasContabil) << c.itens.size();

    // Blanks around the code and leading zeros are accepted; empty, signed, comma, quoted,
    // SQL-like and 11-digit text is refused.
    for (const char* good : {"1", " 2010 ", "002010"})
        EXPECT_TRUE(EntidadeContabil::codigoValido(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "1) OR (1=1", "0 OR 1=1", "-1", "1,2", "12345678901", "1'"})
        EXPECT_FALSE(EntidadeContabil::codigoValido(QString::fromUtf8(bad))) << bad;
}

// A value that is not a whole number never reaches a statement, even when a generator
// is called directly.
TEST(ExportRun, PrepareRefusesInvalidCodes)
{
    ExportWorkspace ws;
    RecordingObserver observer;
    ExportRun run(ws.dm(), observer);
    ExportSettings settings = ws.settings(3, {2});
    settings.empresa = QStringLiteral("1) OR (1=1");
    run.setSettings(settings);
    // prepare itself throws RunRefused, for a bad entity and then for a bad unit.
    EXPECT_THROW(run.prepare(), RunRefused);
    settings.empresa = QStringLiteral("1");
    settings.unidade = QStringLiteral("0 OR 1=1");
    run.setSettings(settings);
    EXPECT_THROW(run.prepare(), RunRefused);
}

// Blanks typed around the unit do not reach the file names.
TEST(ExportRun, UnitTypedWithBlanksNamesTheFiles)
{
    RunFixture f;
    ExportSettings settings = f.ws.settings(3, {2});
    settings.unidade = QStringLiteral(" 2010 ");
    f.run.setSettings(settings);
    f.run.setGenerator(2, fakeGenerator(2, 1));
    EXPECT_EQ(f.run.run().result, RunResult::Generated);
    // The file name uses "2010", without the blanks typed around it.
    EXPECT_EQ(f.ws.outputFiles(), (QStringList{QStringLiteral("2010032016UnidadeOrcamentaria.txt"),
                                               QStringLiteral("LOG_ERROS.XML")}));
}

// A run that got to its end keeps its folder and unit; when the parameter file cannot
// be written the run still ends as it did, and says that the save failed.
TEST(ExportRun, FailedParameterSaveIsReported)
{
    RunFixture f;
    // The file is removed first so that mkpath can make a folder at its path.
    QFile::remove(f.ws.parametersPath());
    ASSERT_TRUE(QDir().mkpath(f.ws.parametersPath()));   // a folder where the file should be
    const RunOutcome outcome = f.go(3, {2});
    EXPECT_EQ(outcome.result, RunResult::Generated);
    // Two messages: first the save warning naming the path, then the usual success text.
    ASSERT_EQ(f.observer.messages.size(), 2);
    EXPECT_EQ(f.observer.messages[0].icon, UserMessage::Icon::Warning);
    EXPECT_TRUE(f.observer.messages[0].text.startsWith(QStringLiteral("Não foi possível gravar a pasta e a unidade "
                                                                      "gestora em ")
                                                       + f.ws.parametersPath()))
        << f.observer.messages[0].text.toStdString();
    EXPECT_EQ(f.observer.messages[1].text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
}
