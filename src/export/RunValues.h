#pragma once

#include <QDate>
#include <QString>

// The values of one export run, made once by ExportRun::prepare from the settings and
// the database and only read afterwards: the generators take them as a const reference.
// The texts the statements and file names are built from (EXERCICIO, sDtIni, sDtFim,
// COMPETENCIA, PREFIXO, CaminhoTXT) are derived from the typed values, never parsed back.
struct RunValues {
    int mes = 0;                 // reference month, 1-12
    int ano = 0;                 // fiscal year (CADCLI.MEXER)
    qint64 empresa = 0;          // the accounting entity chosen (TABEMPRESA.EMPRESA)
    QString unidade;             // SAGRES managing-unit code, digits only
    bool consolidado = false;    // every entity: no entity filter
    QString pasta;               // output folder, ending with one separator
    QString TipoNEMPG = QStringLiteral("P");   // commitment numbering format (CADCLI.FORMATO_EMP)
    QString EMPRESAS_UG;         // the unit's entities joined by ",", e.g. "1,2,5"; may be empty
    bool PREFEITURA = false;     // the chosen entity is the municipal executive (TABEMPRESA.TIPO 1)

    // The record end marker, and the one-character field some generators write.
    inline static const QString zeros = QStringLiteral("000000");
    inline static const QString TipoGeracao = QStringLiteral("1");

    // The fiscal year as four digits.
    QString EXERCICIO() const { return QString::number(ano); }
    // The month's first day; 2 January in January, where the first is the opening entry's.
    QDate DtIni() const { return QDate(ano, mes, mes == 1 ? 2 : 1); }
    QDate DtFim() const;
    // The period as the statements write it: '01.MM.YYYY' (day 01 in January too) and
    // the last day, 'DD.MM.YYYY'.
    QString sDtIni() const;
    QString sDtFim() const;
    // "(coluna >= sDtIni AND coluna <= sDtFim)".
    QString periodo(const QString& coluna) const;
    // " AND (alias.EMPRESA IN(EMPRESAS_UG))", or nothing with consolidated data.
    QString filtroEmpresa(const QString& alias) const;
    // Month and year, MMYYYY.
    QString COMPETENCIA() const;
    // The head of every file name (unit and COMPETENCIA), and with the folder before it.
    QString PREFIXO() const { return unidade + COMPETENCIA(); }
    QString CaminhoTXT() const { return pasta + PREFIXO(); }
    bool dezembro() const { return mes == 12; }
};
