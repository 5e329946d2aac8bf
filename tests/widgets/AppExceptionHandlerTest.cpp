/*
 * Tests the program-wide handler for exceptions that escape Qt event handlers, and also tests
 * MensagemErroBanco. Exceptions are thrown from zero-delay timers so they leave through the event
 * loop. ModalAnswerer records and closes each message box, and processUntil processes events until
 * the expected boxes appear. For connection errors the handler gets a Tdm through
 * DataModuleForHandler, and the server's connection id before and after shows whether it
 * reconnected.
 */
#include "core/db/DataSetError.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "session/Tdm.h"
#include "support/ModalAnswerer.h"
#include "support/VoraWorkspace.h"
#include "widgets/MensagemErroBanco.h"
#include "widgets/TfrmAppException.h"

#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Returns the server's id for the current attachment, or -1 when the query gives no row. A
// different id after an error means the connection was opened again.
qint64 attachment(Tdm& dm)
{
    db::Transaction tr(dm.Conexao(), db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    return rs.next() ? rs.value(0).asInt() : -1;
}

// The data module's connection for the handler, for the length of one test.
class DataModuleForHandler {
public:
    // The handler holds dm only while this object lives. Declared after dm, it is destroyed first
    // and clears the pointer before dm goes away.
    explicit DataModuleForHandler(Tdm& dm) { TfrmAppException::instance()->setDataModule(&dm); }
    ~DataModuleForHandler() { TfrmAppException::instance()->setDataModule(nullptr); }
};

TEST(AppExceptionHandlerTest, ErrorEscapingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    ModalAnswerer catcher;
    bool later = false;
    QTimer::singleShot(0, [] { throw db::DataSetError(QStringLiteral("Key violation")); });
    // Queued after the throwing timer, so `later` is set only if the event loop keeps running
    // after the exception.
    QTimer::singleShot(0, [&later] { later = true; });
    ASSERT_TRUE(processUntil([&] { return later && catcher.boxes().size() == 1; }));

    EXPECT_EQ(catcher.boxes()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(catcher.boxes()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(catcher.boxes()[0].text, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
}

TEST(AppExceptionHandlerTest, LostConnectionIsOpenedAgainAfterTheMessage)
{
    VoraWorkspace workspace;
    Tdm dm(workspace.ini(), VoraWorkspace::separator());
    DataModuleForHandler forHandler(dm);
    const qint64 before = attachment(dm);

    ModalAnswerer catcher;
    QTimer::singleShot(0, [] {
        throw db::DbError(QStringLiteral("Error reading data from the connection."), {335544726});
    });
    ASSERT_TRUE(processUntil([&] { return catcher.boxes().size() == 1; }));
    // One more pass over the event queue before the ids are compared, since the reconnection comes
    // after the message.
    QCoreApplication::processEvents();

    EXPECT_EQ(catcher.boxes()[0].text, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!! Error reading data from the connection."));
    EXPECT_NE(attachment(dm), before);
}

TEST(AppExceptionHandlerTest, FailedReconnectionIsReportedAndNotFatal)
{
    VoraWorkspace workspace;
    Tdm dm(workspace.ini(), VoraWorkspace::separator());
    DataModuleForHandler forHandler(dm);
    // Connects first so there is a live connection to lose.
    attachment(dm);
    // The database goes away while the program runs.
    ASSERT_TRUE(QDir().rename(workspace.yearFolder(), workspace.folder() + QStringLiteral("ELSEWHERE")));

    // A shown window that must still be visible at the end, so a failed reconnection does not
    // close the program.
    QWidget survivor;
    survivor.show();
    ModalAnswerer catcher;
    QTimer::singleShot(0, [] {
        throw db::DbError(QStringLiteral("Unable to complete network request to host \"srv\"."), {335544721});
    });
    // Two boxes: the connection failure, then the failed reconnection.
    ASSERT_TRUE(processUntil([&] { return catcher.boxes().size() == 2; }));

    EXPECT_TRUE(catcher.boxes()[0].text.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!! Unable")));
    EXPECT_EQ(catcher.boxes()[1].icon, QMessageBox::Warning);
    EXPECT_EQ(catcher.boxes()[1].text,
              QStringLiteral("Não foi possível restabelecer a conexão com o banco de dados.\nTente novamente mais tarde."));
    EXPECT_TRUE(survivor.isVisible());
}

TEST(AppExceptionHandlerTest, MensagemErroBancoShowsForeignKeyBeforePrimaryKey)
{
    ModalAnswerer catcher;
    bool result = false;
    QTimer::singleShot(0, [&result] {
        result = MensagemErroBanco(QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\" and PK_Y"));
    });
    // Both boxes come from one call, foreign key first, and the call returns true.
    ASSERT_TRUE(processUntil([&] { return catcher.boxes().size() == 2; }));
    EXPECT_TRUE(result);
    EXPECT_EQ(catcher.boxes()[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(catcher.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(catcher.boxes()[0].text.contains(QStringLiteral("Erro de chave estrangeira:\nFK_X\"")));
    EXPECT_TRUE(catcher.boxes()[1].text.contains(QStringLiteral("Violação de Chave Primária!")));
}

} // namespace
