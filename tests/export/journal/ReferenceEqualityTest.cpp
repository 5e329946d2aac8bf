// The set-wise accounting statements of the export against the statements they replace
// (support/ReferenciaContabil): the numbering of the month's journal gives every line
// the same number up to the generator's offset and moves the generator as far, the
// one-pass accounting-entries statement gives the rows of the eleven-branch UNION in the
// same order, and the one-pass journal file statement those of its two halves; the rows
// the program makes itself (LeituraLancamentos, LeituraDiario) are those of the
// statements. On a random journal with the nulls and ties real journals hold, and on the
// demo municipality (scale 1; SAGRES_REFERENCE_SCALE=10 for a larger one).

#include "support/ExportWorkspace.h"
#include "support/ReferenciaContabil.h"

#include "core/db/Transaction.h"
#include "demo/DemoWorkspace.h"
#include "export/journal/ConsultaDiario.h"
#include "export/journal/ConsultaLancamentos.h"
#include "export/journal/LeituraDiario.h"
#include "export/journal/LeituraLancamentos.h"
#include "export/journal/NumeracaoDiario.h"
#include "pcasp/IPCASP.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <random>

namespace {

struct Periodo {
    QString sDtIni;
    QString sDtFim;
    bool dezembro;
};

const Periodo kPeriodos[] = {
    {QStringLiteral("'01.01.2016'"), QStringLiteral("'31.01.2016'"), false},
    {QStringLiteral("'01.03.2016'"), QStringLiteral("'31.03.2016'"), false},
    {QStringLiteral("'01.12.2016'"), QStringLiteral("'31.12.2016'"), true},
};

// The entity filters of a city-hall export of unit 2010 (entities 1 and 2), of an export
// of one other entity, and of a consolidated one.
const QString kFiltros[] = {
    QStringLiteral(" AND ((CONDIA_TCE.UG IN(1,2)) OR ((CONDIA_TCE.IE = 2) AND (E.TIPO IN (1,2))) )"),
    QStringLiteral(" AND (CONDIA_TCE.UG IN(3))"),
    QString(),
};

class NoProgress : public ExportObserver {};

QStringList composicoes(Tdm& dm)
{
    dm.DataModuleCreate();
    QStringList list;
    for (int i = 0; i < ConsultaLancamentos::kTipos; ++i)
        list << dm.PCASP_OBJ->ContaCorrente(i, QStringLiteral("G")).toString();
    return list;
}

void mesmasLinhas(const QList<QStringList>& obtidas, const QList<QStringList>& esperadas)
{
    EXPECT_EQ(obtidas.size(), esperadas.size());
    for (qsizetype i = 0; i < std::min(obtidas.size(), esperadas.size()); ++i) {
        if (obtidas[i] != esperadas[i]) {
            ADD_FAILURE() << "first different row " << i << ": " << obtidas[i].join(u'|').toStdString()
                          << " instead of " << esperadas[i].join(u'|').toStdString();
            break;
        }
    }
}

// Texts without their trailing blanks: groups whose keys differ only there are one group,
// shown with either text (the files trim or pad them).
QList<QStringList> semBrancosAoFim(QList<QStringList> linhas)
{
    for (QStringList& linha : linhas) {
        for (QString& texto : linha) {
            while (texto.endsWith(u' '))
                texto.chop(1);
        }
    }
    return linhas;
}

// The rows of a reading of the accounting entries and the way they were made.
QList<QStringList> lidas(db::Transaction& tr, const LeituraLancamentos& leitura, LeituraLancamentos::Caminho& caminho)
{
    QList<QStringList> linhas;
    caminho = leitura.le(tr, [&linhas](LeituraLancamentos::Linha& linha) {
        linhas << ReferenciaContabil::textos(linha);
        return true;
    });
    return semBrancosAoFim(linhas);
}

// The journal file's rows of a reading, as the reference statement's columns.
QList<QStringList> registros(const LeituraDiario& diario)
{
    QList<QStringList> linhas;
    const auto texto = [](const std::string& t) { return db::Value(QVariant(QString::fromStdString(t))); };
    for (const LeituraDiario::Registro& r : diario.registros())
        linhas << ReferenciaContabil::textos(
            {db::Value(QVariant(r.seq)), texto(r.estorno), db::Value(QVariant(r.ug)), r.data, texto(r.tipo)});
    return semBrancosAoFim(linhas);
}

// The first history of each entry number that says something, as the export first read
// them.
QHash<qint64, QString> historicos(db::Transaction& tr, const Periodo& p)
{
    QHash<qint64, QString> primeiros;
    const QString sql = QStringLiteral("SELECT DISTINCT D.SEQ_SAGRES, D.DISCRI FROM CONDIA_TCE D WHERE (NOT "
                                       "D.SEQ_SAGRES IS NULL) AND (D.DATAE >= ")
        + p.sDtIni + QStringLiteral(" AND D.DATAE <= ") + p.sDtFim + QStringLiteral(") ORDER BY D.SEQ_SAGRES");
    for (const QStringList& linha : ReferenciaContabil::linhas(tr, sql)) {
        const QString discri = linha[1] == QLatin1String("<null>") ? QString() : linha[1];
        if (!discri.trimmed().isEmpty() && !primeiros.contains(linha[0].toLongLong()))
            primeiros.insert(linha[0].toLongLong(), discri.left(150));
    }
    return primeiros;
}

// Renumbers each period with the reference and then with the export's numbering, and
// compares; then compares the two accounting-entries statements under every filter.
void compara(db::Connection& conexao, const QStringList& cc)
{
    for (const Periodo& p : kPeriodos) {
        SCOPED_TRACE(p.sDtIni.toStdString());
        const qint64 antes = ReferenciaContabil::gerador(conexao);
        const qint64 linhas = ReferenciaContabil::numera(conexao, p.sDtIni, p.sDtFim);
        const qint64 entradas = ReferenciaContabil::gerador(conexao) - antes;
        const auto referencia = ReferenciaContabil::numeros(conexao);
        QList<QStringList> lancamentos[std::size(kFiltros)];
        {
            db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
            for (std::size_t f = 0; f < std::size(kFiltros); ++f)
                lancamentos[f] = ReferenciaContabil::linhas(
                    tr, ReferenciaContabil::consultaLancamentos(
                            cc, ReferenciaContabil::condicoes(p.sDtIni, p.sDtFim, p.dezembro, kFiltros[f])));
        }

        // Not vacuous: the consolidated export has entries in every period.
        EXPECT_FALSE(lancamentos[2].isEmpty());

        NoProgress observer;
        EXPECT_EQ(NumeracaoDiario(conexao, observer, p.sDtIni, p.sDtFim).numera(), linhas);
        EXPECT_EQ(ReferenciaContabil::gerador(conexao) - antes, 2 * entradas);
        const auto numerados = ReferenciaContabil::numeros(conexao);
        ASSERT_EQ(numerados.keys(), referencia.keys());
        // The period's lines (numbers above `antes`) move by the entries of one numbering;
        // the others keep theirs.
        qint64 diferentes = 0;
        for (auto it = referencia.cbegin(); it != referencia.cend(); ++it) {
            std::optional<qint64> esperado = *it;
            if (esperado && *esperado > antes)
                *esperado += entradas;
            if (numerados.value(it.key()) != esperado)
                ++diferentes;
        }
        EXPECT_EQ(diferentes, 0);

        // The reference statement reads the reference numbers; shift them as the
        // export's numbering did, column 2 being SEQ_SAGRES.
        db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
        const QString doPeriodo = ReferenciaContabil::condicoes(p.sDtIni, p.sDtFim, p.dezembro, QString());
        for (std::size_t f = 0; f < std::size(kFiltros); ++f) {
            SCOPED_TRACE(kFiltros[f].toStdString());
            QList<QStringList> esperadas = lancamentos[f];
            for (QStringList& row : esperadas)
                row[1] = QString::number(row[1].toLongLong() + entradas);
            const QString condicoes = ReferenciaContabil::condicoes(p.sDtIni, p.sDtFim, p.dezembro, kFiltros[f]);
            mesmasLinhas(ReferenciaContabil::linhas(tr, ConsultaLancamentos::sql(cc, condicoes)), esperadas);

            // The same rows made by the program from a plain read of the lines.
            LeituraLancamentos::Caminho caminho{};
            mesmasLinhas(lidas(tr, LeituraLancamentos(cc, doPeriodo, kFiltros[f]), caminho),
                         semBrancosAoFim(esperadas));
            EXPECT_EQ(caminho, LeituraLancamentos::Caminho::Programa);
        }

        // The journal file's statement, both on the export's numbers; the one-pass
        // statement's first column (the group) is not in the reference.
        const QString periodo = QStringLiteral("(A.DATAE >= ") + p.sDtIni + QStringLiteral(" AND A.DATAE <= ")
            + p.sDtFim + QStringLiteral(") ");
        for (const QString& filtroLancamentos : kFiltros) {
            const QString filtro = QString(filtroLancamentos).replace(QStringLiteral("CONDIA_TCE."), QStringLiteral("A."));
            SCOPED_TRACE(filtro.toStdString());
            const QList<QStringList> esperadas =
                ReferenciaContabil::linhas(tr, ReferenciaContabil::consultaDiario(periodo, filtro, p.dezembro));
            EXPECT_FALSE(esperadas.isEmpty());
            QList<QStringList> obtidas =
                ReferenciaContabil::linhas(tr, ConsultaDiario::sql(periodo, filtro, p.dezembro));
            for (QStringList& row : obtidas)
                row.removeFirst();
            mesmasLinhas(obtidas, esperadas);

            // The rows and histories the program makes from one read of the lines.
            const LeituraDiario diario(tr, p.sDtIni, p.sDtFim, filtro, p.dezembro);
            EXPECT_EQ(diario.caminho(), LeituraDiario::Caminho::Programa);
            mesmasLinhas(registros(diario), semBrancosAoFim(esperadas));
            const QHash<qint64, QString> esperados = historicos(tr, p);
            for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
                EXPECT_EQ(diario.historico(it.key()), std::optional<QString>(*it)) << it.key();
            for (const LeituraDiario::Registro& r : diario.registros())
                EXPECT_EQ(diario.historico(r.seq).has_value(), esperados.contains(r.seq)) << r.seq;
        }
    }
}

// Units, linkages and the accounts of the journal below: 80000000i of type i (1 to 10),
// then the ESPECIFIC values of type 0 and those no type takes.
QString plano()
{
    QString script = QStringLiteral(
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '020', '01', '0201', "
        "'SECRETARIA', 20101);\n"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '030', '01', '0301', "
        "'SEM CODIGO', NULL);\n"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (10, 1, '0201', 'N');\n"
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'ORDINARIOS', "
        "'01');\n"
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '002', 'SAUDE', "
        "NULL);\n");
    QStringList especificos;
    for (int i = 1; i <= 10; ++i)
        especificos << QStringLiteral("'(%1) TIPO %1'").arg(i);
    especificos << QStringLiteral("''") << QStringLiteral("NULL") << QStringLiteral("'(0) EXPLICITO'")
                << QStringLiteral("'(11) OUTRO'") << QStringLiteral("'(1)A OUTRO'");
    for (qsizetype i = 0; i < especificos.size(); ++i)
        script += QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES "
                                 "('8000000%1', %2, %3);\n")
                      .arg(i + 1, 2, 10, QLatin1Char('0'))
                      .arg(especificos[i], i % 3 == 0 ? QStringLiteral("NULL") : QStringLiteral("'F'"));
    return script;
}

