#pragma once

#include "core/UserMessage.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What an annex prints for: the month chosen in the month list, the period (DtIni, DtFim)
// and the entity (none: consolidated).
struct AnexoParametros {
    static const QString kEscolhaMes;   // "Escolha o Mês de Referência ou Informe um Período !"

    int mes = 0;   // month of the month list, 0 when none is chosen
    QDate DtIni;
    QDate DtFim;
    std::optional<qint64> empresa;   // TABEMPRESA.EMPRESA; none: consolidated
    QString nomeEmpresa;             // its NOME

    // "01 - Janeiro" to "12 - Dezembro"; the month's name alone.
    static QStringList meses();
    static QString nomeMes(int mes);

    // The dates of a month of the exercise: DtIni its first day, except 2 January in
    // January (the opening day of the year is left out of the annexes), DtFim its last day.
    void defineMes(int exercicio, int mes);
    // The dates and month as the reports window and the command line choose them: a
    // complete period wins over the month; without either, or without the month an annex
    // restricts by (`precisaMes`), the message to show instead of printing.
    std::optional<UserMessage> define(int exercicio, int mesEscolhido, const QDate& inicio, const QDate& fim,
                                      bool precisaMes);

    // "ENTIDADE: " + the entity's name in capitals, or "ENTIDADE: CONSOLIDADO".
    QString linhaEntidade() const;
};
