/*
 * Shows the budget revenue codes read-only, reloading the reference file and refiltering it on
 * every carrega(). sintetica() marks rows whose ESCRITURADA is "N". The grid painter uses it for
 * cell and text colors, and done() uses it to keep the dialog open while such a row is current.
 */
#include "TFListaOrc.h"

#include "core/db/DataPacket.h"
#include "relations/CoresRelacao.h"
#include "relations/ListaReferencia.h"
#include "widgets/GradeDados.h"
#include "widgets/MostraMensagem.h"

#include <QFileInfo>
#include <QLineEdit>

TFListaOrc::TFListaOrc(const QString& pastaReferencia, QWidget* parent) : TFListaBase(pastaReferencia, parent)
{
    setObjectName(QStringLiteral("FListaOrc"));
    DBGrid1()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1()->setCor(
        [this](const QModelIndex& index, bool selecionada) {
            return CoresRelacao::celulaListaOrc(index.row(), sintetica(index.row()), selecionada);
        },
        [this](const QModelIndex& index, bool selecionada, QColor& cor, bool& negrito) {
            const bool s = sintetica(index.row());
            negrito = selecionada && s;
            cor = s && !selecionada ? QColor(Qt::white) : QColor(Qt::black);
        });
}

QString TFListaOrc::mensagemSintetica()
{
    return QStringLiteral("Conta Sintética não pode ser Relacionada!");
}

bool TFListaOrc::sintetica(int row) const
{
    // Out-of-range rows and lists without an ESCRITURADA field are never synthetic, so an empty
    // list can still be closed.
    if (row < 0 || row >= lista_.rowCount() || lista_.fieldIndex(QStringLiteral("ESCRITURADA")) < 0)
        return false;
    return lista_.value(row, QStringLiteral("ESCRITURADA")).toString().trimmed() == u"N";
}

bool TFListaOrc::carrega()
{
    const QString caminho = pastaReferencia() + ListaReferencia::arquivoReceitaOrcamentaria();
    if (!QFileInfo::exists(caminho)) {
        lista_ = db::DataSet();
        MostraMensagem({QStringLiteral("Atenção"), QStringLiteral("Erro, Arquivo não Encontrado!"),
                        UserMessage::Icon::Information},
                       this);
        return false;
    }
    lista_ = db::DataPacket::load(caminho);
    lista_.setFilter(ListaReferencia::filtroListaOrc(edCodigo()->text(), edDescricao()->text()));
    return true;
}

QWidget* TFListaOrc::focoAposCarga() const
{
    // A code box holding exactly "9" sends the focus to the description box; any other text keeps
    // it on the code box.
    return edCodigo()->text() == u"9" ? edDescricao() : edCodigo();
}

void TFListaOrc::done(int result)
{
    // accept() and reject() both end here, so OK, Voltar, Esc and a grid double click are all
    // refused while a synthetic row is current.
    if (sintetica(DBGrid1()->linhaAtual())) {
        MostraMensagem({QStringLiteral("Atenção"), mensagemSintetica(), UserMessage::Icon::Information}, this);
        return;
    }
    TFListaBase::done(result);
}
