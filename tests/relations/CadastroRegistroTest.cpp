/*
 * Tests CadastroTipoFolha and CadastroOrdenador against an ExportWorkspace database. The tests
 * cover blank-field checks, inserting, changing and deleting a row by its code, and rows refused
 * by triggers that gatilhoRecusa installs. They also cover entity lookup and registering one
 * authoriser for every entity. Each test builds its own workspace, so rows written or refused in
 * one test do not reach the next.
 */
#include "relations/CadastroOrdenador.h"
#include "relations/CadastroTipoFolha.h"
#include "relations/RelationsFixture.h"
#include "core/db/DataSetError.h"
#include "support/ExportWorkspace.h"

#include <gtest/gtest.h>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDescricao = QStringLiteral("DESCRICAO");

// Reads the first value of a query as text and converts it with toInt, for COUNT(*) results; text
// that is not a number gives 0.
int conta(ExportWorkspace& ws, const QString& sql, const QVariantList& params = {})
{
    return ws.queryValue(sql, params).asString().toInt();
}

// campoEmBranco treats whitespace-only text as blank. The code is checked before the description,
// so two blanks name CODIGO. Two filled fields give no value.
TEST(CadastroTipoFolhaTest, BlankCodeOrDescriptionIsRefusedCodeFirst)
{
    struct Case {
        const char* codigo;
        const char* descricao;
        const char* campo;   // "" when nothing is refused
    };
    const Case cases[] = {
        {"", "", "CODIGO"}, {"  ", "FOLHA", "CODIGO"}, {"01", "", "DESCRICAO"}, {"01", "   ", "DESCRICAO"}, {"01", "FOLHA", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codigo) + "|" + c.descricao);
        const auto branco =
            CadastroTipoFolha::campoEmBranco(QString::fromUtf8(c.codigo), QString::fromUtf8(c.descricao));
        // An empty campo in the table stands for no refusal, so a value is expected exactly when
        // campo is non-empty.
        ASSERT_EQ(branco.has_value(), *c.campo != '\0');
        if (branco) {
            EXPECT_EQ(branco->campo, QString::fromUtf8(c.campo));
            EXPECT_EQ(branco->mensagem, branco->campo == kCodigo ? QStringLiteral("O Campo Código não pode Ficar Vázio!")
                                                                 : QStringLiteral("O Campo Descrição não pode Ficar Vázio!"));
        }
    }
}

TEST(CadastroTipoFolhaTest, InsertsChangesAndDeletesOneRowByItsCode)
{
    ExportWorkspace ws;
    CadastroTipoFolha cadastro(ws.dm().Conexao());
    // abreLinha with no key opens an empty row set, hence temLinha is false until insere adds the
    // row whose index is used below.
    cadastro.abreLinha();
    EXPECT_FALSE(cadastro.temLinha());
    const int row = cadastro.insere();
    cadastro.linha().setValue(row, kCodigo, QStringLiteral("01"));
    cadastro.linha().setValue(row, kDescricao, QStringLiteral("FOLHA NORMAL"));
    cadastro.linha().setValue(row, QStringLiteral("DATACAD"), QDate(2016, 3, 1));
    cadastro.salva();
    ASSERT_EQ(cadastro.lista().rowCount(), 1);
    // Read back as text, the stored date comes out as day/month/year.
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT DATACAD FROM TCEPB_TIPOFOLHA WHERE CODIGO = '01'")).asString(),
              QStringLiteral("01/03/2016"));

    // Reopening by the key of the first list row loads that row, and setValue on row 0 edits it.
    cadastro.abreLinha(cadastro.chaveDaLista(0));
    ASSERT_TRUE(cadastro.temLinha());
    cadastro.linha().setValue(0, kDescricao, QStringLiteral("FOLHA SUPLEMENTAR"));
    cadastro.salva();
    EXPECT_EQ(cadastro.lista().value(0, kDescricao).toString(), QStringLiteral("FOLHA SUPLEMENTAR"));

    EXPECT_TRUE(cadastro.exclui());
    // A successful exclui leaves nothing loaded, so a second call answers false and writes
    // nothing.
    EXPECT_FALSE(cadastro.exclui());   // nothing loaded any more
    EXPECT_EQ(cadastro.lista().rowCount(), 0);
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_TIPOFOLHA")), 0);
}