// A journal drawn from few values per column, so that runs of equal lines, nulls and
// entries crossing entities are frequent; numbers left by an older run are negative, below
// anything the generator gives. The seed is fixed: the same journal each time.
QString diarioAleatorio(int quantas)
{
    std::mt19937 gerador(20);
    auto um = [&gerador](std::initializer_list<const char*> valores) {
        std::uniform_int_distribution<std::size_t> d(0, valores.size() - 1);
        return QString::fromLatin1(*(valores.begin() + d(gerador)));
    };
    QString script;
    for (int i = 1; i <= quantas; ++i) {
        script += QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, ESTORNO, CHAVE, BALCO, "
                                 "SEQ_SAGRES, DISCRI, NDOC_TIPO, ISF, CREDI, DEBIT, CODLO, VINGRUPO, VINCODIGO, NDOC, "
                                 "ANO_DOC, NUMLIQ, CODRE, CONTA, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                                 "CDCATEC, FORN_IDENT, EXERC_COMPET) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, "
                                 "'H', %10, %11, %12, %13, %14, '001', %15, '15', '2016', 3, '1.1.1.2.02.00', "
                                 "'12345-6', '04', '122', '0001', '2001', '3.3.90.39.01', '12345678000190', '2016');\n")
                      .arg(i)
                      .arg(um({"1", "1", "2", "3"}), um({"NULL", "1", "2", "2", "5", "40"}),
                           um({"'2016-01-04'", "'2016-01-05'", "'2016-03-01'", "'2016-03-31'", "'2016-03-31'",
                               "'2016-12-30'", "'2016-12-31'", "'2016-02-29'"}),
                           um({"NULL", "'2.1.1'", "'2.1.2'"}), um({"NULL", "'N'", "'S'"}),
                           um({"NULL", "'E1'", "'E2'"}),
                           um({"NULL", "'800000001'", "'800000002'", "'800000003'", "'800000004'",
                               "'800000005'", "'800000006'", "'800000007'", "'800000008'", "'800000009'",
                               "'800000010'", "'800000011'", "'800000012'", "'800000013'", "'800000014'",
                               "'800000015'", "'113810100'"}),
                           um({"NULL", "NULL", "-7"}))
                      .arg(um({"NULL", "'E'", "'O'"}), um({"NULL", "'F'", "'P'"}), um({"0", "10", "25.5"}),
                           um({"0", "10", "0.01"}), um({"'0201'", "'0301'", "NULL"}), um({"'001'", "'002'"}));
    }
    return script;
}

