/*
 * Builds a demo workspace with DemoWorkspace::create and checks what it wrote. That means the ini
 * files and their relative folders, the code tables and a database readable by the program's
 * login. The data must be consistent: journals balance, payments match liquidations, every month
 * has each kind of movement, and bank reconciliation shows no difference. One Workspace is built
 * per suite and shared, read only, through its read-only transaction; the last test builds two
 * more to check the data repeats and that error seeding works.
 */
#include "demo/DemoWorkspace.h"

#include "core/config/ExportParameters.h"
#include "core/config/IniFile.h"
#include "core/config/VoraIni.h"
#include "core/db/Connection.h"
#include "core/db/DataPacket.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Login parameters of the program's user and role, not the owner's, so tests see the database with
// the program's rights; charset defaults to NONE.
db::ConnectionParams programLogin(const QString& path, const QString& charset = QStringLiteral("NONE"))
{
    db::ConnectionParams p;
    p.database = path;
    p.user = QString::fromLatin1(TestDatabase::kUser);
    p.password = QString::fromLatin1(TestDatabase::kPassword);
    p.role = QString::fromLatin1(TestDatabase::kRole);
    p.charset = charset;
    return p;
}

// A demo workspace with the program's login open on its database.
struct Workspace {
    // Creates the workspace in a "demo" subfolder of a temporary folder, which is removed with the
    // object, then opens the database and a read-only transaction that all queries share.
    explicit Workspace(bool withErrors = false)
    {
        DemoOptions options;
        options.dir = dir.path() + QStringLiteral("/demo");
        options.withErrors = withErrors;
        summary = DemoWorkspace::create(options);
        connection.open(programLogin(summary.databasePath));
        tr = std::make_unique<db::Transaction>(connection, db::Transaction::Mode::ReadOnly);
    }
    // Returns the trimmed first column of the first row, or an empty string when there is no row.
    QString scalar(const QString& sql, const QVariantList& params = {})
    {
        auto rs = tr->query(sql, params);
        return rs.next() ? rs.value(0).asTrimmed() : QString();
    }
    // An empty or NULL result converts to 0, since toLongLong fails on it.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return scalar(sql, params).toLongLong();
    }

    QTemporaryDir dir;
    DemoSummary summary;
    db::Connection connection;
    std::unique_ptr<db::Transaction> tr;
};

class DemoWorkspaceTest : public ::testing::Test {
protected:
    // Built once for every test in the suite; the tests only read from it, so they do not depend
    // on each other's order.
    static void SetUpTestSuite() { demo = new Workspace; }
    static void TearDownTestSuite()
    {
        delete demo;
        demo = nullptr;
    }
    static Workspace* demo;
};
Workspace* DemoWorkspaceTest::demo = nullptr;

// Entity numbers the per-month checks expect in every month's data.
constexpr int kEntities[] = {1, 2, 3};

} // namespace

