/*
 * Loads the linkages of VINCODIGO with their group names into a data set ordered by group and
 * code, and turns it into a two-level tree of group nodes, each holding its linkage nodes. The
 * data set keeps a current row shared by the other methods: carrega resets it to the first row (or
 * -1 when empty), pega moves it to a chosen linkage, and VINGRUPO and VINCODIGO read it. So
 * carrega must run before pega can find anything.
 */
#include "ArvoreVinculos.h"

#include "core/db/Transaction.h"

namespace {

const QString kGrupo = QStringLiteral("VINGRUPO");
const QString kCodigo = QStringLiteral("VINCODIGO");

// A linkage counts as used when a revenue ficha, an expense ficha or a bank account
// carries it.
QString usado(const char* tabela)
{
    // The subquery ties X to the outer VINCODIGO row by both key columns; carrega joins the three
    // uses with OR, so a linkage used by any one of the tables is listed.
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 X WHERE X.VINGRUPO = VINCODIGO.VINGRUPO "
                          "AND X.VINCODIGO = VINCODIGO.VINCODIGO)")
        .arg(QLatin1String(tabela));
}

} // namespace

ArvoreVinculos::ArvoreVinculos(db::Connection& conexao) : conexao_(conexao) {}

QString ArvoreVinculos::mensagemSemSelecao()
{
    return QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!");
}

QList<ArvoreVinculos::Grupo> ArvoreVinculos::carrega(bool soUsados)
{
    // The used-only query inner-joins VINGRUPO and so drops linkages whose group row is missing;
    // the full query left-joins and keeps them without a group name.
    const QString sql = soUsados
        ? QStringLiteral("SELECT VINCODIGO.*, VINGRUPO.VINGRUPONOME FROM VINCODIGO "
                         "INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = VINCODIGO.VINGRUPO WHERE ")
            + usado("RECDIS") + QStringLiteral(" OR ") + usado("DESDIS") + QStringLiteral(" OR ") + usado("DESCON")
            + QStringLiteral(" ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO")
        : QStringLiteral("SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                         "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");
    // The read-only transaction is committed as soon as the rows are copied into lista_.
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(sql);
    lista_ = db::DataSet::fromQuery(rs);
    tr.commit();
    // Builds an index over group and code and makes it the active one; the grouping loop below
    // also needs rows of one group to be adjacent, which the ORDER BY gives.
    lista_.addIndex(QStringLiteral("INDICE"), {kGrupo, kCodigo});
    lista_.setIndex(QStringLiteral("INDICE"));
    // Each load resets the current row: the first row, or -1 for an empty list, so VINGRUPO and
    // VINCODIGO then return empty strings.
    linhaAtual_ = lista_.rowCount() > 0 ? 0 : -1;

    QList<Grupo> grupos;
    // Blank-padded CHAR columns of some databases show as the VARCHAR ones do.
    const auto texto = [this](int row, const QString& campo) {
        // Only trailing blanks are removed; leading ones stay.
        QString t = lista_.value(row, campo).toString();
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    for (int row = 0; row < lista_.rowCount(); ++row) {
        const QString grupo = texto(row, kGrupo) + QStringLiteral("   ") + texto(row, QStringLiteral("VINGRUPONOME"));
        // A new group node starts whenever the group text differs from the last node's. For
        // example, rows (01,001), (01,002), (02,001) give two nodes, the first holding two
        // linkages.
        if (grupos.isEmpty() || grupos.last().texto != grupo)
            grupos.append({grupo, {}});
        // Node text such as "01 001   NAME" uses the trimmed fields; the bare keys are kept for
        // pega.
        grupos.last().vinculos.append({texto(row, kGrupo) + QLatin1Char(' ') + texto(row, kCodigo) + QStringLiteral("   ")
                                           + texto(row, QStringLiteral("VINCODIGONOME")),
                                       texto(row, kGrupo), texto(row, kCodigo)});
    }
    return grupos;
}

bool ArvoreVinculos::pega(const QString& vingrupo, const QString& vincodigo)
{
    // An empty group or code is refused without searching, and the current row stays where it was.
    if (vingrupo.isEmpty() || vincodigo.isEmpty())
        return false;
    const int row = lista_.locate({kGrupo, kCodigo}, {vingrupo, vincodigo});
    // A linkage that is not found also leaves the current row unchanged.
    if (row < 0)
        return false;
    linhaAtual_ = row;
    return true;
}

QString ArvoreVinculos::VINGRUPO() const
{
    // -1 means nothing was loaded yet or the list is empty.
    return linhaAtual_ < 0 ? QString() : lista_.value(linhaAtual_, kGrupo).toString();
}

QString ArvoreVinculos::VINCODIGO() const
{
    return linhaAtual_ < 0 ? QString() : lista_.value(linhaAtual_, kCodigo).toString();
}
