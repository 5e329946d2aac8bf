#include "ExportRun.h"

#include "ExportItems.h"

#include "app/Tdm.h"
#include "core/text/RecordRoutines.h"

#include <QFile>
#include <QFileInfo>

namespace {

// File size in Kb as the status list shows it: two decimals at most, no trailing
// zeros, comma as decimal separator.
QString sizeText(qint64 bytes)
{
    if (bytes < 0)
        return QStringLiteral("1 Kb");
    QString number = Arredonda2(static_cast<double>(bytes) / 1024.0, 2);
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char(',')))
        number.chop(1);
    return number + QStringLiteral(" Kb");
}

FileStatus detailedStatus(const QString& name, FileState state, qint64 lines, qint64 bytes, const QString& path)
{
    FileStatus status;
    status.name = name;
    status.state = state;
    status.hasDetails = true;
    status.lines = lines;
    status.date = QDate::currentDate();
    status.size = sizeText(bytes);
    status.fullPath = path;
    return status;
}

} // namespace

ExportRun::ExportRun(Tdm& dm, ExportObserver& observer)
    : dm_(dm), observer_(observer)
{
}

ExportRun::~ExportRun() = default;

void ExportRun::setMes(int mes)
{
    settings_.mes = mes;
    const int year = EXERCICIO.toInt();
    const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    const int lastDay = Retorna_ultimo_dia_mes(mes, year);
    DtIni = QDate(year, mes, mes == 1 ? 2 : 1);
    DtFim = QDate(year, mes, lastDay);
    sDtIni = QStringLiteral("'01.") + mm + QLatin1Char('.') + EXERCICIO + QLatin1Char('\'');
    sDtFim = QStringLiteral("'%1.").arg(lastDay, 2, 10, QLatin1Char('0')) + mm + QLatin1Char('.') + EXERCICIO
        + QLatin1Char('\'');
}

void ExportRun::runGenerators()
{
    filesDone = 0;
    filesTotal = 0;
    for (const ExportItem& item : exportItems())
        if (settings_.itens.contains(item.number))
            ++filesTotal;
    observer_.fileProgress(0, filesTotal);
    for (const ExportItem& item : exportItems()) {
        if (!settings_.itens.contains(item.number) || item.generator == nullptr)
            continue;
        (this->*item.generator)();
    }
    endReading();
}

void ExportRun::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao)
{
    HOUVE_ERRO = true;
    for (const ErrorLogRow& row : std::as_const(errorLog_))
        if (row.tipo.compare(TIPO, Qt::CaseInsensitive) == 0 && row.id.compare(ID, Qt::CaseInsensitive) == 0)
            return;
    ErrorLogRow row{SEQ, QStringLiteral("E"), TIPO, ID, Erro, Solucao};
    errorLog_.append(row);
    observer_.errorLogged(row);
}

void ExportRun::ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO)
{
    const QString path = settings_.caminho + ARQ;
    if (CONDICAO == QLatin1String("2")) {
        observer_.fileStatusAdded(FileStatus{ARQ, FileState::SendoPreenchido, false, 0, {}, {}, {}});
        observer_.processEvents();
        return;
    }
    if (CONDICAO == QLatin1String("3")) {
        observer_.fileStatusChanged(FileStatus{ARQ, FileState::NenhumaInformacao, false, 0, {}, {}, {}});
        return;
    }
    const qint64 lines = QFile::exists(path) ? QuantidadeLinhas(path) : 0;
    const QFileInfo info(path);
    const qint64 bytes = info.exists() ? info.size() : -1;
    if (CONDICAO == QLatin1String("0")) {
        if (QFile::exists(path))
            QFile::remove(path);
        reportIncorrect(ARQ, path, lines, bytes);
        return;
    }
    if (lines > 0)
        observer_.fileStatusChanged(detailedStatus(ARQ, FileState::GeradoComSucesso, lines, bytes, path));
    else
        observer_.fileStatusChanged(FileStatus{ARQ, FileState::NenhumaInformacao, false, 0, {}, {}, {}});
}

void ExportRun::reportIncorrect(const QString& ARQ, const QString& path, qint64 lines, qint64 bytes)
{
    // Whatever an earlier run left under this name is not this run's result either.
    if (QFile::exists(path))
        QFile::remove(path);
    if (lines > 0)
        observer_.fileStatusChanged(detailedStatus(ARQ, FileState::DadosIncorretos, lines, bytes, path));
    else
        observer_.fileStatusChanged(FileStatus{ARQ, FileState::DadosIncorretos, false, 0, {}, {}, {}});
}

QString ExportRun::filtroEmpresa(const QString& alias) const
{
    if (settings_.consolidado)
        return {};
    return QStringLiteral(" AND (") + alias + QStringLiteral(".EMPRESA IN(") + EMPRESAS_UG + QStringLiteral("))");
}

QString ExportRun::CodigoUnidadeGestora(qint64 empresa)
{
    return dm_.CodigoUnidadeGestora(empresa, settings_.unidade);
}

db::Transaction& ExportRun::leitura()
{
    if (!leitura_ || !leitura_->isActive())
        leitura_ = std::make_unique<db::Transaction>(dm_.Conexao(), db::Transaction::Mode::ReadOnly);
    return *leitura_;
}

void ExportRun::endReading()
{
    if (leitura_ && leitura_->isActive())
        leitura_->commit();
    leitura_.reset();
}
