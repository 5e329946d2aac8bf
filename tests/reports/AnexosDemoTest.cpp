/*
 * Builds a demo workspace once per suite in a temporary directory, points VORA_INI_DIR at it and
 * opens one shared Tdm session. Each test prints an annex through
 * anexoTCE(numero)->cria(...)->Imprime(), saves it as PDF and reads it back as layout text, then
 * checks the headings, the entity and date filters, and that subtotals add up to the printed
 * totals. Amounts are taken from printed lines in Brazilian format and summed column by column
 * from the right, and some totals are cross-checked against direct SQL on the demo database. The
 * command-line test closes the shared connection before it starts the export process, so fixture
 * tests that query through dm_ must run before it.
 */
#include "support/PdfText.h"
#include "support/SagresExportProcess.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "demo/DemoWorkspace.h"
#include "reports/AnexosTCE.h"
#include "reports/TFAnexoBens.h"
#include "reports/TFAnexoEmpenhos.h"
#include "reports/TFAnexoExtra.h"
#include "reports/TFAnexoExtraDetalhes.h"
#include "reports/TFAnexoQDD.h"
#include "reports/TFAnexoRestos.h"
#include "reports/TFAnexoRestosFornecedor.h"
#include "session/Tdm.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Name that every page heading must carry, and the entity name passed along with entity 1.
const QString kCliente = QStringLiteral("PREFEITURA MUNICIPAL DE SERRA DO SOL");
// Entity id passed as AnexoParametros::empresa for the single-entity runs, whose headings must
// then show the chamber's name.
constexpr qint64 kCamara = 2;

// The amounts of a printed line ("1.234,56", "-0,50"), left to right.
QList<double> valores(const QString& linha)
{
    // The lookbehind and lookahead stop a match from starting or ending inside a longer number.
    // Exactly two decimals are required, so dates such as 03/2016 and codes such as 0100101 are
    // never taken as amounts.
    static const QRegularExpression valor(QStringLiteral("(?<![\\d.,])-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}(?![\\d,])"));
    QList<double> lista;
    for (auto it = valor.globalMatch(linha); it.hasNext();)
        lista << it.next().captured().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return lista;
}

bool ehDetalhe(const QString& linha)
{
    // A detail row is recognised by a leading dd/mm/yyyy date followed by whitespace. Heading and
    // total lines do not start that way.
    static const QRegularExpression data(QStringLiteral("^\\s*\\d{2}/\\d{2}/\\d{4}\\s"));
    return data.match(linha).hasMatch();
}

// One printed annex: its pages as layout text.
struct Impresso {
    // Per-page text, used for page counts and for the heading checks.
    PdfText texto;
    // The same text split into lines, which the sums and row filters scan.
    QStringList linhas;

    // The last `colunas` amounts of each line that `escolhe`, added up column by column.
    QList<double> soma(const std::function<bool(const QString&)>& escolhe, int colunas) const
    {
        QList<double> total(colunas, 0.0);
        for (const QString& linha : linhas) {
            if (!escolhe(linha))
                continue;
            const QList<double> v = valores(linha);
            for (int i = 0; i < colunas && i < v.size(); ++i)
                total[colunas - 1 - i] += v.at(v.size() - 1 - i);
        }
        return total;
    }
    // Any line containing rotulo is counted, so a label that also appears inside other lines would
    // add those lines too.
    QList<double> somaDe(const QString& rotulo, int colunas) const
    {
        return soma([&](const QString& l) { return l.contains(rotulo); }, colunas);
    }
    QStringList detalhes() const
    {
        QStringList lista;
        for (const QString& linha : linhas)
            if (ehDetalhe(linha))
                lista << linha;
        return lista;
    }
};

// Sizes must match before the values are compared; a failed ASSERT only leaves this helper. Values
// agree to half a cent.
void expectIguais(const QList<double>& a, const QList<double>& b, const std::string& what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    for (int i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a.at(i), b.at(i), 0.005) << what << " column " << i;
}

