#include "support/PdfText.h"

#include "app/Tdm.h"
#include "demo/DemoWorkspace.h"
#include "reports/AnexosTCE.h"
#include "reports/TFAnexoBens.h"
#include "reports/TFAnexoEmpenhos.h"
#include "reports/TFAnexoRestos.h"
#include "reports/TFAnexoRestosFornecedor.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kCliente = QStringLiteral("PREFEITURA MUNICIPAL DE SERRA DO SOL");
constexpr qint64 kCamara = 2;

// The amounts of a printed line ("1.234,56", "-0,50"), left to right.
QList<double> valores(const QString& linha)
{
    static const QRegularExpression valor(QStringLiteral("(?<![\\d.,])-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}(?![\\d,])"));
    QList<double> lista;
    for (auto it = valor.globalMatch(linha); it.hasNext();)
        lista << it.next().captured().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return lista;
}

bool ehDetalhe(const QString& linha)
{
    static const QRegularExpression data(QStringLiteral("^\\s*\\d{2}/\\d{2}/\\d{4}\\s"));
    return data.match(linha).hasMatch();
}

// One printed annex: its pages as layout text.
struct Impresso {
    PdfText texto;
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

void expectIguais(const QList<double>& a, const QList<double>& b, const std::string& what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    for (int i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a.at(i), b.at(i), 0.005) << what << " column " << i;
}

class AnexosDemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        DemoOptions options;
        options.dir = dir_->path() + QStringLiteral("/demo");
        DemoWorkspace::create(options);
        qputenv("VORA_INI_DIR", options.dir.toLocal8Bit());
        dm_ = new Tdm;
    }
    static void TearDownTestSuite()
    {
        delete dm_;
        delete dir_;
        qunsetenv("VORA_INI_DIR");
    }

    static AnexoParametros parametros(int mes, QDate inicio = {}, QDate fim = {}, std::optional<qint64> empresa = {},
                                      const QString& nome = {})
    {
        AnexoParametros p;
        p.empresa = empresa;
        p.nomeEmpresa = nome;
        EXPECT_FALSE(p.define(2016, mes, inicio, fim, mes > 0));
        return p;
    }

    Impresso imprime(int numero, const AnexoParametros& p)
    {
        const AnexoImpressao impressao = anexoTCE(numero)->cria(*dm_, p)->Imprime();
        EXPECT_TRUE(impressao.relatorio);
        const QString file = dir_->filePath(QStringLiteral("anexo%1.pdf").arg(++count_));
        EXPECT_TRUE(impressao.relatorio->savePdf(file));
        PdfText texto(file, PdfText::Mode::Layout);
        const QStringList linhas = texto.lines();
        return {std::move(texto), linhas};
    }

    // Every page carries the common heading and "Página N de M".
    static void expectCabecalho(const Impresso& anexo, const QStringList& textos)
    {
        const int paginas = static_cast<int>(anexo.texto.pages().size());
        ASSERT_GT(paginas, 0);
        for (int n = 0; n < paginas; ++n) {
            const QString& pagina = anexo.texto.pages().at(n);
            EXPECT_TRUE(pagina.contains(QStringLiteral("Página %1 de %2").arg(n + 1).arg(paginas))) << n;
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
        EXPECT_TRUE(data >= de && data <= ate) << linha.toStdString();
    }
}