TEST(CadastroTipoFolhaTest, MissingCodeIsRefusedBeforeWriting)
{
    ExportWorkspace ws;
    CadastroTipoFolha cadastro(ws.dm().Conexao());
    cadastro.abreLinha();
    cadastro.linha().setValue(cadastro.insere(), kDescricao, QStringLiteral("SEM CODIGO"));
    // The row without CODIGO is refused by salva with DataSetError before any INSERT reaches the
    // table, as the zero count shows.
    EXPECT_THROW(cadastro.salva(), db::DataSetError);
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_TIPOFOLHA")), 0);
}

// The trigger refuses any update or delete of code 01. Recusa names the row by its key, and its
// cause, once translated, carries the database's message.
TEST(CadastroTipoFolhaTest, RefusedRowNamesItselfAndRefusedDeletionIsUndone)
{
    ExportWorkspace ws;
    ws.executeScript(QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO) VALUES ('01', 'FOLHA');\n") +
                     gatilhoRecusa(QStringLiteral("TCEPB_TIPOFOLHA"), QStringLiteral("OLD.CODIGO = '01'"),
                                   QStringLiteral("UPDATE OR DELETE")));
    CadastroTipoFolha cadastro(ws.dm().Conexao());
    cadastro.abreLista();

    cadastro.abreLinha(cadastro.chaveDaLista(0));
    cadastro.linha().setValue(0, kDescricao, QStringLiteral("OUTRA"));
    try {
        cadastro.salva();
        FAIL() << "the update was not refused";
    } catch (const CadastroRegistro::Recusa& recusa) {
        EXPECT_EQ(recusa.linha(), QStringLiteral("CODIGO = 01"));
        EXPECT_TRUE(mensagemTraduzida(recusa.causa()).contains(QStringLiteral("Valor recusado pela base")))
            << mensagemTraduzida(recusa.causa()).toStdString();
    }
    // After a refused update the edit stays pending, so the user can correct it and save again.
    EXPECT_TRUE(cadastro.linha().hasPendingChanges());

    cadastro.abreLinha(cadastro.chaveDaLista(0));
    // A refused deletion leaves the row loaded with no pending change, and the table still holds
    // the original description.
    EXPECT_THROW(cadastro.exclui(), CadastroRegistro::Recusa);
    EXPECT_TRUE(cadastro.temLinha());
    EXPECT_FALSE(cadastro.linha().hasPendingChanges());
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT DESCRICAO FROM TCEPB_TIPOFOLHA")).asString(), QStringLiteral("FOLHA"));
}