TEST_F(DemoWorkspaceTest, WritesIniFilesDatabasesAndCodeTables)
{
    // cleanPath and a trailing slash give the form in which the summary and VoraIni report
    // folders, so strings can be compared directly.
    const QString root = QDir::cleanPath(demo->dir.path() + QStringLiteral("/demo")) + QLatin1Char('/');
    EXPECT_EQ(demo->summary.iniPath, root + QStringLiteral("VORA.INI"));
    EXPECT_EQ(demo->summary.databasePath, root + QStringLiteral("ARQ2016/VORA2016.FDB"));

    const IniFile vora(demo->summary.iniPath);
    ASSERT_TRUE(vora.exists());
    EXPECT_EQ(vora.value(QStringLiteral("VORA"), QStringLiteral("Ano")), QStringLiteral("2016"));
    EXPECT_EQ(vora.value(QStringLiteral("VORA"), QStringLiteral("Servidor")), QString());
    // Relative folders, so that a copy of the workspace works on its own files.
    EXPECT_EQ(vora.value(QStringLiteral("VORA"), QStringLiteral("Caminho_Base_Dados")), QStringLiteral("./"));
    // The file stores "./", but VoraIni::read resolves it against the ini file's folder to the
    // absolute root.
    EXPECT_EQ(VoraIni::read(demo->summary.iniPath).caminhoBaseDados, root);
    EXPECT_EQ(IniFile(root + QStringLiteral("ARQ2016/TCEPBPARAM.INI")).value(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO")),
              QStringLiteral("../SAGRES/"));
    // CAMINHO "../SAGRES/" is taken relative to the ARQ2016 folder that holds the file, giving
    // root + "SAGRES/".
    EXPECT_EQ(ExportParameters(root + QStringLiteral("ARQ2016/TCEPBPARAM.INI")).CAMINHO(), root + QStringLiteral("SAGRES/"));
    EXPECT_EQ(vora.value(QStringLiteral("VORA"), QStringLiteral("TERMINAL_SERVICES")), QStringLiteral("N"));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("ARQ2016/TCEPBPARAM.INI")));

    const QStringList tables = {"TCEPB_SUBELEMDESP_2013.XML", "TCEPB_ELEMDESP_2013.XML", "TCEPB_RECEITAEXT_2014.XML",
                                "TCEPB_DESPESAEXT_2014.XML", "TCEPB_RECEITAORC_2016.XML",
                                "TCEPB_FONTE_RECURSO_2014.XML", "TCEPB_OBJMILENIO_2014.XML"};
    for (const QString& name : tables) {
        SCOPED_TRACE(name.toStdString());
        // Each code table must load as a data packet with at least one row.
        EXPECT_GT(db::DataPacket::load(root + QStringLiteral("TABDEF/") + name).rowCount(), 0);
    }

    db::Connection pcasp;
    // This database is opened as WIN1252, unlike the main one, which uses NONE.
    pcasp.open(programLogin(root + QStringLiteral("TABDEF/TCE_PCASP.FDB"), QStringLiteral("WIN1252")));
    db::Transaction tr(pcasp, db::Transaction::Mode::ReadOnly);
    auto rs = tr.query(QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
                                      "from ESTADOS_PCASP where uf = 'PB'"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.value(2).asString(), QStringLiteral("N"));
}

TEST_F(DemoWorkspaceTest, ProgramLoginReadsOneSettingsRowAndCountsEveryTable)
{
    // The settings table must hold exactly one row, with year 2016 and state PB.
    EXPECT_EQ(demo->count(QStringLiteral("SELECT COUNT(*) FROM CADCLI")), 1);
    EXPECT_EQ(demo->scalar(QStringLiteral("SELECT MEXER FROM CADCLI")), QStringLiteral("2016"));
    EXPECT_EQ(demo->scalar(QStringLiteral("SELECT EST FROM CADCLI")), QStringLiteral("PB"));

    QStringList names;
    // The summary's row count for each table must match a live count made through the program's
    // login.
    for (const auto& [table, rows] : demo->summary.tableRows) {
        names << table;
        EXPECT_EQ(rows, demo->count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))) << table.toStdString();
    }
    // These tables must appear in the summary at all, not only agree with it.
    for (const char* table : {"DESPES", "DESSUB", "RATEIO_PAGAMENTO", "RECEIT", "CONDIA_TCE", "DESCON_EXTRATO"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(table))) << table;
}

