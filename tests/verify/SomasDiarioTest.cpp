#include "support/ExportWorkspace.h"

#include "core/db/Transaction.h"
#include "verify/Verificacao.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The journal of several entities, months and years, with the nulls real journals hold
// (no account, no debit, no credit) and accounts that look alike.
const char* const kDiario =
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (1, 1, '2016-03-05', '522920101', 100.49, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (2, 1, '2016-03-06', '522920102', 0.01, 7.25);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (3, 1, '2016-03-06', '522920103', NULL, 3);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (4, 1, '2016-03-07', '622130000', 0, 100.49);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (5, 1, '2016-03-07', '621200000', 1.10, 55);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (6, 1, '2016-03-08', '621400000', 0, 9);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (7, 1, '2016-03-08', NULL, 12.34, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (8, 1, '2016-03-09', '111110100', 10.005, NULL);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (9, 1, '2015-03-09', '522920101', 40, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (10, 1, '2016-04-01', '522920101', 5, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (11, 2, '2016-03-05', '522920101', 70, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (12, 2, '2016-03-05', '621300000', 0, 70);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (13, NULL, '2016-03-05', '621300000', 0, 1);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (14, 1, NULL, '621300000', 0, 1);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (15, 3, '2016-12-31', '52292', 0, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (16, 1, '2016-12-31', '52292', 4, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (17, 1, '2017-01-01', '62120', 0, 8);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (18, 1, '2017-03-01', '52292', 2, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (19, 1, '2016-01-01', '52292', 1, 0);";

// The checks' own statements, one pass over the journal each.
double referencia(db::Transaction& tr, const QString& sql)
{
    db::ResultSet rs = tr.query(sql);
    return rs.next() ? rs.value(0).asDouble() : 0.0;
}

// Runs `teste` on the journal in both schemas; `horas` when its dates carry a time of day.
void emCadaEsquema(const std::function<void(ExportWorkspace&, bool horas)>& teste)
{
    for (const char* schema : {"vora_schema.sql", "vora_schema_char.sql"}) {
        SCOPED_TRACE(schema);
        ExportWorkspace::Options o;
        o.schema = QString::fromLatin1(schema);
        ExportWorkspace ws(o);
        ws.executeScript(QString::fromUtf8(kDiario));
        const bool horas = o.schema.contains(QLatin1String("char"));
        if (horas) {
            // Times of day on the last day of a month and of the year.
            ws.executeScript(QStringLiteral(
                "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (20, 1, '2016-03-31 "
                "23:59:00', '52292', 3, 0);"
                "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (21, 1, '2016-12-31 "
                "22:00:00', '62130', 0, 5);"));
        }
        teste(ws, horas);
    }
}

} // namespace

// One pass gives, for every month and entity, the three totals the checks' statements
// give, with DATE and with TIMESTAMP dates.
TEST(SomasDiario, EqualToTheThreeStatementsOfTheChecks)
{
  emCadaEsquema([](ExportWorkspace& ws, bool horas) {
    db::Transaction tr(ws.dm().Conexao(), db::Transaction::Mode::ReadOnly);
    for (int m = 1; m <= 12; ++m) {
        const QString mes = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        for (const QString& entidade : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            SCOPED_TRACE((mes + QLatin1Char('/') + entidade).toStdString());
            const Verificacao::SomasDiario somas
                = Verificacao::somasDiario(ws.dm().Conexao(), m, 2016, entidade.toLongLong());
            EXPECT_EQ(somas.conta52292,
                      referencia(tr, "select cast(sum(debit - credi) as numeric(14,2)) as valordiario from condia_tce "
                                     "where balco like '52292%' and extract(month from datae) = '"
                                         + mes + "' and ug = " + entidade + " "));
            EXPECT_EQ(somas.contas6212,
                      referencia(tr, "select cast(sum(credi - debit) as numeric(14,2)) as valordiario from condia_tce "
                                     "where (balco like '6212%' or balco like '6213%') and extract(month from datae) "
                                     "= '"
                                         + mes + "' and ug = " + entidade + " "));
            EXPECT_EQ(somas.saldo,
                      referencia(tr, "select cast(sum(a.debit) - sum(a.credi) as numeric(14,2)) as saldo from "
                                     "condia_tce a  where a.ug = "
                                         + entidade + " and extract(month from a.datae) = " + mes + " "));
        }
    }
    // Not all zero: the fixture exercises the sums (the month of every year counts, as
    // in the checks; 6221... is not 6213...).
    const Verificacao::SomasDiario marco = Verificacao::somasDiario(ws.dm().Conexao(), 3, 2016, 1);
    EXPECT_DOUBLE_EQ(marco.conta52292, 100.49 + 0.01 - 7.25 + 40 + 2 + (horas ? 3 : 0));
    EXPECT_DOUBLE_EQ(marco.contas6212, 55 - 1.10);
  });
}

// The checks' month condition selects the lines `extract(month ...)` selects: dates of
// the fiscal year through the index, of other years one by one, none without a date.
TEST(SomasDiario, MonthConditionSelectsTheLinesOfExtractMonth)
{
    emCadaEsquema([](ExportWorkspace& ws, bool) {
        db::Transaction tr(ws.dm().Conexao(), db::Transaction::Mode::ReadOnly);
        const auto linhas = [&](const QString& condicao) {
            db::ResultSet rs = tr.query(QStringLiteral("select sequencia from condia_tce where ") + condicao
                                        + QStringLiteral(" order by sequencia"));
            QList<qint64> lista;
            while (rs.next())
                lista.append(rs.value(0).asInt());
            return lista;
        };
        int vistas = 0;
        for (int m = 1; m <= 12; ++m) {
            const QString mes = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            SCOPED_TRACE(mes.toStdString());
            const QList<qint64> esperadas = linhas(QStringLiteral("extract(month from datae) = '") + mes + "'");
            EXPECT_EQ(linhas(Verificacao::doMes(QStringLiteral("datae"), m, 2016)), esperadas);
            vistas += esperadas.size();
        }
        EXPECT_EQ(vistas, linhas(QStringLiteral("datae is not null")).size());
    });
}
