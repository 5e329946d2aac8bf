/*
 * Tests how traduzErroBanco turns a database error text into an ordered list of message boxes,
 * plus a flag that says whether the program must end. The function takes a callback that reads the
 * database lock. The parametrised cases pass one that fails the test if it is called, which shows
 * that only the locked-database text queries the lock. The last test uses a real workspace whose
 * CADCLI row holds the lock columns. It checks three results: the lock's user and note in the
 * message, an unlocked database, and a lock that cannot be read.
 */
#include "core/db/DbError.h"
#include "session/ErroBanco.h"
#include "support/VoraWorkspace.h"

#include <gtest/gtest.h>

namespace {

using Icon = UserMessage::Icon;

// The cancellation sentence shared by most of the expected texts.
const QString kCancelada = QStringLiteral("A Operação será cancelada.");

// One expected box: caption, text and icon, compared field by field, in order.
struct Box {
    QString caption;
    QString text;
    Icon icon;
};

// One parametrised case. finalizar defaults to false, so only cases that end the program set it.
struct ErroBancoCase {
    const char* name;
    QString texto;
    std::vector<Box> boxes;
    bool finalizar = false;
};

// Makes gtest print the case by its name rather than as raw bytes.
void PrintTo(const ErroBancoCase& c, std::ostream* os) { *os << c.name; }

// The lock callback for texts that are not the lock message. If it is ever called, the test fails;
// it then returns an empty lock.
BloqueioBanco semConsulta()
{
    ADD_FAILURE() << "the lock must not be read for this text";
    return {};
}

class TraduzErroBancoTest : public ::testing::TestWithParam<ErroBancoCase> {};

TEST_P(TraduzErroBancoTest, ShowsItsBoxesInOrder)
{
    const ErroBancoCase& c = GetParam();
    // SCOPED_TRACE below tags each mismatch with the box index, so a failure tells which of
    // several boxes differs.
    const ErroBancoReport report = traduzErroBanco(c.texto, semConsulta);
    EXPECT_EQ(report.finalizar, c.finalizar);
    ASSERT_EQ(report.messages.size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.messages[i].caption, c.boxes[i].caption);
        EXPECT_EQ(report.messages[i].text, c.boxes[i].text);
        EXPECT_EQ(report.messages[i].icon, c.boxes[i].icon);
    }
}

// Holds both a foreign-key violation and a PK_ name. The result is two boxes, foreign key first;
// the second box repeats the whole input upper-cased.
const QString kFkPk = QStringLiteral(
    "violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\"\nalso PK_DESPES");

// Expected outputs show how each text is cut up. "valor_menor_anulado\n\"" is the input from the
// check name through the next quote. "FK_DESPES_1\"" is the constraint name through its closing
// quote. Column-unknown and unique-index texts are shown upper-cased. An unmatched text gets the
// general "Ocorreram Problemas..." line before it. Only the deadlock case sets finalizar, and it
// is also the only case with a warning icon and the "Atenção" caption.
INSTANTIATE_TEST_SUITE_P(
    Texts, TraduzErroBancoTest,
    ::testing::Values(
        ErroBancoCase{"Deadlock", QStringLiteral("deadlock\nupdate conflicts with concurrent update"),
                      {{QStringLiteral("Atenção"),
                        QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema "
                                       "entre em contato com seu representante ou suporte técnico, informando o problema abaixo."
                                       "\r\rDescrição do problema: \rdeadlock\nupdate conflicts with concurrent update"),
                        Icon::Warning}},
                      true},
        ErroBancoCase{"ValorMenorAnulado",
                      QStringLiteral("exception 12\nvalor_menor_anulado\n\"Valor menor que o anulado\" at trigger"),
                      {{QStringLiteral("Erro"),
                        QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido "
                                       "já existir uma anulação! \r") + kCancelada
                            + QStringLiteral("\r\r Checagem:\rvalor_menor_anulado\n\""),
                        Icon::Error}}},
        ErroBancoCase{"ForeignAndPrimaryKeyShowTwoBoxesForeignFirst", kFkPk,
                      {{QStringLiteral("Erro"),
                        QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar "
                                       "ou excluir...\r") + kCancelada + QStringLiteral("\r\r Erro de chave estrangeira:\rFK_DESPES_1\""),
                        Icon::Error},
                       {QStringLiteral("Erro"),
                        QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\r") + kCancelada
                            + QStringLiteral("\rVIOLATION OF FOREIGN KEY CONSTRAINT \"FK_DESPES_1\" ON TABLE \"DESPES\"\nALSO PK_DESPES"),
                        Icon::Error}}},
        ErroBancoCase{"UniqueIndex", QStringLiteral("attempt to store duplicate value (visible to active transactions) in unique index \"X\""),
                      {{QStringLiteral("Erro"),
                        QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\r") + kCancelada
                            + QStringLiteral("\rATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE INDEX \"X\""),
                        Icon::Error}}},
        ErroBancoCase{"RequiredField", QStringLiteral("Field 'NOME' must have a value"),
                      {{QStringLiteral("Erro"),
                        QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"),
                        Icon::Error}}},
        ErroBancoCase{"ColumnUnknown", QStringLiteral("Column unknown\nCOD_TCE"),
                      {{QStringLiteral("Erro"),
                        QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                                       "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\r"
                                       "Erro Campo Não Encontrado:COLUMN UNKNOWN\nCOD_TCE"),
                        Icon::Error}}},
        ErroBancoCase{"Unrecognised", QStringLiteral("lock conflict on no wait transaction"),
                      {{QStringLiteral("Erro"), QStringLiteral("Ocorreram Problemas...\rlock conflict on no wait transaction"),
                        Icon::Error}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the lock path against a workspace whose settings row marks the database as locked, with a
// user name and a note.
TEST(ConsultaBloqueioTest, LockedDatabaseNamesWhoLockedItAndWhy)
{
    VoraWorkspace workspace(QStringLiteral(
        "INSERT INTO CADCLI (MEXER, EST, CLNT1, BLOQBANCO, BLOQNOME, BLOQMSG) "
        "VALUES ('2016', 'PB', 'PREFEITURA', 'S', 'JOSE', 'Fechamento do mês');"));
    const QString texto = QStringLiteral("Operação não permitida, banco de dados bloqueado!");
    // Reads the lock through the workspace's ini and path separator. Each call queries the table
    // again, so the UPDATE below takes effect on the next translation.
    const auto consulta = [&workspace] { return consultaBloqueioBanco(workspace.ini(), VoraWorkspace::separator()); };

    ErroBancoReport report = traduzErroBanco(texto, consulta);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].text,
              QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r") + kCancelada
                  + QStringLiteral("\r\rUsuário responsável pelo bloqueio: JOSE\rMensagem do usuário: Fechamento do mês\r\r"
                                   "Erro: Operação não permitida, banco de dados bloqueado!"));

    // With the lock cleared, a text the table does not know comes back as the box text unchanged,
    // without the general prefix.
    workspace.execute(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'N'"));
    report = traduzErroBanco(QStringLiteral("Falha catastrófica"), consulta);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].text, QStringLiteral("Falha catastrófica"));

    // The lock cannot be read: the general message.
    VoraIni elsewhere = workspace.ini();
    elsewhere.ano = QStringLiteral("1999");
    report = traduzErroBanco(texto, [&elsewhere] { return consultaBloqueioBanco(elsewhere, VoraWorkspace::separator()); });
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].text, QStringLiteral("Ocorreram Problemas...\r") + texto);
}

} // namespace