// The month's journal balances and agrees with the commitments and the revenue, for each
// entity: what the verification before an export checks.
TEST_F(DemoWorkspaceTest, JournalBalancesAndAgreesWithBudgetExecutionEveryMonth)
{
    // Amount per (entity, month) of a query grouped by entity and month.
    const auto byMonth = [](const QString& sql) {
        // The amount is kept as the trimmed text of a NUMERIC(14,2) cast, so sums compare exactly
        // as strings, with no floating-point error.
        QMap<QPair<qint64, qint64>, QString> out;
        auto rs = demo->tr->query(sql);
        while (rs.next())
            out[{rs.value(0).asInt(), rs.value(1).asInt()}] = rs.value(2).asTrimmed();
        return out;
    };
    // Journal debits and credits per (entity, month); equal strings mean the month balances.
    const auto debits = byMonth(QStringLiteral("SELECT UG, EXTRACT(MONTH FROM DATAE), CAST(SUM(DEBIT) AS NUMERIC(14,2)) "
                                               "FROM CONDIA_TCE GROUP BY 1, 2"));
    const auto credits = byMonth(QStringLiteral("SELECT UG, EXTRACT(MONTH FROM DATAE), CAST(SUM(CREDI) AS NUMERIC(14,2)) "
                                                "FROM CONDIA_TCE GROUP BY 1, 2"));
    // Budget commitments per company and month, EXTRA = 'N' excluding extra-budget records;
    // compared with the net debit of the 52292 accounts in the journal.
    const auto committed = byMonth(QStringLiteral(
        "SELECT B.EMPRESA, EXTRACT(MONTH FROM A.DATAE), CAST(SUM(A.VADEM) AS NUMERIC(14,2)) FROM DESPES A "
        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' GROUP BY 1, 2"));
    const auto committedInJournal = byMonth(QStringLiteral(
        "SELECT UG, EXTRACT(MONTH FROM DATAE), CAST(SUM(DEBIT - CREDI) AS NUMERIC(14,2)) FROM CONDIA_TCE "
        "WHERE BALCO LIKE '52292%' GROUP BY 1, 2"));
    const auto collected = byMonth(QStringLiteral(
        "SELECT B.EMPRESA, EXTRACT(MONTH FROM A.DTLAN), CAST(SUM(A.VAREC) AS NUMERIC(14,2)) FROM RECEIT A "
        "INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' GROUP BY 1, 2"));
    // Collected revenue is compared with the net credit of accounts 6212 and 6213.
    const auto collectedInJournal = byMonth(QStringLiteral(
        "SELECT UG, EXTRACT(MONTH FROM DATAE), CAST(SUM(CREDI - DEBIT) AS NUMERIC(14,2)) FROM CONDIA_TCE "
        "WHERE BALCO LIKE '6212%' OR BALCO LIKE '6213%' GROUP BY 1, 2"));
    for (int month = 1; month <= 12; ++month) {
        for (int entity : kEntities) {
            SCOPED_TRACE(QStringLiteral("month %1, entity %2").arg(month).arg(entity).toStdString());
            const QPair<qint64, qint64> key(entity, month);
            // Only the debits, commitments and collections maps are checked for the key. A key
            // missing from the other maps reads as an empty string through the const operator[],
            // so the EXPECT_EQ that follows fails.
            ASSERT_TRUE(debits.contains(key));
            EXPECT_EQ(debits[key], credits[key]);
            ASSERT_TRUE(committed.contains(key));
            EXPECT_EQ(committed[key], committedInJournal[key]);
            ASSERT_TRUE(collected.contains(key));
            EXPECT_EQ(collected[key], collectedInJournal[key]);
        }
    }
}

TEST_F(DemoWorkspaceTest, PaymentsMatchTheirLiquidationsAndSourcesAndOrders)
{
    // Every payment order has its split by commitment.
    EXPECT_EQ(demo->count(QStringLiteral("SELECT COUNT(*) FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP "
                                         "ON RP.ORDPG = ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP = 'S'")),
              0);
    // What was paid for a liquidation is what remained of it after its reversals.
    EXPECT_EQ(demo->count(QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT P.PKEMP, P.NUMSUB, SUM(P.VALOR) AS PAGO FROM RATEIO_PAGAMENTO P "
                  "INNER JOIN DESPES D ON D.PKEMP = P.PKEMP INNER JOIN DESDIS S ON S.FICHA = D.FICHA "
                  "WHERE S.EXTRA = 'N' GROUP BY P.PKEMP, P.NUMSUB) X "
                  "WHERE X.PAGO <> (SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = X.PKEMP "
                  "AND (L.NUMSUB = X.NUMSUB OR L.NUMSUBA = X.NUMSUB))")),
              0);
    // At least one split must be marked CHEQN = 'DESCONTO'.
    EXPECT_GT(demo->count(QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE CHEQN = 'DESCONTO'")), 0);
    // Some prior-year payables are paid partly from a cash account (3111).
    EXPECT_GT(demo->count(QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                         "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON D ON D.CONTA = A.CONTA "
                                         "WHERE C.BALCO LIKE '3211%' AND D.BALCO LIKE '3111%'")),
              0);
    // The paying account's source is the commitment's source.
    EXPECT_EQ(demo->count(QStringLiteral(
                  "SELECT COUNT(*) FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                  "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                  "INNER JOIN DESCON_DETALHE D ON D.CONTA = A.CONTA AND D.CONTAD = A.CONTAD "
                  "INNER JOIN VINCODIGO EMP ON EMP.VINGRUPO = B.VINGRUPO AND EMP.VINCODIGO = B.VINCODIGO "
                  "INNER JOIN VINCODIGO PAG ON PAG.VINGRUPO = D.VINGRUPO AND PAG.VINCODIGO = D.VINCODIGO "
                  "WHERE (C.BALCO LIKE '3211%' OR C.EXTRA = 'N') AND EMP.VINCODIGO_TCE <> PAG.VINCODIGO_TCE")),
              0);
}

TEST_F(DemoWorkspaceTest, BankReconciliationHasNoDifferenceAtAnyMonthEnd)
{
    for (int month = 1; month <= 12; ++month) {
        // First day of the month plus one month minus one day: month 2 gives 29/02/2016, since
        // 2016 is a leap year.
        const QDate end = QDate(2016, month, 1).addMonths(1).addDays(-1);
        // Signs each CONCILIA row by its group and sums per account, skipping 3111 accounts and
        // accounts inserted after the date; a zero sum means no difference.
        auto rs = demo->tr->query(
            QStringLiteral("SELECT A.CONTA, "
                           "SUM(CASE A.GRUPO WHEN 0 THEN A.SALDO WHEN 5 THEN -A.SALDO "
                           "WHEN 1 THEN A.CREDI - A.DEBIT WHEN 3 THEN A.DEBIT - A.CREDI "
                           "WHEN 2 THEN A.CREDI - A.DEBIT WHEN 4 THEN A.DEBIT - A.CREDI END), "
                           "SUM(CASE WHEN A.GRUPO = 0 THEN 1 ELSE 0 END), SUM(CASE WHEN A.GRUPO IN (1, 2, 3, 4) THEN 1 ELSE 0 END) "
                           "FROM CONCILIA(?) A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                           "WHERE B.BALCO NOT LIKE '3111%' AND B.DT_INSERIR <= ? GROUP BY A.CONTA"),
            {end, end});
        int accounts = 0;
        while (rs.next()) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(rs.value(0).asTrimmed(), end.toString()).toStdString());
            ++accounts;
            // Compared with 0.0 through EXPECT_DOUBLE_EQ, since the sum comes back as a double.
            EXPECT_DOUBLE_EQ(rs.value(1).asDouble(), 0.0);
            EXPECT_EQ(rs.value(2).asInt(), 1);   // a bank statement
            EXPECT_GT(rs.value(3).asInt(), 0);   // and items to reconcile
        }
        // At least five reconciled accounts must appear in each month.
        EXPECT_GE(accounts, 5);
    }
}

// Something to export in every file that is not January-only, in every month.
TEST_F(DemoWorkspaceTest, EveryMonthHasEveryKindOfMovement)
{
    struct Case { const char* what; const char* sql; };
    // Each query takes the month as its only parameter and must count more than zero. For the
    // second-unit case, COUNT(DISTINCT) - 1 is positive only with two or more units; with no rows
    // it is -1 and fails.
    const Case cases[] = {
        {"commitments", "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
                        "WHERE B.EXTRA = 'N' AND A.VADEM > 0 AND EXTRACT(MONTH FROM A.DATAE) = ?"},
        {"commitment reversals", "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
                                 "WHERE B.EXTRA = 'N' AND A.VADEM < 0 AND EXTRACT(MONTH FROM A.DATAE) = ?"},
        {"liquidations", "SELECT COUNT(*) FROM VIEWLIQ WHERE VADEM > 0 AND EXTRACT(MONTH FROM DATAE) = ?"},
        {"liquidation reversals", "SELECT COUNT(*) FROM VIEWLIQ WHERE VADEM < 0 AND EXTRACT(MONTH FROM DATAE) = ?"},
        {"payment reversals", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                              "JOIN DESDIS C ON C.FICHA = B.FICHA WHERE C.EXTRA = 'N' AND A.VALOR < 0 "
                              "AND EXTRACT(MONTH FROM A.DTLAN) = ?"},
        {"withholdings", "SELECT COUNT(*) FROM RECEIT A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                         "JOIN DESDIS C ON C.FICHA = B.FICHA WHERE C.EXTRA = 'N' AND EXTRACT(MONTH FROM A.DTLAN) = ?"},
        {"deductions", "SELECT COUNT(*) FROM RECEIT WHERE FICHADEDUZ IS NOT NULL AND EXTRACT(MONTH FROM DTLAN) = ?"},
        {"extra-budget revenue", "SELECT COUNT(*) FROM RECEIT A JOIN RECDIS B ON B.FICHA = A.FICHA "
                                 "WHERE B.EXTRA = 'S' AND EXTRACT(MONTH FROM A.DTLAN) = ?"},
        {"extra-budget payments", "SELECT COUNT(*) FROM VIEWVAPAG A JOIN DESDIS B ON B.FICHA = A.FICHA "
                                  "WHERE B.EXTRA = 'S' AND EXTRACT(MONTH FROM A.DTPAG) = ?"},
        {"prior-year payments", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                "JOIN DESDIS C ON C.FICHA = B.FICHA WHERE C.BALCO LIKE '3211%' "
                                "AND EXTRACT(MONTH FROM A.DTLAN) = ?"},
        {"transfers", "SELECT COUNT(*) FROM TRANSFENTIDADE WHERE EXTRACT(MONTH FROM DTLAN) = ?"},
        {"decrees", "SELECT COUNT(*) FROM DESALD A JOIN CADDECRETO D ON D.DECRETO = A.DECRETO "
                    "WHERE EXTRACT(MONTH FROM A.DTLAN) = ?"},
        {"authorisers", "SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE EXTRACT(MONTH FROM DTPRESTACAO) = ?"},
        {"payroll codes in use", "SELECT COUNT(*) FROM TCEPB_TIPOFOLHA F JOIN VIEWLIQ A ON A.TCMCE_TIPOFOLHA = F.CODIGO "
                                 "WHERE EXTRACT(MONTH FROM F.DATACAD) = ?"},
        {"payroll codes of the month used by a second unit",
         "SELECT COUNT(DISTINCT E.CODAUDESP) - 1 FROM TCEPB_TIPOFOLHA F JOIN VIEWLIQ A ON A.TCMCE_TIPOFOLHA = F.CODIGO "
         "JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA "
         "JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE EXTRACT(MONTH FROM F.DATACAD) = ?"},
        {"bids", "SELECT COUNT(*) FROM TCEPI_LICIT L JOIN TCEPI_PARTICIPANTES P ON P.NUMERO = L.NUMERO "
                 "JOIN DESFOR F ON F.INSMF = P.DOCUMENTO WHERE EXTRACT(MONTH FROM L.DATAHOMO) = ?"},
        {"new actions", "SELECT COUNT(*) FROM TABPROJATIV WHERE EXTRACT(MONTH FROM DT_INSERIR) = ?"},
    };
    for (const Case& c : cases) {
        for (int month = 1; month <= 12; ++month) {
            // Failures name the case and month, as no SCOPED_TRACE is set here.
            EXPECT_GT(demo->count(QString::fromLatin1(c.sql), {month}), 0) << c.what << ", month " << month;
        }
    }
}

TEST_F(DemoWorkspaceTest, SameOptionsGiveTheSameDataAndErrorsAreSeededOnRequest)
{
    Workspace& first = *demo;
    // Built with the same default options as the shared demo, each in its own temporary folder,
    // removed when the test ends.
    Workspace again;
    Workspace faulty(true);
    // Same options must give the same row count for every table, and the totals below must match
    // as text.
    EXPECT_EQ(first.summary.tableRows, again.summary.tableRows);
    const char* const totals[] = {"SELECT SUM(VADEM) FROM DESPES", "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO",
                                  "SELECT SUM(VAREC) FROM RECEIT", "SELECT SUM(DEBIT) FROM CONDIA_TCE",
                                  "SELECT SUM(SALDO) FROM DESCON_EXTRATO", "SELECT LIST(INSMF) FROM DESFOR"};
    // The sums and the list of document numbers must match value for value between the two builds.
    for (const char* sql : totals)
        EXPECT_EQ(first.scalar(QString::fromLatin1(sql)), again.scalar(QString::fromLatin1(sql))) << sql;

    const QString worksWithoutNumber = QStringLiteral(
        "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
        "WHERE B.EXTRA = 'N' AND A.CATEC = '3.3.90.39.44' AND A.CODOBRA IS NULL AND A.VADEM > 0");
    const QString withoutDocument = QStringLiteral(
        "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN DESFOR F ON F.CODIF = A.CODIF "
        "WHERE B.EXTRA = 'N' AND COALESCE(F.INSMF, '') = ''");
    // Liquidations: an invoice without series, a payroll without its grouping code.
    const QString invoiceWithoutSeries = QStringLiteral("SELECT COUNT(*) FROM NOTA WHERE COALESCE(SERIE, '') = ''");
    const QString payrollWithoutGrouping = QStringLiteral(
        "SELECT COUNT(*) FROM DESSUB S JOIN DESPES A ON A.PKEMP = S.PKEMP "
        "WHERE A.CATEC STARTING WITH '3.1.90.11' AND S.VALOR > 0 AND COALESCE(S.TCMCE_TIPOFOLHA, '') = ''");
    // Relationship files: an extra-budget revenue without its SAGRES code, an account
    // number with letters.
    const QString extraWithoutCode = QStringLiteral(
        "SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'S' AND EXP_TCE = 'S' AND COD_TCE IS NULL");
    const QString accountWithLetters = QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE CONTA SIMILAR TO '%[A-Z][A-Z]%'");
    const QString programmeWithoutObjective = QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE OBJ_MILENIO IS NULL");
    // Each query counts one seeded fault: zero in the clean build, more than zero in the build
    // made with errors.
    for (const QString& fault : {worksWithoutNumber, withoutDocument, invoiceWithoutSeries, payrollWithoutGrouping,
                                 extraWithoutCode, accountWithLetters, programmeWithoutObjective}) {
        EXPECT_EQ(first.count(fault), 0) << fault.toStdString();
        EXPECT_GT(faulty.count(fault), 0) << fault.toStdString();
    }
    // A programme-and-action current account (type 10) cannot be composed without the
    // year of competence: one entry of March, debit and credit.
    const QString currentAccountMissing = QStringLiteral(
        "SELECT COUNT(*) FROM CONDIA_TCE A JOIN CONPLA_TCE P ON P.BALCO = A.BALCO "
        "WHERE P.ESPECIFIC STARTING WITH '(10)' AND A.EXERC_COMPET IS NULL AND EXTRACT(MONTH FROM A.DATAE) = 3");
    EXPECT_EQ(first.count(currentAccountMissing), 0);
    // Exactly 2 rows, matching the single March entry's debit and credit.
    EXPECT_EQ(faulty.count(currentAccountMissing), 2);
}
