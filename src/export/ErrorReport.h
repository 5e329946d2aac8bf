#pragma once

#include "ExportObserver.h"

#include <QList>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class Report;
class Tdm;

// What the header of every page of the error report shows.
struct ErrorReportHeader {
    QString EXERCICIO;
    QString CLNT1;    // the entity's name (CADCLI)
    QString ENDERE;   // its address
    QString CGC;      // its tax number

    // CLNT1, ENDERE and CGC of CADCLI with the run's fiscal year.
    static ErrorReportHeader fromCliente(Tdm& dm, const QString& exercicio);
};

// "RELATORIO DE ERROS EXPORTAÇÃO SAGRES": the error log of a run grouped by TIPO and,
// within it, by ID, each error with its "Erro:" and "Solução:" texts wrapped to their
// full length. A group (its "Tipo:"/"ID:" headers with its errors) is never split over
// two pages unless it is taller than a page. Every page carries the header and
// "Página N de M".
//
// A report of the report engine (A4 portrait); pageCount() and print() use the device's
// page layout as it is.
class ErrorReport {
public:
    static const QString kTitulo;

    ErrorReport(ErrorReportHeader header, QList<ErrorLogRow> rows);

    const ErrorReportHeader& header() const { return header_; }
    // The rows in report order: TIPO, then ID (without regard to case); the log order
    // is kept among equals.
    const QList<ErrorLogRow>& rows() const { return rows_; }

    int pageCount(QPagedPaintDevice& device) const;
    // Paints every page and returns how many there were.
    int print(QPagedPaintDevice& device) const;

    // Writes the report as a PDF file (A4 portrait); false when it cannot be written.
    bool savePdf(const QString& fileName) const;

    std::shared_ptr<const Report> report() const;

private:
    ErrorReportHeader header_;
    QList<ErrorLogRow> rows_;
};