TEST(CadastroOrdenadorTest, TypedEntityIsLookedUpAsANumber)
{
    ExportWorkspace ws;
    CadastroOrdenador cadastro(ws.dm().Conexao());
    struct Case {
        const char* texto;
        const char* nome;   // nullptr: not found
    };
    // The typed text is trimmed and compared as a number: " 3 " finds entity 3 with code "3". Text
    // that is not a plain number, or is empty, finds nothing, as does an absent code.
    const Case cases[] = {
        {"2", "FUNDO MUNICIPAL DE SAUDE"}, {" 3 ", "CAMARA MUNICIPAL DE EXEMPLO"}, {"99", nullptr},
        {"1 OR 1=1", nullptr},             {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        const auto entidade = cadastro.procuraEntidade(QString::fromUtf8(c.texto));
        ASSERT_EQ(entidade.has_value(), c.nome != nullptr);
        if (entidade) {
            EXPECT_EQ(entidade->codigo, QString::fromUtf8(c.texto).trimmed());
            EXPECT_EQ(entidade->nome.trimmed(), QString::fromUtf8(c.nome));
        }
    }
}

// The workspace has entities 1, 2 and 3. Entity 2 already holds this CPF, so it is listed in
// jaTinham and keeps NOME ANTIGO. Entities 1 and 3 get new rows with the new name and date, giving
// 2 existing plus 2 new, or 4 rows. The other CPF's row on entity 1 does not stop entity 1 from
// getting one.
TEST(CadastroOrdenadorTest, EveryEntityGetsTheAuthoriserButThoseThatHaveTheCpfKeepTheirRow)
{
    ExportWorkspace ws;
    ws.executeScript(QStringLiteral(
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME) VALUES ('12345678901', '2', 'NOME ANTIGO');\n"
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME) VALUES ('99999999999', '1', 'OUTRO');\n"));
    CadastroOrdenador cadastro(ws.dm().Conexao());
    const auto resultado =
        cadastro.cadastraParaTodas(QStringLiteral("12345678901"), QStringLiteral("NOVO NOME"), QDate(2016, 2, 1));
    EXPECT_FALSE(resultado.erro);
    EXPECT_EQ(resultado.cadastradas, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(resultado.jaTinham, QStringList{QStringLiteral("2")});
    EXPECT_EQ(ws.queryValue(QStringLiteral("SELECT NOME FROM TCEPB_ORDENADOR WHERE CODIGO = ? AND UNIDADE = '2'"),
                            {QStringLiteral("12345678901")}).asString(),
              QStringLiteral("NOME ANTIGO"));
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE NOME = 'NOVO NOME' "
                                       "AND DTPRESTACAO = '2016-02-01'")),
              2);
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR")), 4);
}

// The trigger refuses the insert for entity 2. The run stops there and names it, entity 3 is never
// tried, and entity 1's row stays written. The null QDate is stored as NULL.
TEST(CadastroOrdenadorTest, AnErrorStopsTheRunNamingTheEntityAndKeepingThoseBefore)
{
    ExportWorkspace ws;
    ws.executeScript(gatilhoRecusa(QStringLiteral("TCEPB_ORDENADOR"), QStringLiteral("NEW.UNIDADE = '2'"),
                                   QStringLiteral("INSERT")));
    CadastroOrdenador cadastro(ws.dm().Conexao());
    const auto resultado = cadastro.cadastraParaTodas(QStringLiteral("12345678901"), QStringLiteral("NOME"), QDate());
    ASSERT_TRUE(resultado.erro);
    EXPECT_EQ(resultado.entidade, QStringLiteral("2"));
    EXPECT_EQ(resultado.cadastradas, QStringList{QStringLiteral("1")});
    EXPECT_TRUE(mensagemTraduzida(resultado.erro).contains(QStringLiteral("Valor recusado pela base")));
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR")), 1);
    EXPECT_EQ(conta(ws, QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE DTPRESTACAO IS NULL")), 1);
}

TEST(CadastroOrdenadorTest, BlankCpfOrNameStopsTheRegistrationForEveryEntity)
{
    // The CPF is checked before the name, and a whitespace-only name counts as missing. When both
    // are present nothing is returned.
    EXPECT_EQ(CadastroOrdenador::faltaParaTodas(QString(), QStringLiteral("NOME")),
              QStringLiteral("Preencha o CPF do Ordenador Antes de Continuar!, Operação Cancelada."));
    EXPECT_EQ(CadastroOrdenador::faltaParaTodas(QStringLiteral("123"), QStringLiteral(" ")),
              QStringLiteral("Preencha o Nome do Ordenador Antes de Continuar!, Operação Cancelada."));
    EXPECT_FALSE(CadastroOrdenador::faltaParaTodas(QStringLiteral("123"), QStringLiteral("NOME")));
}

} // namespace
