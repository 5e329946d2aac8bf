#pragma once

#include "core/db/DataSet.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
}

// The entity search of "Pesquisa Entidade Contábil": by code, by names that begin with
// the text, or by names that contain it. In the name options a ";" separates pieces that
// must all appear, in order, the first at the start of the name ("sec;saude").
class PesquisaEntidades {
public:
    enum class Opcao { Codigo, ComecaCom, Contem };

    struct Condicao {
        QString sql;            // " WHERE ..." or empty
        QVariantList params;
    };

    // The WHERE clause of a search; std::nullopt when the option "1- Código" is given a
    // text that is not a whole number.
    static std::optional<Condicao> condicao(Opcao opcao, const QString& texto);
    static QString mensagemCodigoInvalido();

    // CODLO (the entity number) and NOME of the entities found. Throws
    // std::invalid_argument with mensagemCodigoInvalido() for a non-numeric code.
    static db::DataSet pesquisa(db::Connection& conexao, Opcao opcao, const QString& texto);

private:
    static Condicao condicaoNome(const QString& texto);
};
