/*
 * Checks the folder chooser dialog. comSeparador must end a path with exactly one separator. Ok
 * must accept only a folder that exists, and Sair must leave nothing chosen. Nova Pasta must
 * create a folder once, and the delete button must remove only an empty folder that still exists.
 * Any message box a click opens is captured by a ModalAnswerer, and the test checks the number and
 * text of those boxes.
 */
#include "support/ModalAnswerer.h"

#include "utils/ui/TfrmOpenDiretorio.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The text shown both when Ok finds no valid folder and when the delete button finds the selected
// folder gone.
const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

TEST(TfrmOpenDiretorioTest, StatusTextEndsWithOneSeparator)
{
    struct Case {
        QString path;
        QChar separador;
        QString esperado;
    };
    // The separator is added only when the path doesn't already end with it: "C:\SAGRES" gains
    // one, "C:\" and "/" stay as they are, and an empty path becomes the separator alone.
    const Case cases[] = {
        {QStringLiteral("C:\\SAGRES"), QLatin1Char('\\'), QStringLiteral("C:\\SAGRES\\")},
        {QStringLiteral("C:\\"), QLatin1Char('\\'), QStringLiteral("C:\\")},
        {QString(), QLatin1Char('\\'), QStringLiteral("\\")},
        {QStringLiteral("/srv/sagres"), QLatin1Char('/'), QStringLiteral("/srv/sagres/")},
        {QStringLiteral("/"), QLatin1Char('/'), QStringLiteral("/")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfrmOpenDiretorio::comSeparador(c.path, c.separador), c.esperado) << c.path.toStdString();
}

TEST(TfrmOpenDiretorioTest, SelecionarReturnsAnExistingFolderOnly)
{
    QTemporaryDir temp;
    // The selection uses native separators, while the expected result appends the '/' given to the
    // constructor.
    const QString pasta = QDir::toNativeSeparators(temp.path() + QStringLiteral("/SAGRES"));
    QDir().mkpath(pasta);
    struct Case {
        const char* name;
        QString selecao;     // empty: nothing selected
        bool aceita;
    };
    const Case cases[] = {
        {"existing folder", pasta, true},
        {"nothing selected", QString(), false},
        {"missing folder", pasta + QStringLiteral("/NADA"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the separator the dialog appends to the chosen folder.
        TfrmOpenDiretorio dialog(nullptr, QLatin1Char('/'));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Selecione o Diretório"));
        dialog.show();
        // Skipping selecionaPasta covers Ok pressed with nothing chosen.
        if (!c.selecao.isEmpty())
            dialog.selecionaPasta(c.selecao);
        // Created before the click so it is in place for any message box the click opens; boxes()
        // then holds their texts.
        ModalAnswerer answerer;
        dialog.BitOk()->click();
        if (c.aceita) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.DiretorioSelecionado(), pasta + QLatin1Char('/'));
            EXPECT_TRUE(answerer.boxes().isEmpty());
        } else {
            // A refused choice leaves the dialog open instead of closing it.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.DiretorioSelecionado().isEmpty());
            ASSERT_EQ(answerer.boxes().size(), 1);
            EXPECT_EQ(answerer.boxes().at(0).text, kInvalido);
        }
    }

    // "Sair" leaves nothing chosen, whatever was selected.
    TfrmOpenDiretorio dialog(nullptr, QLatin1Char('/'));
    dialog.show();
    dialog.selecionaPasta(pasta);
    dialog.BitCancelar()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.DiretorioSelecionado().isEmpty());
}

TEST(TfrmOpenDiretorioTest, NovaPastaCreatesOnceAndDeletarPastaRemovesOnlyEmptyFolders)
{
    QTemporaryDir temp;
    const QString base = temp.path() + QStringLiteral("/SAGRES");
    QDir().mkpath(base);
    TfrmOpenDiretorio dialog(nullptr, QLatin1Char('/'));
    dialog.show();
    dialog.selecionaPasta(base);
    // The status text is the selected folder plus one separator, as comSeparador builds it.
    ASSERT_EQ(dialog.textoStatus(), base + QLatin1Char('/'));

    ModalAnswerer answerer;
    QString prompt;
    // Answers the name prompt: it records the title, label and default text, then enters "Lote"
    // and accepts.
    answerer.other = [&](QWidget* modal) {
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            prompt = input->windowTitle() + QLatin1Char('|') + input->labelText() + QLatin1Char('|') + input->textValue();
            input->setTextValue(QStringLiteral("Lote"));
            input->accept();
        }
    };
    dialog.BitNovaPasta()->click();
    EXPECT_EQ(prompt, QStringLiteral("Nova Pasta|Digite o Nome:|Nova Pasta"));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/Lote")).isDir());
    EXPECT_TRUE(answerer.boxes().isEmpty());
    // Creating the folder leaves the selection on the parent.
    EXPECT_EQ(dialog.textoStatus(), base + QLatin1Char('/'));

    dialog.BitNovaPasta()->click();
    // The second click offers the same name again; since Lote now exists, a single box reports it.
    ASSERT_EQ(answerer.boxes().size(), 1);
    EXPECT_EQ(answerer.boxes().at(0).text, QStringLiteral("Diretório Já Existe!"));

    // A folder holding a file stays, without a word; an empty one goes.
    dialog.selecionaPasta(base + QStringLiteral("/Lote"));
    // A file makes Lote non-empty. The delete then keeps the folder, and the box count stays at 1,
    // so no message appears.
    QFile(base + QStringLiteral("/Lote/arquivo.txt")).open(QIODevice::WriteOnly);
    dialog.BitDeletePasta()->click();
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/Lote")).isDir());
    EXPECT_EQ(answerer.boxes().size(), 1);
    QFile::remove(base + QStringLiteral("/Lote/arquivo.txt"));
    // Once the folder is empty, the same click removes it, again with no box.
    dialog.BitDeletePasta()->click();
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/Lote")));
    EXPECT_EQ(answerer.boxes().size(), 1);

    // A folder that is gone cannot be removed.
    dialog.BitDeletePasta()->click();
    // The selection still names the removed Lote, so the delete reports it as missing, with the
    // same text that Ok uses.
    ASSERT_EQ(answerer.boxes().size(), 2);
    EXPECT_EQ(answerer.boxes().at(1).text, kInvalido);
}

} // namespace
