/*
 * Tests AcertoCadastro, which sets DT_INSERIR of a programme, action or unit to the first day of a
 * chosen month of 2016, against an ExportWorkspace that SetUp fills with
 * insereCadastrosUtilitarios. acerto() builds a new AcertoCadastro on the workspace's connection
 * for each call, and dataInserir reads the stored date back with a query of its own. Case tables
 * run in loops, with SCOPED_TRACE naming the case that failed.
 */
#include "UtilsFixture.h"

#include "core/db/Value.h"
#include "utils/AcertoCadastro.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Cadastro = AcertoCadastro::Cadastro;

class AcertoCadastroTest : public ::testing::Test {
protected:
    void SetUp() override { insereCadastrosUtilitarios(ws_); }

    // Each call gets its own AcertoCadastro for the year "2016", on the workspace's open
    // connection.
    AcertoCadastro acerto() { return AcertoCadastro(ws_.dm().Conexao(), QStringLiteral("2016")); }
    QDate dataInserir(const QString& tabela, const QString& chave, const QString& codigo)
    {
        // Table and key column are formatted into the SQL because names cannot be parameters; only
        // the code is bound, e.g. "SELECT DT_INSERIR FROM TABPROGRAMA WHERE PROGRAMA = ?" with
        // "0001".
        return ws_.queryValue(QStringLiteral("SELECT DT_INSERIR FROM %1 WHERE %2 = ?").arg(tabela, chave), {codigo})
            .asDate();
    }

    ExportWorkspace ws_;
};

TEST_F(AcertoCadastroTest, MonthsOfTheFiscalYearInOrder)
{
    const QStringList meses = acerto().meses();
    // Months are MM.AAAA strings of the fiscal year, in calendar order, so index 4 is "05.2016".
    ASSERT_EQ(meses.size(), 12);
    EXPECT_EQ(meses.first(), QStringLiteral("01.2016"));
    EXPECT_EQ(meses.at(4), QStringLiteral("05.2016"));
    EXPECT_EQ(meses.last(), QStringLiteral("12.2016"));
}

TEST_F(AcertoCadastroTest, MovesEachKindOfRegistrationToTheChosenMonth)
{
    struct Case {
        Cadastro cadastro;
        const char* tabela;
        const char* chave;
        const char* codigo;
        const char* outro;   // a row of the same table that must not move
    };
    // Each case pairs the row to move with another row of the same table; the other keeps
    // 2016-01-01, which shows that only the chosen key was updated.
    const Case cases[] = {
        {Cadastro::Programa, "TABPROGRAMA", "PROGRAMA", "0001", "0002"},
        {Cadastro::Acao, "TABPROJATIV", "PROJATIV", "2001", "1001"},
        {Cadastro::Unidade, "TABUNIDADE", "CODLO", "02002001", "02001001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabela);
        const AcertoCadastro::Resultado r = acerto().executa(c.cadastro, QString::fromLatin1(c.codigo),
                                                             QStringLiteral("05.2016"));
        EXPECT_TRUE(r.alterado);
        EXPECT_EQ(r.mensagem.caption, QStringLiteral("ATENÇÃO"));
        EXPECT_EQ(r.mensagem.text, QStringLiteral("Operação Efetuada Com Sucesso!"));
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString chave = QString::fromLatin1(c.chave);
        // Month "05.2016" is stored as its first day, 2016-05-01.
        EXPECT_EQ(dataInserir(tabela, chave, QString::fromLatin1(c.codigo)), QDate(2016, 5, 1));
        EXPECT_EQ(dataInserir(tabela, chave, QString::fromLatin1(c.outro)), QDate(2016, 1, 1));
    }
}

TEST_F(AcertoCadastroTest, TheMayExportSendsAProgrammeMovedToMay)
{
    // Runs only the Programas step of a May export (month 5) and returns the lines of its file, or
    // an empty list when no file was written, so the export can be compared before and after the
    // move.
    const auto programasDeMaio = [this] {
        RecordingObserver observer;
        std::unique_ptr<ExportRun> run = ws_.preparedRun(observer, 5, {3});
        run->Programas();
        const QString arquivo = run->valores().PREFIXO() + QStringLiteral("Programas.txt");
        return QFile::exists(ws_.outputFolder() + arquivo) ? ws_.readLines(arquivo) : QStringList();
    };
    // Before the move, every programme is dated in January, so the May export sends none.
    EXPECT_TRUE(programasDeMaio().isEmpty());
    acerto().executa(Cadastro::Programa, QStringLiteral("0001"), QStringLiteral("05.2016"));
    const QStringList linhas = programasDeMaio();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.at(0).contains(QStringLiteral("0001ENSINO FUNDAMENTAL"))) << linhas.at(0).toStdString();
}

