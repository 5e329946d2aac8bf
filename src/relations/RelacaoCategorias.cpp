/*
 * Loads the expense categories used this year or the previous year and adds an NDESDO_TCE column
 * filled from the court's sub-element file. The grid then edits COD_TCE as pending changes until
 * salva writes them to TABCATEC. subElementos_ is empty when the file is missing; then no
 * description is found and only blank codes are marked. abre must run before the row methods, and
 * salva calls it again after a successful commit.
 */
#include "RelacaoCategorias.h"

#include "core/db/DataPacket.h"
#include "core/db/Transaction.h"

#include <QFileInfo>
#include <vector>

namespace {

const QString kCodTce = QStringLiteral("COD_TCE");
const QString kDescricaoTce = QStringLiteral("NDESDO_TCE");
const QString kElemento = QStringLiteral("ELEMENTO");
const QString kDesdobro = QStringLiteral("DESDOBRO");
const QString kSub = QStringLiteral("SUB");

QString campo(const db::DataSet& ds, int row, const QString& nome)
{
    return ds.value(row, nome).toString().trimmed();
}

} // namespace

RelacaoCategorias::RelacaoCategorias(db::Connection& conexao, QString pastaReferencia)
    : conexao_(conexao), pastaReferencia_(std::move(pastaReferencia))
{
}

QString RelacaoCategorias::arquivoSubElementos()
{
    return QStringLiteral("TCEPB_SUBELEMDESP_2013.XML");
}

QString RelacaoCategorias::mensagemSalvo()
{
    return QStringLiteral("Arquivos alterados com sucesso!");
}

QString RelacaoCategorias::mensagemNaoEncontrada()
{
    return QStringLiteral("Categorias Econômicas não encontrada na tabela do TCE-PR!");
}

// An empty string is blank too, as is a masked code such as "___.__.__.___".
bool RelacaoCategorias::emBranco(const QString& codigo)
{
    for (const QChar c : codigo) {
        if (c != u'.' && c != u' ' && c != u'_')
            return false;
    }
    return true;
}

// The code is the category's first ten characters followed by the sub-element, so this reads
// positions 10 to 12. A code of ten characters or fewer gives an empty sub-element, which
// descricao rejects.
QString RelacaoCategorias::subElemento(const QString& codigo)
{
    return codigo.mid(10, 3).trimmed();
}

// The reset comes first so that a missing file leaves no stale list behind. The ELEMENTO+SUB index
// is the one that findKey in descricao searches.
void RelacaoCategorias::carregaSubElementos()
{
    subElementos_.reset();
    const QString caminho = pastaReferencia_ + arquivoSubElementos();
    if (!QFileInfo::exists(caminho))
        return;
    subElementos_ = db::DataPacket::load(caminho);
    subElementos_->addIndex(QStringLiteral("idxELEMENTO"), {kElemento, kSub});
    subElementos_->setIndex(QStringLiteral("idxELEMENTO"));
}

void RelacaoCategorias::abre()
{
    carregaSubElementos();
    // The UNION joins categories referenced by DESPES.CATEC with those referenced by
    // DESPES.CATEC_ANT and drops rows found through both.
    const QString sql = QStringLiteral(
        "SELECT DISTINCT TABCATEC.CATEC, TABCATEC.ELEMENTO, TABCATEC.DESDOBRO, TABCATEC.NOME, TABCATEC.COD_TCE "
        "FROM TABCATEC INNER JOIN DESPES ON DESPES.CATEC = TABCATEC.CATEC "
        "UNION "
        "SELECT DISTINCT TABCATEC.CATEC, TABCATEC.ELEMENTO, TABCATEC.DESDOBRO, TABCATEC.NOME, TABCATEC.COD_TCE "
        "FROM TABCATEC INNER JOIN DESPES ON DESPES.CATEC_ANT = TABCATEC.CATEC "
        "ORDER BY 1, 2");
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(sql);
    db::DataSet lista = db::DataSet::fromQuery(rs);
    tr.commit();
    // NDESDO_TCE is not a table column, so it is added after the query. It is filled before
    // mergeChangeLog, so the descriptions become part of the loaded data rather than edits.
    lista.addField(db::FieldDef(kDescricaoTce, db::FieldType::String, 256));
    categorias_ = std::move(lista);
    atualizaDescricoes();
    categorias_.mergeChangeLog();
}

std::optional<QString> RelacaoCategorias::descricao(const QString& elemento, const QString& sub) const
{
    if (!temSubElementos() || sub.isEmpty())
        return std::nullopt;
    // The key values are passed in the index's field order, ELEMENTO and then SUB.
    const int row = subElementos_->findKey({elemento, sub});
    if (row < 0)
        return std::nullopt;
    return campo(*subElementos_, row, QStringLiteral("DESCRICAO"));
}

