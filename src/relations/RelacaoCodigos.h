#pragma once

#include "CodigosReferencia.h"
#include "core/db/DataSet.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// One VORA table whose rows each carry a code of a SAGRES list, typed or picked with F2
// and pending until salva(): the application linkages (VINCODIGO.VINCODIGO_TCE, sources
// of list "01") and the programmes (TABPROGRAMA.OBJ_MILENIO, millennium objectives of
// list "37"). Only the code column is written back, the row identified by its key.
class RelacaoCodigos {
public:
    struct Definicao {
        QString sql;
        QString tabela;
        QStringList chaves;
        QString campoCodigo;   // the one editable column
        QString lista;         // kind of the SAGRES list (ListaReferencia)
        QString tituloLista;   // title band of the pick-list
        QString campoItem;     // the VORA item in the pick-list's status line:
        QString campoNome;     //   item + " - " + name
    };
    static Definicao vinculos();
    static Definicao programas();

    RelacaoCodigos(db::Connection& conexao, Definicao definicao, QString pastaReferencia);

    const Definicao& definicao() const { return def_; }
    // Opens the rows and reads the SAGRES list when its file exists.
    void abre();
    // Reads the SAGRES list again (after the pick-list may have created it).
    void carregaReferencia();

    db::DataSet& lista() { return lista_; }
    const CodigosReferencia& referencia() const { return referencia_; }
    QString codigo(int row) const;
    bool marcado(int row) const { return referencia_.marcado(codigo(row)); }
    std::optional<QString> faixa(int row) const { return referencia_.faixa(codigo(row)); }
    // The pick-list's status line for a row.
    QString status(int row) const;
    // Sets the code of a row (pending); returns the row's new position.
    int defineCodigo(int row, const QString& codigo);

    // Applies the pending changes in one transaction; throws after rolling back, the
    // changes then stay pending.
    void salva();
    void descarta() { lista_.cancelUpdates(); }

private:
    db::Connection& conexao_;
    Definicao def_;
    QString pastaReferencia_;
    db::DataSet lista_;
    CodigosReferencia referencia_;
};