TEST_F(AcertoCadastroTest, RefusesBeforeTheDatabaseOrChangesNothing)
{
    struct Case {
        const char* name;
        Cadastro cadastro;
        QString codigo;
        QString mes;
        QString texto;
        AcertoCadastro::Foco foco;
    };
    const QString mesVazio = QStringLiteral("Selecione um Referência Antes de Executar ...");
    const QString invalido = QStringLiteral("Referência Inválida!\rInforme um mês do exercício no formato MM.AAAA "
                                            "(de 01.2016 a 12.2016).");
    // Month problems put the focus on the month box and empty codes on the code box; codes that
    // are not found put it nowhere. A quote in the month is refused as invalid, and a quoted code
    // such as "0' OR '1'='1" is simply not found.
    const Case cases[] = {
        {"empty month", Cadastro::Programa, QStringLiteral("0001"), QString(), mesVazio, AcertoCadastro::Foco::Mes},
        {"month of another year", Cadastro::Acao, QStringLiteral("1001"), QStringLiteral("05.2015"), invalido,
         AcertoCadastro::Foco::Mes},
        {"not a month", Cadastro::Unidade, QStringLiteral("02001001"), QStringLiteral("13.2016"), invalido,
         AcertoCadastro::Foco::Mes},
        {"quote in the month", Cadastro::Programa, QStringLiteral("0001"), QStringLiteral("05.2016'"), invalido,
         AcertoCadastro::Foco::Mes},
        {"empty programme", Cadastro::Programa, QString(), QStringLiteral("05.2016"),
         QStringLiteral("Digite um Programa Antes de Executar ..."), AcertoCadastro::Foco::Codigo},
        {"empty action", Cadastro::Acao, QString(), QStringLiteral("05.2016"),
         QStringLiteral("Digite uma Ação Antes de Executar ..."), AcertoCadastro::Foco::Codigo},
        {"empty unit", Cadastro::Unidade, QString(), QStringLiteral("05.2016"),
         QStringLiteral("Digite uma Unidade Antes de Executar ..."), AcertoCadastro::Foco::Codigo},
        {"programme not found", Cadastro::Programa, QStringLiteral("9999"), QStringLiteral("05.2016"),
         QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"), AcertoCadastro::Foco::Nenhum},
        {"action not found", Cadastro::Acao, QStringLiteral("9999"), QStringLiteral("05.2016"),
         QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"), AcertoCadastro::Foco::Nenhum},
        {"code with a quote", Cadastro::Programa, QStringLiteral("0' OR '1'='1"), QStringLiteral("05.2016"),
         QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"), AcertoCadastro::Foco::Nenhum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcertoCadastro::Resultado r = acerto().executa(c.cadastro, c.codigo, c.mes);
        EXPECT_FALSE(r.alterado);
        EXPECT_EQ(r.mensagem.text, c.texto);
        EXPECT_EQ(r.foco, c.foco);
    }
    // A unit not found is checked only for no change and the caption, not for its text.
    const AcertoCadastro::Resultado unidade
        = acerto().executa(Cadastro::Unidade, QStringLiteral("09999999"), QStringLiteral("05.2016"));
    EXPECT_FALSE(unidade.alterado);
    EXPECT_EQ(unidade.mensagem.caption, QStringLiteral("ATENÇÃO"));
    // After every refusal, all programmes still carry 2016-01-01, so none of the cases wrote
    // anything.
    EXPECT_EQ(ws_.queryValue(QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE DT_INSERIR <> '2016-01-01'"))
                  .asInt(),
              0);
}

TEST_F(AcertoCadastroTest, ACodeWithTrailingBlanksIsUsedAsTyped)
{
    // The comparison of the database pads with blanks, as it did with the typed text.
    const AcertoCadastro::Resultado r
        = acerto().executa(Cadastro::Acao, QStringLiteral("2001  "), QStringLiteral("03.2016"));
    // "2001  " with two trailing blanks still matched the key "2001" and moved it to 2016-03-01.
    EXPECT_TRUE(r.alterado);
    EXPECT_EQ(dataInserir(QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV"), QStringLiteral("2001")),
              QDate(2016, 3, 1));
}

TEST_F(AcertoCadastroTest, SearchNarrowsByTheKeyColumnInCapitals)
{
    struct Case {
        Cadastro cadastro;
        const char* texto;
        QStringList chaves;
    };
    // Empty text lists every key; a prefix narrows, e.g. "02" gives only "0002"; "x'" with a quote
    // finds nothing instead of failing.
    const Case cases[] = {
        {Cadastro::Programa, "", {QStringLiteral("0001"), QStringLiteral("0002")}},
        {Cadastro::Programa, "02", {QStringLiteral("0002")}},
        {Cadastro::Acao, "100", {QStringLiteral("1001")}},
        {Cadastro::Unidade, "02002", {QStringLiteral("02002001")}},
        {Cadastro::Unidade, "x'", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        const ConsultaCadastro& consulta = AcertoCadastro::consulta(c.cadastro);
        const db::DataSet rows = consulta.pesquisa(ws_.dm().Conexao(), QString::fromLatin1(c.texto));
        QStringList chaves;
        for (int row = 0; row < rows.rowCount(); ++row)
            chaves << rows.value(row, consulta.chave).toString();
        // Sorted, since the order of the search result is not what is tested.
        chaves.sort();
        EXPECT_EQ(chaves, c.chaves);
    }
    // abre lists every row without a filter, with the columns beyond the key, OBJETIVOS among
    // them.
    const db::DataSet todos = AcertoCadastro::consulta(Cadastro::Programa).abre(ws_.dm().Conexao());
    EXPECT_EQ(todos.rowCount(), 2);
    EXPECT_GE(todos.fieldIndex(QStringLiteral("OBJETIVOS")), 0);
}

} // namespace
