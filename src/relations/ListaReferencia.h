#pragma once

#include "core/db/DataSet.h"

#include <QString>
#include <optional>

// The audit court's code lists kept as data packets in the reference folder (directory
// code "TD"): CODIGO and DESCRICAO, and for the budget revenue codes also SUPERIOR and
// ESCRITURADA ("S" posting, "N" synthetic). Lists are known by their kind:
//   "01" sources of funds        TCEPB_FONTE_RECURSO_2014.XML   default built in
//   "09" extra-budget revenue    TCEPB_RECEITAEXT_2014.XML      default built in
//   "10" extra-budget expense    TCEPB_DESPESAEXT_2014.XML      default built in
//   "11" budget revenue          TCEPB_RECEITAORC_2016.XML      download only
//   "37" millennium objectives   TCEPB_OBJMILENIO_2014.XML      default built in
class ListaReferencia {
public:
    static QString arquivo(const QString& lista);
    static QString arquivoReceitaOrcamentaria() { return arquivo(QStringLiteral("11")); }

    // The built-in list (CODIGO and DESCRICAO, 256 characters each); nothing for the
    // kinds that have none.
    static std::optional<db::DataSet> padrao(const QString& lista);

    // The list's file in `pasta` (ending with a separator); a missing file of a kind with
    // a default is written from it first. Nothing when the file is missing and the kind
    // has no default. Throws DataPacketError for a damaged file or one that cannot be
    // written.
    static std::optional<db::DataSet> carrega(const QString& pasta, const QString& lista);

    // Most rows the pick-list accepts for a kind (new rows typed into the grid beyond
    // that are cancelled); 0 when rows cannot be added.
    static int maximoLinhas(const QString& lista);

    // The pick-lists' filters, LIKE tests as the client dataset makes them ("%" any
    // text, "_" one character, typed by the user too); an empty filter shows the whole list.
    static db::DataSet::Filter filtroLista(const QString& lista, const QString& codigo, const QString& descricao);
    static db::DataSet::Filter filtroListaOrc(const QString& codigo, const QString& descricao);
    // The sub-elements (ELEMENTO, SUB, DESCRICAO) of one element: those whose SUB begins
    // with `codigo`, else those whose description contains `descricao`, else all.
    static db::DataSet::Filter filtroSubElementos(const QString& elemento, const QString& codigo,
                                                  const QString& descricao);

    static QString mensagemArquivoAusente();   // TFLista, list without default
    static QString mensagemAjuda();            // help button of the pick-lists
};
