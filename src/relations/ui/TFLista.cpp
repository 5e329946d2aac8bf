/*
 * A pick-list over a reference file. carrega reads the file of kind lista_kind_ from the reference
 * folder, makes every field read-only and filters the rows by the current text of the code and
 * description boxes. maximoLinhas gives the row limit for that kind.
 */
#include "TFLista.h"

#include "relations/ListaReferencia.h"
#include "widgets/CoresGrade.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"
#include "widgets/MostraMensagem.h"

#include <QLineEdit>

TFLista::TFLista(const QString& pastaReferencia, QString lista, QWidget* parent)
    : TFListaBase(pastaReferencia, parent), lista_kind_(std::move(lista))
{
    setObjectName(QStringLiteral("FLista"));
    AplicaCoresGrade(DBGrid1());
    // Typing or the edit key starts a cell editor, even though carrega marks every field as not
    // updatable.
    DBGrid1()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
}

bool TFLista::carrega()
{
    std::optional<db::DataSet> carregada = ListaReferencia::carrega(pastaReferencia(), lista_kind_);
    // A missing file leaves an empty data set, tells the user, and returns false.
    if (!carregada) {
        lista_ = db::DataSet();
        MostraMensagem({QStringLiteral("ATENÇÃO"), ListaReferencia::mensagemArquivoAusente(),
                        UserMessage::Icon::Information},
                       this);
        return false;
    }
    lista_ = std::move(*carregada);
    // Loops over a copy of the field list while each field's updatable flag is changed.
    for (const db::FieldDef& f : QList<db::FieldDef>(lista_.fields()))
        lista_.setFieldUpdatable(f.name, false);
    // The filter uses whatever the code and description boxes hold when the list is loaded.
    lista_.setFilter(ListaReferencia::filtroLista(lista_kind_, edCodigo()->text(), edDescricao()->text()));
    return true;
}

int TFLista::maximoLinhas() const
{
    return ListaReferencia::maximoLinhas(lista_kind_);
}
