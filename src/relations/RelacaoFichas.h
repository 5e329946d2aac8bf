#pragma once

#include "core/db/DataSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// The SAGRES code (COD_TCE) and export flag (EXP_TCE) of the fichas of one mode of
// "Relacionamento das Tabelas": budget revenue fichas (RECDIS), extra-budget revenue
// fichas (RECDIS), extra-budget expense fichas (DESDIS) or revenue deductions
// (RECORC_DEDUCOES). Edits stay pending in fichas() until salva().
//
// The mode's code list of the reference folder is kept beside the fichas: it decides
// whether a code is valid (painted normally) and gives the description of the band
// under the grid.
class RelacaoFichas {
public:
    enum class Modo { ReceitaOrcamentaria, ReceitaExtra, DespesaExtra, Deducao };

    struct Entidade {
        qint64 numero = 0;   // 0: "00 - CONSOLIDADO"
        QString texto;       // "NN - NOME"
    };

    // What the pick-list of F2 needs for a row.
    struct Escolha {
        bool listaOrcamentaria = false;   // TFListaOrc, else TFLista with `lista`
        QString lista;
        QString titulo;
        QString codigo;                   // preset code filter
        bool codigoHabilitado = true;
        QString status;                   // the VORA item being related
    };

    // What opening or filtering did beyond loading the list.
    struct Resultado {
        bool corrigidas = false;   // codes were corrected: the notice under the grid
        bool salvou = false;       // the list was saved: the success message
    };

    RelacaoFichas(db::Connection& conexao, Modo modo, QString pastaReferencia);

    Modo modo() const { return modo_; }
    static QString tituloFaixa(Modo modo);    // title band, with its three leading blanks
    static QString tituloAba(Modo modo);
    static QString tituloJanela(Modo modo);   // window caption set on show
    static QString topicoAjuda(Modo modo);    // empty: no help in this mode
    static QString arquivoReferencia(Modo modo);
    static QString mensagemSalvo();
    static QString mensagemCorrigidas();
    static QString mensagemClassificacao();

    // "00 - CONSOLIDADO" and then one item per entity of TABEMPRESA, by number.
    static QList<Entidade> entidades(const db::DataSet& tabEmpresa);

    // Loads the mode's list as the window does when shown. The budget revenue mode fills
    // null codes from CODRE, turns dotted codes into their first eight digits and saves;
    // the extra-budget modes save when some ficha has no code. A failed save throws
    // after rolling back, with the corrections still pending.
    Resultado abre();
    // The list of one entity (0: all), as "Filtrar" reloads it.
    Resultado filtra(qint64 empresa);

    db::DataSet& fichas() { return fichas_; }
    bool temCodigo() const { return fichas_.fieldIndex(QStringLiteral("EXP_TCE")) >= 0; }

    // Applies the pending changes in one transaction; throws after rolling back, the
    // changes then stay pending.
    void salva();
    void descarta() { fichas_.cancelUpdates(); }
    // EXP_TCE of every row to "S" or "N" (pending); nothing in the deduction mode.
    void marcaTodos(bool marcar);
    // Budget revenue: every ficha without a code gets the first posting code of the list
    // that begins with its CODRE's first ten characters without dots (pending). False
    // when the list file is missing.
    bool classifica();

    // The mode's code list as last read from the reference folder.
    void carregaReferencia();

    // Whether a row's COD_TCE is a code of the list (see the class comment).
    bool codigoValido(int row) const;
    bool codigoValido(const QString& codigo) const;
    // 17 blanks, the list code, 2 blanks and its description; empty when not in the list.
    QString faixaStatus(int row) const;

    Escolha escolha(int row) const;
    // Sets COD_TCE of a row (pending); returns the row's new position.
    int defineCodigo(int row, const QString& codigo);

private:
    struct Consulta {
        QString sql;
        QVariantList params;
    };
    Consulta consultaFichas(bool filtrada, qint64 empresa) const;
    Consulta contagemSemCodigo(qint64 empresa) const;
    void carregaFichas(const Consulta& consulta);
    qint64 semCodigo(qint64 empresa);
    Resultado carregaEAcerta(bool filtrada, qint64 empresa);
    QString tabela() const;
    QStringList chaves() const;

    db::Connection& conexao_;
    Modo modo_;
    QString pastaReferencia_;
    db::DataSet fichas_;
    std::optional<db::DataSet> referencia_;
    QStringList codigosOrdenados_;               // codes that count, sorted (prefix tests)
    QHash<QString, QString> descricoes_;         // code -> description
};