TEST_F(AnexosDemoTest, BensIncorporadosByKindWithTheirMovementsUpToTheEnd)
{
    const Impresso fevereiro = imprime(4, parametros(2));
    EXPECT_FALSE(fevereiro.texto.pages().join(QLatin1Char('\n')).contains(QStringLiteral("VEÍCULO")))
        << "incorporated and written off in the period";

    const Impresso marco = imprime(4, parametros(3));
    expectCabecalho(marco, {TFAnexoBens::kTitulo, QStringLiteral("EXERCÍCIO : 2016"), QStringLiteral("ENTIDADE: CONSOLIDADO")});
    const QString texto = marco.texto.pages().join(QLatin1Char('\n'));
    const qsizetype imoveis = texto.indexOf(QStringLiteral("BENS IMÓVEIS"));
    const qsizetype moveis = texto.indexOf(QStringLiteral("BENS MÓVEIS"));
    ASSERT_GE(imoveis, 0);
    EXPECT_GT(moveis, imoveis);
    // Incorporated for 180.000,00 and revalued by 20.000,00 within the month.
    for (const QString& linha : marco.linhas) {
        if (linha.contains(QStringLiteral("PRÉDIO DA UNIDADE BÁSICA")))
        {
            EXPECT_EQ(valores(linha), QList<double>{200000.0});
        }
    }
    const QList<double> geral = marco.somaDe(QStringLiteral("TOTAL GERAL"), 1);
    expectIguais(marco.somaDe(QStringLiteral("TOTAL DO GRUPO:"), 1), geral, "kinds");
    expectIguais(marco.soma(ehDetalhe, 1), geral, "rows");

    // One entity: its departments' assets only, its name in the heading.
    const Impresso camara = imprime(4, parametros(3, {}, {}, kCamara, QStringLiteral("Câmara Municipal de Serra do Sol")));
    expectCabecalho(camara, {QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL DE SERRA DO SOL")});
    ASSERT_EQ(camara.detalhes().size(), 1);
    EXPECT_TRUE(camara.detalhes().first().contains(QStringLiteral("MESA DE REUNIÕES")));
}

TEST_F(AnexosDemoTest, RestosAPagarAddUpAndFollowTheEntity)
{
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
        EXPECT_LT(parte.at(0), geral.at(0)) << numero;
    }
    // Annex III lists by supplier name.
    QStringList credores;
    for (const QString& linha : imprime(3, parametros(3)).detalhes())
        credores << linha.mid(linha.indexOf(QRegularExpression(QStringLiteral("[A-Z]{3}")))).section(QStringLiteral("  "), 0, 0);
    QStringList ordenados = credores;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(credores, ordenados);
}

} // namespace

namespace {

struct Saida {
    int codigo = -1;
    QString erro;
};

Saida sagresExport(const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VORA_INI_DIR"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SAGRES_EXPORT_BIN), args);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

TEST_F(AnexosDemoTest, CommandLineWritesEachAnnexAsPdf)
{
    const QString ini = qEnvironmentVariable("VORA_INI_DIR");
    for (const AnexoInfo& info : anexosTCE()) {
        const QString pdf = dir_->filePath(QStringLiteral("cli/anexo%1.pdf").arg(info.numero));
        const Saida saida = sagresExport({QStringLiteral("--ini"), ini, QStringLiteral("report"), QString::number(info.numero),
                                          QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
                                          QStringLiteral("1"), QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(saida.codigo, 0) << info.numero << saida.erro.toStdString();
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.numero;
        EXPECT_TRUE(file.read(5) == "%PDF-") << info.numero;
        EXPECT_TRUE(PdfText(pdf).all().contains(QStringLiteral("ENTIDADE: PREFEITURA MUNICIPAL DE SERRA DO SOL")));
    }

    // A period without the month that annex I counts by: the window's message, no file.
    const QString semMes = dir_->filePath(QStringLiteral("cli/sem-mes.pdf"));
    const Saida parada = sagresExport({QStringLiteral("--ini"), ini, QStringLiteral("report"), QStringLiteral("1"),
                                       QStringLiteral("--from"), QStringLiteral("10/03/2016"), QStringLiteral("--to"),
                                       QStringLiteral("20/04/2016"), QStringLiteral("--pdf"), semMes});
    EXPECT_EQ(parada.codigo, 2);
    EXPECT_TRUE(parada.erro.contains(AnexoParametros::kEscolhaMes)) << parada.erro.toStdString();
    EXPECT_FALSE(QFile::exists(semMes));
    // Annex IV goes by the period alone.
    EXPECT_EQ(sagresExport({QStringLiteral("--ini"), ini, QStringLiteral("report"), QStringLiteral("4"),
                            QStringLiteral("--from"), QStringLiteral("10/03/2016"), QStringLiteral("--to"),
                            QStringLiteral("20/04/2016"), QStringLiteral("--pdf"), semMes})
                  .codigo,
              0);
}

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
        const Saida saida = sagresExport(c.args);
        EXPECT_EQ(saida.codigo, 64) << c.message;
        EXPECT_TRUE(saida.erro.contains(QString::fromUtf8(c.message))) << saida.erro.toStdString();
    }
}

} // namespace