// One entry of type-4 lines whose revenue codes differ only after the last digit: a
// trailing blank (the same group), a tab (before a blank in the server's order), bytes
// above 127 whose order as bytes differs from their order as characters (€ is 0x80 in
// Windows-1252, ª 0xAA), NULL; document kinds NULL and 'E'; histories blank, NULL and
// starting with a tab.
QString entradaDeTextosDificeis()
{
    const char* const codigos[] = {"'1.1.1.2.02.0'", "'1.1.1.2.02.0 '", "'1.1.1.2.02.0\t'", "'1.1.1.2.02.€'",
                                   "'1.1.1.2.02.ª'", "NULL", "'1.1.1.2.02.0'"};
    // Its histories: the least by the server's order that says something is the tab's.
    const char* const historicos[] = {"NULL", "''", "'   '", "'Zeta'", "'alfa '", "'Ção'", "'\tTab'"};
    QString script;
    int sequencia = 90000;
    for (const char* ndocTipo : {"NULL", "'E'"}) {
        for (std::size_t i = 0; i < std::size(codigos); ++i) {
            script += QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, ESTORNO, CHAVE, BALCO, "
                                     "NDOC_TIPO, CREDI, DEBIT, CODRE, DISCRI) VALUES (%1, 1, 1, '2016-03-15', '9.9.9', "
                                     "'N', 'X', '800000004', %2, 10, 0, %3, %4);\n")
                          .arg(++sequencia)
                          .arg(QString::fromLatin1(ndocTipo), QString::fromUtf8(codigos[i]),
                               QString::fromUtf8(historicos[i % std::size(historicos)]));
        }
    }
    return script;
}

