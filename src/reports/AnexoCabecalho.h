#pragma once

#include "AnexoParametros.h"
#include "ReportBand.h"

#include <QString>

class ReportColumns;
class Tdm;

// The heading of every annex page: the client's name (CADCLI.CLNT1), the annex's title and
// reference line, the entity line, "PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE " + MEXER and
// "Página N de M", then the column headings when the annex has columns.
struct AnexoCabecalho {
    QString CLNT1;
    QString MEXER;
    QString CID;    // the municipality
    QString PREN;   // the mayor's name
    QString PRE;    // the mayor's title
    QString titulo;
    QString referencia;
    QString entidade;

    // CADCLI read again (SELECT * FROM CADCLI), the entity line from the parameters.
    static AnexoCabecalho doCliente(Tdm& dm, const AnexoParametros& parametros);

    // "REFERÊNCIA : MARÇO DE 2016" (annex I); "EXERCÍCIO : 2016" (the others).
    QString referenciaMes(int mes) const;
    QString referenciaExercicio() const;

    // The page-header band, with the headings of `colunas` (copied) under it when given.
    ReportBand band(const ReportColumns* colunas = nullptr) const;
};
