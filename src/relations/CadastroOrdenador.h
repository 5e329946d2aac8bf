#pragma once

#include "CadastroRegistro.h"

#include <QDate>
#include <optional>

// The expense authorisers of each entity (TCEPB_ORDENADOR), by CPF; the entity's name
// comes from TABEMPRESA and is never written.
class CadastroOrdenador : public CadastroRegistro {
public:
    explicit CadastroOrdenador(db::Connection& conexao);

    struct Entidade {
        QString codigo;
        QString nome;
    };
    // The entity of a typed code; none for a code that is not a number or not an entity.
    std::optional<Entidade> procuraEntidade(const QString& texto);
    // Sets UNIDADE and DESCRICAO of the edited row (both null for none).
    void defineEntidade(const std::optional<Entidade>& entidade);

    // The refusal of registering for every entity when the CPF or the name is blank.
    static std::optional<QString> faltaParaTodas(const QString& cpf, const QString& nome);

    // One authoriser for every entity, in code order, each in its own transaction. An
    // entity that already has the CPF keeps its row. An error stops the run: `erro` holds
    // it and `entidade` names the entity it stopped at; those before it stay registered.
    struct ResultadoTodas {
        QStringList cadastradas;
        QStringList jaTinham;
        QString entidade;
        std::exception_ptr erro;
    };
    ResultadoTodas cadastraParaTodas(const QString& cpf, const QString& nome, const QDate& data);

    void excluiTodos();

private:
    db::Connection& conexao_;
};