// Lines of one entry stored one after another, of both halves of the journal file
// (kinds 2 and 1 read the same), in two entities: each gives a row of its own.
QString entradaDeLinhasSeguidas()
{
    QString script;
    int sequencia = 95000;
    for (const char* linha : {"1, 2", "1, 1", "1, 1", "2, 1", "2, 2"})
        script += QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, ESTORNO, CHAVE, BALCO, "
                                 "CREDI, DEBIT, DISCRI) VALUES (%1, %2, '2016-03-20', '7.7.7', 'N', 'Y', '800000004', "
                                 "10, 0, 'SEGUIDAS');\n")
                      .arg(++sequencia)
                      .arg(QString::fromLatin1(linha));
    return script;
}

} // namespace

TEST(ReferenceEquality, RandomJournalOnBothSchemas)
{
    for (const char* schema : {"vora_schema.sql", "vora_schema_char.sql"}) {
        SCOPED_TRACE(schema);
        ExportWorkspace::Options o;
        o.schema = QString::fromLatin1(schema);
        o.pcasp = true;
        ExportWorkspace ws(o);
        ws.executeScript(plano() + diarioAleatorio(600) + entradaDeTextosDificeis() + entradaDeLinhasSeguidas());
        compara(ws.dm().Conexao(), composicoes(ws.dm()));
    }
}

