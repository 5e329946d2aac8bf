#pragma once

#include "core/UserMessage.h"
#include "core/db/DataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Tdm;

// The bank accounts of DESCON with the date from which each is sent to SAGRES
// (DT_INSERIR). Edits stay pending in the list until salva() writes them in one
// transaction; a reload drops them.
class ContasCorrentes {
public:
    struct Entidade {
        qint64 codigo = 0;   // 0: every entity
        QString texto;       // "01 - PREFEITURA ..."
    };

    explicit ContasCorrentes(Tdm& dm);

    // "00 - CONSOLIDADO", then the entities of the data module, read again.
    QList<Entidade> entidades();

    // The accounts of one entity by CONTA; all of them when `empresa` is not positive.
    void carrega(qint64 empresa);
    db::DataSet& cdsConta() { return cdsConta_; }

    // Puts `data` in DT_INSERIR of every loaded account (pending); false for an
    // invalid date, which changes nothing.
    bool alteraTodas(const QDate& data);

    // Writes the pending changes and commits. When the database rejects a row the
    // transaction is rolled back, the changes stay pending to be corrected, and the
    // answer is the message that says why; nothing after a commit.
    std::optional<UserMessage> salva();
    void descarta() { cdsConta_.cancelUpdates(); }

private:
    Tdm& dm_;
    db::DataSet cdsConta_;
};
