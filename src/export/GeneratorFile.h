#pragma once

#include "ExportObserver.h"

#include "core/text/RecordWriter.h"

#include <QString>
#include <memory>

class ExportRun;
class RecordLayout;

// The life cycle every generator follows, written once: status "Sendo Preenchido",
// the old file removed, records written to a temporary file, the data checks
// logged, and at finish() the final status (a file with incorrect data never
// reaches its SAGRES name), the progress of files and the cancel check.
//
//   GeneratorFile file(*this, 2, "UnidadeOrcamentaria.txt", "2. UNIDADE ORCAMENTARIA");
//   while (rs.next()) {
//       file.beginRow();
//       if (...) file.erro(tipo, id, erro, solucao);
//       file.record() << field1 << field2 << zeros; file.endRecord();
//   }
//   file.finish();
class GeneratorFile {
public:
    GeneratorFile(ExportRun& run, int seq, const QString& fileName, const QString& caption);
    ~GeneratorFile();   // an unfinished file (an exception) is discarded

    GeneratorFile(const GeneratorFile&) = delete;
    GeneratorFile& operator=(const GeneratorFile&) = delete;

    const QString& statusName() const { return statusName_; }
    const QString& path() const { return path_; }

    // Called once per row of the main query.
    void beginRow();
    qint64 rows() const { return rows_; }
    // The number of rows the main query will give, when the generator knows it (a set
    // it holds) or can estimate it from what it has already read; the record bar then
    // runs from 0 to it. Without it the bar follows an estimate refined as rows come.
    void expectRows(qint64 rows);

    // ESCREVE_ERRO with this file's SEQ; the file becomes "Dados incorretos".
    void erro(const QString& tipo, const QString& id, const QString& erro, const QString& solucao);
    void setIncorrect() { status_ = FileState::DadosIncorretos; }
    bool incorrect() const { return status_ == FileState::DadosIncorretos; }
    // The file is not produced at all ("Não Gerado"): whatever was written is
    // dropped at finish().
    void setNotGenerated() { status_ = FileState::NaoGerado; }
    FileState status() const { return status_; }

    RecordWriter& record() { return *writer_; }
    // The row as this file's log rows name it (TIPO and ID), for the row a value that
    // does not fit its field is logged against; set after beginRow(). Without it the
    // row is named by the file's caption and the record's number.
    void chave(const QString& tipo, const QString& id);
    // Where the accountant corrects a value of this file that does not fit its field,
    // when the file knows better than "the VORA register or the relationship tables".
    void setSolucaoLeiaute(const QString& solucao) { solucaoLeiaute_ = solucao; }
    // Ends the record after checking it against the file's layout, whatever the file's
    // status, so the outcome does not depend on the order of the rows. A value that
    // does not fit its field is data: a log row naming the row, the field and the
    // value, and the file is incorrect. A record the program itself broke (a constant
    // of the wrong width) ends the run with the file, record and field named (throws
    // std::runtime_error; the file is dropped).
    void endRecord();

    // Final status (no row leaves NenhumaInformacao), progress, cancel check: throws
    // ExportCancelled when the user asked to stop.
    void finish();

private:
    ExportRun& run_;
    int seq_;
    QString statusName_;
    QString path_;
    FileState status_ = FileState::GeradoComSucesso;
    std::unique_ptr<RecordWriter> writer_;
    const RecordLayout* layout_ = nullptr;
    void reportRows();
    void checkRecord();

    QString tipoLog_;
    QString chaveTipo_;
    QString chaveId_;
    QString solucaoLeiaute_;

    qint64 rows_ = 0;
    qint64 expected_ = 0;
    qint64 nextReport_ = 0;
    bool finished_ = false;
};
