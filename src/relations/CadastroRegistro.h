#pragma once

#include "core/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <stdexcept>

namespace db {
class Connection;
}

// A small registry of this module kept in a table of its own: a read-only list of every
// row and one row at a time loaded by its key for editing. Saving writes the pending
// change of that row in its own read-committed transaction, the row found by its key.
class CadastroRegistro {
public:
    struct Definicao {
        QString nomeLinha;           // the edited row's data set, as errors name it
        QString tabela;
        QStringList chaves;          // required, identify the row on update and delete
        QString selecaoLinha;        // one `?` per key, in the order of `chaves`
        QString selecaoLista;
        QStringList somenteLeitura;  // shown, never written
    };

    // The database refused the change of one row. The insert or update stays pending
    // until the row is reopened; a refused deletion has been undone.
    class Recusa : public std::runtime_error {
    public:
        Recusa(QString linha, std::exception_ptr causa)
            : std::runtime_error(linha.toStdString()), linha_(std::move(linha)), causa_(std::move(causa)) {}
        const QString& linha() const { return linha_; }   // "CODIGO = X, UNIDADE = Y"
        std::exception_ptr causa() const { return causa_; }

    private:
        QString linha_;
        std::exception_ptr causa_;
    };

    CadastroRegistro(db::Connection& conexao, Definicao definicao);

    void abreLista();
    db::DataSet& lista() { return lista_; }

    // Loads the row of the key; an empty key loads none (ready for an insert).
    void abreLinha(const QVariantList& chave = {});
    void fechaLinha() { linha_ = db::DataSet(); }
    db::DataSet& linha() { return linha_; }
    bool temLinha() const { return linha_.rowCount() > 0; }
    QVariantList chaveDaLista(int row) const;

    // Appends an empty row to the edited data set and returns it.
    int insere();
    // Writes the pending change; a required field left empty throws before anything is
    // written, a refusal of the database throws Recusa. The list is read again after a
    // save that wrote something.
    void salva();
    // Deletes the loaded row and saves at once; false when no row is loaded.
    bool exclui();
    void cancela() { linha_.cancelUpdates(); }

    static QVariant textoOuNulo(const QString& texto);

private:
    QString descreveLinha() const;
    void aplica(const QString& descricao, bool desfazRecusa);

    db::Connection& conexao_;
    Definicao definicao_;
    db::DataSet lista_;
    db::DataSet linha_;
};