std::optional<QString> RelacaoCategorias::descricaoDe(int row) const
{
    const QString codigo = categorias_.value(row, kCodTce).toString();
    if (emBranco(codigo))
        return std::nullopt;
    return descricao(campo(categorias_, row, kElemento), subElemento(codigo));
}

void RelacaoCategorias::atualizaDescricoes()
{
    for (int row = 0; row < categorias_.rowCount(); ++row)
        categorias_.setValue(row, kDescricaoTce, descricaoDe(row).value_or(QString()));
}

// A blank code is always marked. Any other code is marked only when the file is loaded and its
// sub-element is not under the row's element.
bool RelacaoCategorias::marcado(int row) const
{
    if (emBranco(categorias_.value(row, kCodTce).toString()))
        return true;
    // Without the court's file nothing can be checked.
    return subElementos_.has_value() && !descricaoDe(row);
}

int RelacaoCategorias::escolhe(int row, const QString& sub, const QString& descricaoSub)
{
    // setValue may move the row, so the second write uses the position returned by the first. For
    // example, CATEC "3.3.90.30.01" with sub "05" gives "3.3.90.30.05".
    row = categorias_.setValue(row, kCodTce, campo(categorias_, row, QStringLiteral("CATEC")).left(10) + sub.trimmed());
    return categorias_.setValue(row, kDescricaoTce, descricaoSub.trimmed());
}

int RelacaoCategorias::limpa(int row)
{
    row = categorias_.setValue(row, kCodTce, QVariant());
    return categorias_.setValue(row, kDescricaoTce, QVariant());
}

// SemLista is checked first, so without a list NDESDO_TCE is left as it was.
RelacaoCategorias::Digitado RelacaoCategorias::codigoDigitado(int row)
{
    if (!temSubElementos())
        return Digitado::SemLista;
    if (emBranco(categorias_.value(row, kCodTce).toString())) {
        categorias_.setValue(row, kDescricaoTce, QVariant());
        return Digitado::Vazio;
    }
    const std::optional<QString> d = descricaoDe(row);
    if (!d)
        return Digitado::NaoEncontrado;
    categorias_.setValue(row, kDescricaoTce, *d);
    return Digitado::Encontrado;
}

// For each row, the element's sub-elements beginning with the row's DESDOBRO are tried first. If
// that does not give exactly one, the element's only sub-element is taken. For example, element 30
// with SUB "01" and "02": DESDOBRO "01" picks "01", while a blank DESDOBRO matches two and picks
// nothing.
void RelacaoCategorias::classifica()
{
    if (!subElementos_)
        return;
    db::DataSet& subs = *subElementos_;
    // The sub-elements of an element that pass a test, when exactly one does.
    const auto unico = [&subs](const QString& elemento, const QString& prefixo) {
        int achado = -1;
        int quantos = 0;
        for (int row = 0; row < subs.rowCount(); ++row) {
            if (campo(subs, row, kElemento) == elemento && campo(subs, row, kSub).startsWith(prefixo)) {
                achado = row;
                ++quantos;
            }
        }
        return quantos == 1 ? achado : -1;
    };
    for (int row = 0; row < categorias_.rowCount(); ++row) {
        const QString elemento = campo(categorias_, row, kElemento);
        int sub = unico(elemento, campo(categorias_, row, kDesdobro));
        if (sub < 0)
            sub = unico(elemento, QString());
        if (sub >= 0)
            row = escolhe(row, campo(subs, sub, kSub), campo(subs, sub, QStringLiteral("DESCRICAO")));
    }
}

// An empty list writes nothing. Each UPDATE matches by ELEMENTO and DESDOBRO, so every TABCATEC
// row sharing them gets the code, and a blank code is written as NULL.
void RelacaoCategorias::salva()
{
    if (categorias_.rowCount() == 0)
        return;
    db::Transaction tr(conexao_);
    try {
        tr.start();
        for (int row = 0; row < categorias_.rowCount(); ++row) {
            const QString codigo = categorias_.value(row, kCodTce).toString().trimmed();
            const QVariant elemento = categorias_.value(row, kElemento);
            const QVariant desdobro = categorias_.value(row, kDesdobro);
            if (!emBranco(codigo))
                tr.execute(QStringLiteral("UPDATE TABCATEC SET COD_TCE = ?   WHERE      ELEMENTO = ?  AND DESDOBRO = ?"),
                           {codigo, elemento, desdobro});
            else
                tr.execute(QStringLiteral("UPDATE TABCATEC SET COD_TCE = NULL   WHERE      ELEMENTO = ?  AND DESDOBRO = ?"),
                           {elemento, desdobro});
        }
        tr.commit();
    } catch (...) {
        tr.rollback();
        throw;
    }
    // This is reached only after a commit, so a failed save leaves the edits in categorias_.
    abre();
}