TEST(ReferenceEquality, DemoMunicipality)
{
    const int scale = qMax(1, qEnvironmentVariableIntValue("SAGRES_REFERENCE_SCALE"));
    QTemporaryDir dir;
    DemoOptions options;
    options.dir = dir.path() + QStringLiteral("/demo");
    options.scale = scale;
    DemoWorkspace::create(options);
    const QByteArray previous = qgetenv("VORA_INI_DIR");
    qputenv("VORA_INI_DIR", options.dir.toLocal8Bit());
    {
        Tdm dm;
        compara(dm.Conexao(), composicoes(dm));
    }
    qputenv("VORA_INI_DIR", previous);
}

// Where the program does not know the server's rules, the statement itself runs: a
// composition it does not read, a text column under a linguistic collation.
TEST(ReferenceEquality, ReadingLeavesToTheStatementWhatItDoesNotKnow)
{
    const struct {
        const char* caso;
        const char* script;
        const char* composicaoTipo6;
    } casos[] = {
        {"composition", "", "SUBSTRING(CONDIA_TCE.CDCATEC FROM 1 FOR 5)"},
        {"collation", "ALTER TABLE CONPLA_TCE ADD NOTA VARCHAR(10) CHARACTER SET WIN1252 COLLATE WIN_PTBR;\n", nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        ExportWorkspace::Options o;
        o.pcasp = true;
        ExportWorkspace ws(o);
        ws.executeScript(plano() + diarioAleatorio(200) + QString::fromLatin1(caso.script));
        QStringList cc = composicoes(ws.dm());
        if (caso.composicaoTipo6)
            cc[6] = QString::fromLatin1(caso.composicaoTipo6);
        NoProgress observer;
        NumeracaoDiario(ws.dm().Conexao(), observer, kPeriodos[1].sDtIni, kPeriodos[1].sDtFim).numera();

        db::Transaction tr(ws.dm().Conexao(), db::Transaction::Mode::ReadOnly);
        const QString condicoes =
            ReferenciaContabil::condicoes(kPeriodos[1].sDtIni, kPeriodos[1].sDtFim, false, kFiltros[2]);
        const QList<QStringList> esperadas = ReferenciaContabil::linhas(tr, ConsultaLancamentos::sql(cc, condicoes));
        EXPECT_FALSE(esperadas.isEmpty());
        LeituraLancamentos::Caminho caminho{};
        mesmasLinhas(lidas(tr, LeituraLancamentos(cc, condicoes, QString()), caminho), semBrancosAoFim(esperadas));
        EXPECT_EQ(caminho, LeituraLancamentos::Caminho::Consulta);
    }
}
