#include "GeneratorFile.h"

#include "ExportRun.h"
#include "ExportRunError.h"
#include "LayoutValidator.h"
#include "RecordLayouts.h"

#include <QFile>

#include <algorithm>

namespace {

// Rows a cursor of unknown length is taken to hold beyond those already read: the bar
// moves from the first row and nears its end as the rows keep coming, never going back.
constexpr qint64 kRowsAhead = 512;
// The bar is redrawn about this many times per file, whatever its length.
constexpr qint64 kReportsPerFile = 200;

} // namespace

GeneratorFile::GeneratorFile(ExportRun& run, int seq, const QString& fileName, const QString& caption)
    : run_(run), seq_(seq), statusName_(run.valores().PREFIXO() + fileName),
      path_(run.valores().CaminhoTXT() + fileName), layout_(RecordLayouts::forFile(fileName))
{
    run_.ESCREVE_ESTATUS(statusName_, FileState::SendoPreenchido);
    // A file left by an earlier run must not pass for this run's result.
    if (QFile::exists(path_) && !QFile::remove(path_))
        throw SagresError(QStringLiteral("Não foi possível apagar o arquivo %1").arg(path_));
    writer_ = std::make_unique<RecordWriter>(path_);
    run_.observer().progressCaption(caption);
    reportRows();
    run_.observer().processEvents();
}

GeneratorFile::~GeneratorFile() = default;

void GeneratorFile::beginRow()
{
    ++rows_;
    run_.ARQUIVOEXPORTAR = true;
    if (rows_ >= nextReport_)
        reportRows();
}

void GeneratorFile::expectRows(qint64 rows)
{
    expected_ = std::max<qint64>(rows, 0);
    nextReport_ = 0;
    reportRows();
}

void GeneratorFile::reportRows()
{
    // A known count that the rows outgrow (an estimate) holds the bar just short of
    // its end until finish().
    const qint64 maximum = expected_ > 0 ? std::max(expected_, rows_ + 1) : rows_ + kRowsAhead;
    run_.observer().recordProgress(rows_, maximum);
    nextReport_ = rows_ + std::max<qint64>(1, maximum / kReportsPerFile);
}

void GeneratorFile::endRecord()
{
    if (layout_ != nullptr && status_ == FileState::GeradoComSucesso) {
        const QList<RecordProblem> problems = layout_->check(writer_->currentRecord());
        if (!problems.isEmpty())
            throw SagresError(QStringLiteral("Registro fora do leiaute do SAGRES; o arquivo não foi gerado.\r")
                              + LayoutProblem::ofRecord(statusName_, writer_->records() + 1, problems.first()).line());
    }
    writer_->endRecord();
}

void GeneratorFile::erro(const QString& tipo, const QString& id, const QString& erro, const QString& solucao)
{
    run_.ESCREVE_ERRO(seq_, tipo, id, erro, solucao);
    setIncorrect();
}

void GeneratorFile::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (status_ == FileState::GeradoComSucesso && rows_ == 0)
        status_ = FileState::NenhumaInformacao;

    if (rows_ > 0)
        run_.observer().recordProgress(rows_, rows_);
    ++run_.filesDone_;
    run_.observer().fileProgress(run_.filesDone_, run_.filesTotal_);

    const qint64 lines = writer_->records();
    const qint64 bytes = writer_->bytes();
    if (incorrect() || status_ == FileState::NaoGerado)
        writer_->discard();
    else
        writer_->commit();
    run_.reportFinal(statusName_, path_, status_, lines, bytes);

    run_.observer().processEvents();
    if (run_.cancelado())
        throw ExportCancelled();
}