class AnexosDemoTest : public ::testing::Test {
protected:
    // The workspace is created, VORA_INI_DIR is set and only then is Tdm constructed. All fixture
    // tests share this session and directory.
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        DemoOptions options;
        options.dir = dir_->path() + QStringLiteral("/demo");
        DemoWorkspace::create(options);
        qputenv("VORA_INI_DIR", options.dir.toLocal8Bit());
        dm_ = new Tdm;
    }
    // The session is deleted before the directory that holds its files.
    static void TearDownTestSuite()
    {
        delete dm_;
        delete dir_;
        qunsetenv("VORA_INI_DIR");
    }

    // The year is always 2016. The last argument tells define whether a month was chosen, so mes 0
    // means a period alone. Every combination used here must make define return false.
    static AnexoParametros parametros(int mes, QDate inicio = {}, QDate fim = {}, std::optional<qint64> empresa = {},
                                      const QString& nome = {})
    {
        AnexoParametros p;
        p.empresa = empresa;
        p.nomeEmpresa = nome;
        EXPECT_FALSE(p.define(2016, mes, inicio, fim, mes > 0));
        return p;
    }

    // count_ belongs to each test object and starts again at 1 in every test. Later tests
    // therefore overwrite earlier PDFs of the same name in the shared directory.
    Impresso imprime(int numero, const AnexoParametros& p)
    {
        const AnexoImpressao impressao = anexoTCE(numero)->cria(*dm_, p)->Imprime();
        EXPECT_TRUE(impressao.relatorio);
        const QString file = dir_->filePath(QStringLiteral("anexo%1.pdf").arg(++count_));
        EXPECT_TRUE(impressao.relatorio->savePdf(file));
        PdfText texto(file, PdfText::Mode::Layout);
        // The lines are read into a local first because texto is moved into the result.
        const QStringList linhas = texto.lines();
        return {std::move(texto), linhas};
    }

    // Every page carries the common heading and "Página N de M".
    static void expectCabecalho(const Impresso& anexo, const QStringList& textos)
    {
        // Pages are indexed from 0 but printed from 1; M is the total page count.
        const int paginas = static_cast<int>(anexo.texto.pages().size());
        ASSERT_GT(paginas, 0);
        for (int n = 0; n < paginas; ++n) {
            const QString& pagina = anexo.texto.pages().at(n);
            EXPECT_TRUE(pagina.contains(QStringLiteral("Página %1 de %2").arg(n + 1).arg(paginas))) << n;
            // Client name and fiscal year are required on every page, on top of the caller's
            // texts.
            for (const QString& texto : textos + QStringList{kCliente, QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2016")})
                EXPECT_TRUE(pagina.contains(texto)) << n << ": " << texto.toStdString();
        }
    }

    static QTemporaryDir* dir_;
    static Tdm* dm_;
    int count_ = 0;
};

QTemporaryDir* AnexosDemoTest::dir_ = nullptr;
Tdm* AnexosDemoTest::dm_ = nullptr;

TEST_F(AnexosDemoTest, EmpenhosByUnitProjectAndElementWithTotalsThatAddUp)
{
    const Impresso anexo = imprime(1, parametros(3));
    expectCabecalho(anexo, {TFAnexoEmpenhos::kTitulo, QStringLiteral("REFERÊNCIA : MARÇO DE 2016"),
                            QStringLiteral("ENTIDADE: CONSOLIDADO")});
    ASSERT_GE(anexo.texto.pages().size(), 2);
    const QString tudo = anexo.texto.pages().join(QLatin1Char('\n'));
    for (const char* texto : {"TOTAL DA UNIDADE ORÇAMENTÁRIA", "TOTAL DO PROJETO ATIVIDADE", "TOTAL DO ELEMENTO",
                              "0100101 - CÂMARA MUNICIPAL", "Nome do Credor", "Empenhado", "à Pagar"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(texto))) << texto;

    // Five columns, all read from the right of the TOTAL GERAL line. Unit, project, element and
    // row sums must each reproduce it.
    const QList<double> geral = anexo.somaDe(QStringLiteral("TOTAL GERAL"), 5);
    EXPECT_GT(geral.at(0), 0);
    expectIguais(anexo.somaDe(QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA"), 5), geral, "units");
    expectIguais(anexo.somaDe(QStringLiteral("TOTAL DO PROJETO ATIVIDADE"), 5), geral, "projects");
    expectIguais(anexo.somaDe(QStringLiteral("TOTAL DO ELEMENTO"), 5), geral, "elements");
    expectIguais(anexo.soma(ehDetalhe, 5), geral, "rows");
    // Every commitment's balance is what was committed less what was annulled and paid.
    for (const QString& linha : anexo.detalhes()) {
        const QList<double> v = valores(linha);
        ASSERT_GE(v.size(), 5) << linha.toStdString();
        // Last column = fifth from the right minus fourth minus second. The third from the right
        // takes no part in this balance.
        EXPECT_NEAR(v.at(v.size() - 1), v.at(v.size() - 5) - v.at(v.size() - 4) - v.at(v.size() - 2), 0.005)
            << linha.toStdString();
    }
}

TEST_F(AnexosDemoTest, MonthRules)
{
    // January: the months up to January for annex I, from 2 January for annex IV.
    const Impresso janeiro = imprime(1, parametros(1));
    ASSERT_FALSE(janeiro.detalhes().isEmpty());
    for (const QString& linha : janeiro.detalhes())
        EXPECT_TRUE(linha.trimmed().mid(2, 8) == QStringLiteral("/01/2016")) << linha.toStdString();
    const QString bensJaneiro = imprime(4, parametros(1)).texto.pages().join(QLatin1Char('\n'));
    // With only the month chosen, annex IV starts on 2 January, so an asset dated 1 January is
    // absent. With an explicit period from 1 January it appears.
    EXPECT_FALSE(bensJaneiro.contains(QStringLiteral("TERRENO PARA A CRECHE"))) << "01/01 is left out";
    EXPECT_TRUE(bensJaneiro.contains(QStringLiteral("ARQUIVO DE AÇO")));
    const QString bensPeriodo
        = imprime(4, parametros(1, QDate(2016, 1, 1), QDate(2016, 1, 31))).texto.pages().join(QLatin1Char('\n'));
    EXPECT_TRUE(bensPeriodo.contains(QStringLiteral("TERRENO PARA A CRECHE")));

    // Period 10/03 to 20/04 with April chosen: annex I takes the months up to April,
    // annex IV the period.
    const QDate de(2016, 3, 10);
    const QDate ate(2016, 4, 20);
    bool antes = false;
    bool depois = false;
    for (const QString& linha : imprime(1, parametros(4, de, ate)).detalhes()) {
        const QDate data = QDate::fromString(linha.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
        EXPECT_LE(data, QDate(2016, 4, 30));
        antes = antes || data < de;
        depois = depois || data > ate;
    }
    EXPECT_TRUE(antes && depois);
    const Impresso bens = imprime(4, parametros(4, de, ate));
    for (const QString& linha : bens.detalhes()) {
        const QDate data = QDate::fromString(linha.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
        // Annex IV keeps every row inside the period, ends included.
        EXPECT_TRUE(data >= de && data <= ate) << linha.toStdString();
    }
}

TEST_F(AnexosDemoTest, BensIncorporadosByKindWithTheirMovementsUpToTheEnd)
{
    const Impresso fevereiro = imprime(4, parametros(2));
    // The vehicle is incorporated and written off within the period, so it must be missing from
    // February.
    EXPECT_FALSE(fevereiro.texto.pages().join(QLatin1Char('\n')).contains(QStringLiteral("VEÍCULO")))
        << "incorporated and written off in the period";

    const Impresso marco = imprime(4, parametros(3));
    expectCabecalho(marco, {TFAnexoBens::kTitulo, QStringLiteral("EXERCÍCIO : 2016"), QStringLiteral("ENTIDADE: CONSOLIDADO")});
    const QString texto = marco.texto.pages().join(QLatin1Char('\n'));
    // indexOf gives the first occurrence; property goods must come before movable ones.
    const qsizetype imoveis = texto.indexOf(QStringLiteral("BENS IMÓVEIS"));
    const qsizetype moveis = texto.indexOf(QStringLiteral("BENS MÓVEIS"));
    ASSERT_GE(imoveis, 0);
    EXPECT_GT(moveis, imoveis);
    // Incorporated for 180.000,00 and revalued by 20.000,00 within the month.
    for (const QString& linha : marco.linhas) {
        if (linha.contains(QStringLiteral("PRÉDIO DA UNIDADE BÁSICA")))
        {
            // The asset line carries one amount, 180000 + 20000 = 200000.
            EXPECT_EQ(valores(linha), QList<double>{200000.0});
        }
    }
    const QList<double> geral = marco.somaDe(QStringLiteral("TOTAL GERAL"), 1);
    expectIguais(marco.somaDe(QStringLiteral("TOTAL DO GRUPO:"), 1), geral, "kinds");
    expectIguais(marco.soma(ehDetalhe, 1), geral, "rows");

    // One entity: its departments' assets only, its name in the heading.
    const Impresso camara = imprime(4, parametros(3, {}, {}, kCamara, QStringLiteral("Câmara Municipal de Serra do Sol")));
    expectCabecalho(camara, {QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL DE SERRA DO SOL")});
    // Filtered to the chamber, exactly one asset remains.
    ASSERT_EQ(camara.detalhes().size(), 1);
    EXPECT_TRUE(camara.detalhes().first().contains(QStringLiteral("MESA DE REUNIÕES")));
}

TEST_F(AnexosDemoTest, RestosAPagarAddUpAndFollowTheEntity)
{
    // Annexes II and III share the same five-column layout and filters.
    for (const int numero : {2, 3}) {
        const Impresso todos = imprime(numero, parametros(3));
        const QString titulo = numero == 2 ? TFAnexoRestos::kTitulo : TFAnexoRestosFornecedor::kTitulo;
        expectCabecalho(todos, {titulo, QStringLiteral("EXERCÍCIO : 2016")});
        const QList<double> geral = todos.somaDe(QStringLiteral("Total Geral"), 5);
        EXPECT_GT(geral.at(4), 0) << numero;
        expectIguais(todos.soma(ehDetalhe, 5), geral, "rows of annex " + std::to_string(numero));

        const Impresso camara = imprime(numero, parametros(3, {}, {}, kCamara, QStringLiteral("CÂMARA MUNICIPAL DE SERRA DO SOL")));
        expectCabecalho(camara, {QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL DE SERRA DO SOL")});
        const QList<double> parte = camara.somaDe(QStringLiteral("Total Geral"), 5);
        EXPECT_GT(parte.at(0), 0) << numero;
        // The chamber's first column must be positive and below the consolidated one, so the
        // filter drops part of the total.
        EXPECT_LT(parte.at(0), geral.at(0)) << numero;
    }
    // Annex III lists by supplier name.
    QStringList credores;
    for (const QString& linha : imprime(3, parametros(3)).detalhes())
        credores << linha.mid(linha.indexOf(QRegularExpression(QStringLiteral("[A-Z]{3}")))).section(QStringLiteral("  "), 0, 0);
    QStringList ordenados = credores;
    // std::sort uses QString's operator<, which compares UTF-16 code units. The check is that
    // code-unit order, not locale collation.
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(credores, ordenados);
}

// Lines that match a pattern.
std::function<bool(const QString&)> casa(const QString& padrao)
{
    const QRegularExpression re(padrao);
    // The pattern is compiled once and captured by value, so the predicate outlives padrao.
    return [re](const QString& linha) { return re.match(linha).hasMatch(); };
}

// First column of the first row of a query on the demo database.
QString escalar(Tdm& dm, const QString& sql, const QVariantList& params = {})
{
    // Read-only transaction; with no row the result is an empty string, which converts to 0.
    db::Transaction tr(dm.Conexao(), db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(sql, params);
    return rs.next() ? rs.value(0).asTrimmed() : QString();
}

TEST_F(AnexosDemoTest, DetalhamentoDaDespesaByPowerUnitAndClassificationWithTotalsThatAddUp)
{
    const Impresso anexo = imprime(5, parametros(3));
    expectCabecalho(anexo, {TFAnexoQDD::kTitulo, QStringLiteral("EXERCÍCIO : 2016"), QStringLiteral("ENTIDADE: CONSOLIDADO")});
    const QString tudo = anexo.texto.pages().join(QLatin1Char('\n'));
    for (const char* texto : {"ESPECIFICAÇÃO", "Atividade", "Op. Especial", "PODER LEGISLATIVO - 01",
                              "CÂMARA MUNICIPAL - 0100101", "MANUTENÇÃO DAS ATIVIDADES LEGISLATIVAS - 01.031.0001.2001"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(texto))) << texto;

    // Projeto, Atividade, Op. Especial and TOTAL: the powers, the units and the rows add up
    // to the report's total, which is the sum of the three kinds.
    const QList<double> geral = anexo.soma(casa(QStringLiteral("^\\s*TOTAL\\s")), 4);
    // Columns are Projeto, Atividade, Op. Especial and TOTAL: the first three must add up to the
    // fourth.
    EXPECT_NEAR(geral.at(0) + geral.at(1) + geral.at(2), geral.at(3), 0.005);
    expectIguais(anexo.soma(casa(QStringLiteral("^PODER ")), 4), geral, "powers");
    // Unit lines start with a non-space, then " - " and a seven-digit code.
    expectIguais(anexo.soma(casa(QStringLiteral("^\\S.* - \\d{7}\\s")), 4), geral, "units");
    // Rows start with a four-digit code followed by a classification shaped d.d.dd.dd.dd.
    expectIguais(anexo.soma(casa(QStringLiteral("^\\s*\\d{4}\\s+\\d\\.\\d\\.\\d{2}\\.\\d{2}\\.\\d{2}\\s")), 4), geral, "rows");
    // Every budget commitment up to March, whatever its nature or action, is counted.
    EXPECT_NEAR(geral.at(3),
                escalar(*dm_, QStringLiteral("SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                             "WHERE EXTRACT(MONTH FROM A.DATAE) <= 3 AND B.EXTRA <> 'S'"))
                    .toDouble(),
                0.005);

    const Impresso camara = imprime(5, parametros(3, {}, {}, kCamara, QStringLiteral("CÂMARA MUNICIPAL DE SERRA DO SOL")));
    expectCabecalho(camara, {QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL DE SERRA DO SOL")});
    // Filtered to the chamber, no executive power section is printed.
    EXPECT_FALSE(camara.texto.pages().join(QLatin1Char('\n')).contains(QStringLiteral("PODER EXECUTIVO")));
}

TEST_F(AnexosDemoTest, RecursosExtraorcamentariosPerEntityAndInDetailAddUpToTheSame)
{
    const Impresso resumo = imprime(6, parametros(3));
    expectCabecalho(resumo, {TFAnexoExtra::kTitulo, QStringLiteral("EXERCÍCIO : 2016")});
    // Saldo Balanço, Receitas, Pagamentos, Saldo Final.
    const auto entidade = casa(QStringLiteral("^000\\d - "));
    const QList<double> geral = resumo.soma(casa(QStringLiteral("^\\s*TOTAL\\s")), 4);
    EXPECT_GT(geral.at(0), 0);
    expectIguais(resumo.soma(entidade, 4), geral, "entities");
    for (const QString& linha : resumo.linhas) {
        // Only entity and TOTAL lines are checked. Each must hold four amounts that balance, for
        // example 100 + 50 - 30 = 120.
        if (!entidade(linha) && !linha.trimmed().startsWith(QStringLiteral("TOTAL ")))
            continue;
        const QList<double> v = valores(linha);
        ASSERT_EQ(v.size(), 4) << linha.toStdString();
        EXPECT_NEAR(v.at(0) + v.at(1) - v.at(2), v.at(3), 0.005) << linha.toStdString();
    }

    const Impresso detalhe = imprime(7, parametros(3));
    expectCabecalho(detalhe, {TFAnexoExtraDetalhes::kTitulo});
    EXPECT_TRUE(detalhe.texto.pages().join(QLatin1Char('\n')).contains(QStringLiteral("321401 - INSS RETIDO")));
    // Annex VII, in detail, must reproduce annex VI's totals at its total, account and posting
    // levels.
    expectIguais(detalhe.soma(casa(QStringLiteral("^\\s*TOTAL\\s")), 4), geral, "total of the detail");
    expectIguais(detalhe.soma(casa(QStringLiteral("^\\d{6} - ")), 4), geral, "accounts");
    expectIguais(detalhe.soma(casa(QStringLiteral("^\\s*\\d{4}\\s+\\d{2}/\\d{2}/\\d{4}\\s")), 4), geral, "postings");
}

TEST_F(AnexosDemoTest, TheLedgerGoesByThePeriodFromTheSecondOfJanuary)
{
    const auto datas = [](const Impresso& anexo) {
        // Posting lines start with a four-digit code and a date; only the date is kept.
        static const QRegularExpression data(QStringLiteral("^\\s*\\d{4}\\s+(\\d{2}/\\d{2}/\\d{4})\\s"));
        QList<QDate> lista;
        for (const QString& linha : anexo.linhas)
            if (const QRegularExpressionMatch m = data.match(linha); m.hasMatch())
                lista << QDate::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy"));
        return lista;
    };
    // Entity 1 with January chosen: the first posting must be on 2 January, not 1 January.
    const QList<QDate> janeiro = datas(imprime(7, parametros(1, {}, {}, 1, kCliente)));
    ASSERT_FALSE(janeiro.isEmpty());
    EXPECT_EQ(*std::min_element(janeiro.begin(), janeiro.end()), QDate(2016, 1, 2));

    const QDate de(2016, 3, 10);
    const QDate ate(2016, 4, 20);
    const QList<QDate> periodo = datas(imprime(7, parametros(4, de, ate, 1, kCliente)));
    ASSERT_FALSE(periodo.isEmpty());
    EXPECT_EQ(*std::min_element(periodo.begin(), periodo.end()), de);   // the opening balances
    EXPECT_LE(*std::max_element(periodo.begin(), periodo.end()), ate);
}

TEST_F(AnexosDemoTest, PayablesAndWithholdingsNeverEndTheYearBelowZero)
{
    // Annex VI over the whole year from 2 January, with no month chosen. The report data is read
    // directly rather than from the PDF.
    const AnexoImpressao ano
        = anexoTCE(6)->cria(*dm_, parametros(0, QDate(2016, 1, 2), QDate(2016, 12, 31)))->Imprime();
    ASSERT_TRUE(ano.relatorio);
    const ReportData& dados = ano.relatorio->data();
    // At least ten rows, and each row's SALDO must be zero or more.
    ASSERT_GE(dados.rowCount(), 10);
    for (int row = 0; row < dados.rowCount(); ++row)
        EXPECT_GE(dados.value(row, QStringLiteral("SALDO")).asDouble(), 0)
            << dados.value(row, QStringLiteral("EMPRESA")).asInt() << " "
            << dados.value(row, QStringLiteral("DESCRICAO")).asTrimmed().toStdString();
}

TEST_F(AnexosDemoTest, EveryDecreeOfThePeriodOnAPageOfItsOwn)
{
    // Decrees recorded in June 2016, ends included, counted straight from the database.
    const int decretos = escalar(*dm_, QStringLiteral("SELECT COUNT(*) FROM CADDECRETO WHERE DTLAN BETWEEN ? AND ?"),
                                 {QDate(2016, 6, 1), QDate(2016, 6, 30)})
                             .toInt();
    ASSERT_GE(decretos, 2);   // the city hall's and the chamber's
    const Impresso anexo = imprime(8, parametros(6));
    // Each decree gets its own page, so the page count equals the decree count.
    ASSERT_EQ(anexo.texto.pages().size(), decretos);
    expectCabecalho(anexo, {QStringLiteral("EXERCÍCIO : 2016"), QStringLiteral("ENTIDADE: CONSOLIDADO")});
    // PREN from the first CADCLI row must appear on every page.
    const QString prefeito = escalar(*dm_, QStringLiteral("SELECT PREN FROM CADCLI"));
    for (const QString& pagina : anexo.texto.pages()) {
        for (const QString& texto :
             {QStringLiteral("DECRETO Nº ").normalized(QString::NormalizationForm_KC), QStringLiteral("DE JUNHO DE 2016 - LEI N."),
              QStringLiteral("Anulação:"), QStringLiteral("Artigo 3o.- Este decreto entra em vigor na data de sua publicação."),
              QStringLiteral("SERRA DO SOL, "), prefeito, QStringLiteral("DADOS DE ENCERRAMENTO")})
            EXPECT_TRUE(pagina.contains(texto)) << texto.toStdString() << "\n" << pagina.toStdString();
    }
}

} // namespace

namespace {

TEST_F(AnexosDemoTest, CommandLineWritesEachAnnexAsPdf)
{
    // The embedded engine lets one process at a time open the file: the program's turn.
    dm_->Conexao().close();
    // The child process reads the same ini directory as the fixture.
    const QString ini = qEnvironmentVariable("VORA_INI_DIR");
    for (const AnexoInfo& info : anexosTCE()) {
        const QString pdf = dir_->filePath(QStringLiteral("cli/anexo%1.pdf").arg(info.numero));
        // One run per registered annex, for March and entity 1; each must exit 0 and write a file
        // that starts with "%PDF-".
        const CliResult saida = sagresExport({QStringLiteral("--ini"), ini, QStringLiteral("report"), QString::number(info.numero),
                                          QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
                                          QStringLiteral("1"), QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(saida.exitCode, 0) << info.numero << saida.err.toStdString();
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.numero;
        EXPECT_TRUE(file.read(5) == "%PDF-") << info.numero;
        EXPECT_TRUE(PdfText(pdf).all().contains(QStringLiteral("ENTIDADE: PREFEITURA MUNICIPAL DE SERRA DO SOL")));
    }

    // A period without the month that annexes I and V count by: the window's message, no file.
    const QString semMes = dir_->filePath(QStringLiteral("cli/sem-mes.pdf"));
    for (const char* anexo : {"1", "5"}) {
        const CliResult parada = sagresExport({QStringLiteral("--ini"), ini, QStringLiteral("report"), QString::fromLatin1(anexo),
                                           QStringLiteral("--from"), QStringLiteral("10/03/2016"), QStringLiteral("--to"),
                                           QStringLiteral("20/04/2016"), QStringLiteral("--pdf"), semMes});
        EXPECT_EQ(parada.exitCode, 2) << anexo;
        EXPECT_TRUE(parada.err.contains(AnexoParametros::kEscolhaMes)) << parada.err.toStdString();
        EXPECT_FALSE(QFile::exists(semMes));
    }
    // Annex IV goes by the period alone.
    EXPECT_EQ(sagresExport({QStringLiteral("--ini"), ini, QStringLiteral("report"), QStringLiteral("4"),
                            QStringLiteral("--from"), QStringLiteral("10/03/2016"), QStringLiteral("--to"),
                            QStringLiteral("20/04/2016"), QStringLiteral("--pdf"), semMes})
                  .exitCode,
              0);
}

// Needs no fixture or ini: each malformed command must exit 64 with its message on stderr.
TEST(ReportCommandTest, UsageErrors)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("report"), QStringLiteral("99"), QStringLiteral("--month"), QStringLiteral("03"),
          QStringLiteral("--pdf"), QStringLiteral("x.pdf")},
         "ANNEX must be one of"},
        {{QStringLiteral("report"), QStringLiteral("1"), QStringLiteral("--month"), QStringLiteral("03")}, "--pdf is required"},
        {{QStringLiteral("report"), QStringLiteral("1"), QStringLiteral("--month"), QStringLiteral("13"),
          QStringLiteral("--pdf"), QStringLiteral("x.pdf")},
         "--month must be"},
        {{QStringLiteral("report"), QStringLiteral("4"), QStringLiteral("--from"), QStringLiteral("01/03/2016"),
          QStringLiteral("--pdf"), QStringLiteral("x.pdf")},
         "--from and --to go together"},
        {{QStringLiteral("report"), QStringLiteral("4"), QStringLiteral("--from"), QStringLiteral("31/02/2016"),
          QStringLiteral("--to"), QStringLiteral("01/03/2016"), QStringLiteral("--pdf"), QStringLiteral("x.pdf")},
         "must be dates"},
    };
    for (const auto& c : cases) {
        const CliResult saida = sagresExport(c.args);
        EXPECT_EQ(saida.exitCode, 64) << c.message;
        EXPECT_TRUE(saida.err.contains(QString::fromUtf8(c.message))) << saida.err.toStdString();
    }
}

} // namespace
