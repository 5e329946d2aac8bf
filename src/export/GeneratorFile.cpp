#include "GeneratorFile.h"

#include "ExportRun.h"
#include "ExportRunError.h"
#include "LayoutValidator.h"
#include "RecordFit.h"
#include "RecordLayouts.h"

#include <QFile>

#include <algorithm>

namespace {

// Rows a cursor of unknown length is taken to hold beyond those already read: the bar
// moves from the first row and nears its end as the rows keep coming, never going back.
constexpr qint64 kRowsAhead = 512;
// The bar is redrawn about this many times per file, whatever its length.
constexpr qint64 kReportsPerFile = 200;

// The log row's TIPO of a file that names its rows no other way: its caption
// without the item number ("46. FORNECEDORES" gives "FORNECEDORES").
QString tipoDaLegenda(const QString& caption)
{
    const qsizetype dot = caption.indexOf(QLatin1String(". "));
    const QString tipo = dot >= 0 && dot <= 3 ? caption.mid(dot + 2) : caption;
    return tipo.trimmed().toUpper();
}

const QString kSolucaoDados = QStringLiteral(
    "CORRIJA O VALOR NO CADASTRO DO VORA OU NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, E GERE NOVAMENTE O ARQUIVO");
const QString kSolucaoUnidade = QStringLiteral(
    "INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DAS ENTIDADES CONTABEIS");

} // namespace

GeneratorFile::GeneratorFile(ExportRun& run, int seq, const QString& fileName, const QString& caption)
    : run_(run), seq_(seq), statusName_(run.valores().PREFIXO() + fileName),
      path_(run.valores().CaminhoTXT() + fileName), layout_(RecordLayouts::forFile(fileName)),
      tipoLog_(tipoDaLegenda(caption)), solucaoLeiaute_(kSolucaoDados)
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
    chaveTipo_.clear();
    chaveId_.clear();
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

void GeneratorFile::chave(const QString& tipo, const QString& id)
{
    chaveTipo_ = tipo;
    chaveId_ = id;
}

void GeneratorFile::endRecord()
{
    if (layout_ != nullptr)
        checkRecord();
    writer_->endRecord();
}

void GeneratorFile::checkRecord()
{
    const RecordFit fit(*layout_, writer_->currentRecord(), writer_->fieldStarts());
    const qint64 record = writer_->records() + 1;
    switch (fit.outcome()) {
    case RecordFit::Outcome::Fits:
        return;
    case RecordFit::Outcome::ProgramFault:
        throw SagresError(QStringLiteral("Falha do programa, não dos dados: registro fora do leiaute do SAGRES; "
                                         "o arquivo não foi gerado.\r")
                          + LayoutProblem::ofRecord(statusName_, record, fit.problem()).line());
    case RecordFit::Outcome::DataMisfit:
        break;
    }
    const QString tipo = chaveTipo_.isEmpty() ? tipoLog_ : chaveTipo_;
    if (fit.unidadeLonga()) {
        // One row per code, as the revenue file logs it: every record of the unit has it.
        erro(tipo, fit.valor(), QStringLiteral("CODIGO DA UNIDADE GESTORA COM MAIS DE 6 DIGITOS"), kSolucaoUnidade);
        return;
    }
    const QString id = chaveId_.isEmpty() ? QStringLiteral("REGISTRO %1").arg(record) : chaveId_;
    erro(tipo, id, fit.erro().left(256), solucaoLeiaute_);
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
