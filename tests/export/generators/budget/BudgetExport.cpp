#include "BudgetExport.h"

#include "export/ExportRun.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kAno = QStringLiteral("2016");
const QString kUnidade = QStringLiteral("201001");

} // namespace

BudgetExport::BudgetExport(const QString& schemaFile)
    : database_({TestDatabase::fixturePath(schemaFile)})
{
    database_.executeScript(QStringLiteral(
        "INSERT INTO CADCLI (MEXER, EST, CLNT1, EMPRESA, FORMATO_EMP) VALUES ('2016', 'PB', 'MUNICIPIO', 1, 'P');\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 201001, 1);\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'INSTITUTO DE PREVIDENCIA', 201003, 3);\n"));

    // The data module finds the year's database where VORA.INI puts it.
    const QDir root(workspace_.path());
    root.mkpath(QStringLiteral("ARQ2016"));
    root.mkpath(QStringLiteral("saida"));
    QFile::link(database_.path(), root.filePath(QStringLiteral("ARQ2016/VORA2016.FDB")));
    VoraIni ini;
    ini.ano = kAno;
    ini.caminhoBaseDados = workspace_.path() + QLatin1Char('/');
    ini.usuarioBanco = QString::fromLatin1(TestDatabase::kUser);
    ini.senhaBanco = QString::fromLatin1(TestDatabase::kPassword);
    dm_ = std::make_unique<Tdm>(ini, QLatin1Char('/'));
}

BudgetExport::~BudgetExport() = default;

void BudgetExport::sql(const QString& script)
{
    database_.executeScript(script);
}

void BudgetExport::run(const QSet<int>& itens, int mes, Options options)
{
    log_.clear();
    statuses_.clear();
    started_.clear();

    ExportRun run(*dm_, *this);
    run.EXERCICIO = dm_->MEXER();
    ExportSettings settings;
    settings.empresa = QStringLiteral("1");
    settings.unidade = kUnidade;
    settings.caminho = workspace_.filePath(QStringLiteral("saida")) + QLatin1Char('/');
    settings.consolidado = options.consolidado;
    settings.itens = itens;
    run.setSettings(settings);
    run.setMes(mes);
    run.COMPETENCIA = run.sDtFim.mid(4, 2) + run.sDtFim.mid(7, 4);
    run.PREFIXO = kUnidade + run.COMPETENCIA;
    run.CaminhoTXT = settings.caminho + run.PREFIXO;
    run.PREFEITURA = options.prefeitura;
    run.EMPRESAS_UG = QStringLiteral("1");
    prefixo_ = run.PREFIXO;
    run.runGenerators();
}

QString BudgetExport::path(const QString& fileName) const
{
    return workspace_.filePath(QStringLiteral("saida/") + prefixo_ + fileName);
}

bool BudgetExport::exists(const QString& fileName) const
{
    return QFile::exists(path(fileName));
}

QByteArrayList BudgetExport::lines(const QString& fileName) const
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no file " << path(fileName).toStdString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    QByteArrayList records;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0) {
            ADD_FAILURE() << fileName.toStdString() << ": last record without CRLF";
            records << bytes.mid(start);
            break;
        }
        const QByteArray record = bytes.mid(start, end - start);
        EXPECT_FALSE(record.contains('\r') || record.contains('\n')) << fileName.toStdString() << ": bare CR or LF";
        records << record;
        start = end + 2;
    }
    return records;
}

FileStatus BudgetExport::status(const QString& fileName) const
{
    return statuses_.value(prefixo_ + fileName);
}
