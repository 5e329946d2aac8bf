#pragma once

#include "core/db/Value.h"

#include <QHash>
#include <QString>

#include <optional>
#include <string>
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
        std::string estorno;   // short texts, kept without an allocation each
        qint64 ug = 0;
        db::Value data;
        std::string tipo;
    };
    enum class Caminho { Programa, Consultas };

    // The period's dates as SQL literals; `filtro` over the alias A, as ConsultaDiario::sql
    // takes it.
    LeituraDiario(db::Transaction& tr, const QString& sDtIni, const QString& sDtFim, const QString& filtro,
                  bool dezembro);

    const std::vector<Registro>& registros() const { return registros_; }
    // The history of an entry number (its first 150 characters); nullopt when none says
    // anything.
    std::optional<QString> historico(qint64 seq) const;
    Caminho caminho() const { return caminho_; }

private:
    bool lePrograma(db::Transaction& tr, const QString& periodo, const QString& filtro, bool dezembro);
    void leConsultas(db::Transaction& tr, const QString& sDtIni, const QString& sDtFim, const QString& periodo,
                     const QString& filtro, bool dezembro);

    std::vector<Registro> registros_;
    QHash<qint64, QByteArray> historicos_;   // whole, as the server holds them
    Caminho caminho_ = Caminho::Programa;
};
