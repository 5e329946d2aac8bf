// A file's rows taken from its statement started early on an attachment of its own, or
// read at the file's turn when none was started or another statement was.

#include "support/ExportWorkspace.h"

#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "export/journal/LinhasDoArquivo.h"

#include <gtest/gtest.h>

namespace {

const QString kEntidades = QStringLiteral("SELECT EMPRESA, NOME AS Apelido, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA");

// Reads every row as "empresa|apelido|third column", asking for names in a case other than the
// statement's alias and for the third column by position, so one list checks both ways of reaching
// a value.
QStringList lidas(LinhasDoArquivo& linhas)
{
    QStringList lista;
    while (linhas.next())
        lista << linhas.value("empresa").asString() + QLatin1Char('|') + linhas.value("APELIDO").asString()
                + QLatin1Char('|') + linhas[2].asString();
    return lista;
}

} // namespace

TEST(LinhasDoArquivo, SameRowsAndNamesWhereverTheyAreRead)
{
    ExportWorkspace ws;
    db::Transaction tr(ws.dm().Conexao(), db::Transaction::Mode::ReadOnly);
    const QStringList esperadas = {QStringLiteral("1|PREFEITURA MUNICIPAL DE EXEMPLO|2010"),
                                   QStringLiteral("2|FUNDO MUNICIPAL DE SAUDE|2010"),
                                   QStringLiteral("3|CAMARA MUNICIPAL DE EXEMPLO|2011")};
    const struct {
        const char* caso;
        const char* antecipada;   // the statement started early, if any
    } casos[] = {
        {"started early", "same"},
        {"another statement started", "SELECT EMPRESA FROM TABEMPRESA"},
        {"none started", nullptr},
    };
    // Each case expects the same three rows: the early statement with this text, one with another
    // text, and none at all.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        std::unique_ptr<db::BackgroundQuery> antecipada;
        if (caso.antecipada)
            antecipada = std::make_unique<db::BackgroundQuery>(
                ws.dm().Conexao().params(),
                qstrcmp(caso.antecipada, "same") == 0 ? kEntidades : QString::fromLatin1(caso.antecipada));
        LinhasDoArquivo linhas(std::move(antecipada), tr, kEntidades);
        EXPECT_EQ(lidas(linhas), esperadas);
    }

    // A name the statement does not return throws DbError; the row is made current first so only
    // the name is at fault.
    LinhasDoArquivo linhas(nullptr, tr, kEntidades);
    ASSERT_TRUE(linhas.next());
    EXPECT_THROW(linhas.value("NAO_HA"), db::DbError);
}
