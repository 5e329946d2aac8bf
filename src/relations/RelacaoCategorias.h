#pragma once

#include "core/db/DataSet.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The SAGRES economic category (TABCATEC.COD_TCE) of every category used by a commitment
// of the year or recorded as its previous-year category. COD_TCE is the category's first
// ten characters followed by a SAGRES sub-element of the category's element, from the
// court's list TCEPB_SUBELEMDESP_2013.XML (ELEMENTO, SUB, DESCRICAO); NDESDO_TCE shows
// that sub-element's description. Edits are pending until salva(), which writes the code
// of every listed category to every TABCATEC row of its element and sub-element.
class RelacaoCategorias {
public:
    // What typing a code found.
    enum class Digitado { SemLista, Vazio, Encontrado, NaoEncontrado };

    RelacaoCategorias(db::Connection& conexao, QString pastaReferencia);

    static QString arquivoSubElementos();
    static QString mensagemSalvo();
    static QString mensagemNaoEncontrada();

    // Reads the sub-element list when its file exists, then the categories.
    void abre();
    void carregaSubElementos();

    db::DataSet& categorias() { return categorias_; }
    bool temSubElementos() const { return subElementos_.has_value() && subElementos_->recordCount() > 0; }

    // The blank code: nothing but the input mask's dots and blanks.
    static bool emBranco(const QString& codigo);
    // The sub-element of a code: its characters from the eleventh on.
    static QString subElemento(const QString& codigo);
    // The description of SUB `sub` of `elemento` in the court's list.
    std::optional<QString> descricao(const QString& elemento, const QString& sub) const;
    // Light red in the grid: blank, or (with the list's file) not a sub-element of the
    // category's element.
    bool marcado(int row) const;

    // The sub-element chosen in the pick-list (pending); returns the row's new position.
    int escolhe(int row, const QString& sub, const QString& descricaoSub);
    // "Limpara Categoria TCE" (pending).
    int limpa(int row);
    // After the user typed a code into a row: NDESDO_TCE follows it.
    Digitado codigoDigitado(int row);

    // Every category from the list: its element's sub-elements that begin with its own
    // sub-element, or else the element's only sub-element, when exactly one (pending).
    void classifica();
    // Writes the code of every listed category in one transaction; an error rolls it all
    // back and is thrown on with the edits still pending. Then reopens the list.
    void salva();

private:
    std::optional<QString> descricaoDe(int row) const;
    void atualizaDescricoes();

    db::Connection& conexao_;
    QString pastaReferencia_;
    db::DataSet categorias_;
    std::optional<db::DataSet> subElementos_;
};
