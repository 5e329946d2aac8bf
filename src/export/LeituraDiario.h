#pragma once

#include "core/db/Value.h"

#include <QHash>
#include <QString>

#include <vector>

namespace db {
class Transaction;
}

// What the financial journal file is written from: its rows (the DISTINCT of
// ConsultaDiario::sql, in its order) and the history of each entry number (the first
// one that says something, in the order of "SELECT DISTINCT SEQ_SAGRES, DISCRI ...
// ORDER BY SEQ_SAGRES").
//
// Both come from one read of the month's numbered lines, without a sort in the server:
// the program removes the repeated rows and orders them by the server's rules. When the
// journal's texts are not of single-byte character sets under binary collations, the two
// statements run instead.
class LeituraDiario {
public:
    struct Registro {
        int parte = 0;   // entries of kind 2 first
        qint64 seq = 0;
        QByteArray estorno;
        qint64 ug = 0;
        db::Value data;
        QByteArray tipo;
    };
    enum class Caminho { Programa, Consultas };

    // The period's dates as SQL literals; `filtro` over the alias A, as ConsultaDiario::sql
    // takes it.
    LeituraDiario(db::Transaction& tr, const QString& sDtIni, const QString& sDtFim, const QString& filtro,
                  bool dezembro);

    const std::vector<Registro>& registros() const { return registros_; }
    // Entry number -> history (its first 150 characters); absent when none says anything.
    const QHash<qint64, QString>& historicos() const { return historicos_; }
    Caminho caminho() const { return caminho_; }

private:
    bool lePrograma(db::Transaction& tr, const QString& periodo, const QString& filtro, bool dezembro);
    void leConsultas(db::Transaction& tr, const QString& sDtIni, const QString& sDtFim, const QString& periodo,
                     const QString& filtro, bool dezembro);

    std::vector<Registro> registros_;
    QHash<qint64, QString> historicos_;
    Caminho caminho_ = Caminho::Programa;
};
