/*
 * Lists the sub-elements of one expense element from the reference folder, filtered by ELEMENTO
 * and the two filter boxes, with cells and new rows typable. The file is read only on the first
 * successful carrega(), so rows typed into the grid survive later refilters. Typing in the code
 * box refilters at once through filtra(), and a header click sorts. The first rebuild lands on the
 * row matching DESDOBRO, and the caller reads SUB() and DESCRICAO() from the current row.
 */
#include "TFListaCATEC.h"

#include "core/db/DataPacket.h"
#include "relations/CoresRelacao.h"
#include "relations/ListaReferencia.h"
#include "relations/RelacaoCategorias.h"
#include "widgets/GradeDados.h"
#include "widgets/MostraMensagem.h"
#include "widgets/OrdenaColuna.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

TFListaCATEC::TFListaCATEC(const QString& pastaReferencia, QWidget* parent) : TFListaBase(pastaReferencia, parent)
{
    setObjectName(QStringLiteral("FListaCATEC"));
    // Typing starts an edit, but a double click is not an edit trigger, so a double click still
    // accepts the dialog through the base class.
    DBGrid1()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    DBGrid1()->setCor([](const QModelIndex& index, bool selecionada) {
        return CoresRelacao::celulaUnidade(index.row(), false, selecionada);
    });
    edCodigo()->installEventFilter(this);
    connect(edCodigo(), &QLineEdit::textEdited, this, &TFListaCATEC::filtra);
    // When OrdenaColuna reports that it reordered lista_ by the clicked column's field, the view
    // is reloaded and put back on row 0.
    connect(DBGrid1()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OrdenaColuna(lista_, DBGrid1()->modelo()->colunas().at(section).campo)) {
            DBGrid1()->modelo()->recarrega();
            DBGrid1()->vaiPara(0);
        }
    });
}

QList<DataSetModel::Coluna> TFListaCATEC::colunas() const
{
    return {{QStringLiteral(" Elemento"), QStringLiteral("ELEMENTO"), true},
            {QStringLiteral("Desdobro"), QStringLiteral("SUB"), true},
            {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), true}};
}

bool TFListaCATEC::carrega()
{
    const QString caminho = pastaReferencia() + RelacaoCategorias::arquivoSubElementos();
    if (!QFileInfo::exists(caminho)) {
        // A missing file empties the list and clears carregada_, so the next carrega() reads the
        // file again once it exists.
        lista_ = db::DataSet();
        carregada_ = false;
        MostraMensagem({QStringLiteral("ATENÇÃO"), ListaReferencia::mensagemArquivoAusente(),
                        UserMessage::Icon::Information},
                       this);
        return false;
    }
    // Loaded once: rows typed into the grid stay until the window closes.
    if (!carregada_) {
        lista_ = db::DataPacket::load(caminho);
        carregada_ = true;
    }
    lista_.setFilter(ListaReferencia::filtroSubElementos(ELEMENTO.trimmed(), edCodigo()->text(), edDescricao()->text()));
    return true;
}

void TFListaCATEC::filtra()
{
    // Before the first load there is nothing to filter.
    if (!carregada_)
        return;
    lista_.setFilter(ListaReferencia::filtroSubElementos(ELEMENTO.trimmed(), edCodigo()->text(), edDescricao()->text()));
    mostraLista();
}

int TFListaCATEC::linhaAposCarga()
{
    // Positions only on the first rebuild with a non-empty DESDOBRO; later rebuilds start at row
    // 0.
    if (!posicionar_ || DESDOBRO.trimmed().isEmpty())
        return 0;
    posicionar_ = false;
    // The court's sub-elements have three digits ("0" + VORA's two), or VORA's own two.
    const int row = lista_.locate(QStringLiteral("SUB"), QLatin1Char('0') + DESDOBRO.trimmed());
    // For DESDOBRO "05", "005" is looked up first and then "05". When neither is found, the
    // negative result of locate is raised to row 0 by max.
    return row >= 0 ? row : std::max(0, lista_.locate(QStringLiteral("SUB"), DESDOBRO.trimmed()));
}

QString TFListaCATEC::atual(const QString& campo) const
{
    const int row = DBGrid1()->linhaAtual();
    if (row < 0 || row >= lista_.rowCount())
        return {};
    return lista_.value(row, campo).toString().trimmed();
}

bool TFListaCATEC::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter only covers the description box; this adds arrow down from the code box to
    // the grid.
    if (watched == edCodigo() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        DBGrid1()->setFocus();
        return true;
    }
    return TFListaBase::eventFilter(watched, event);
}
