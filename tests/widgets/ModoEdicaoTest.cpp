/*
 * Tests ModoConsulta and ModoEdicao, which switch the editors of a registry window between
 * browsing and editing. In browse mode the editors, the speed button and the save and cancel
 * buttons are disabled and shaded gray. Widgets tagged 99 and the include button stay usable. Edit
 * mode reverses this, clears read-only and gives back the application's base colour. For a window
 * inside the main window, editing also disables the main window's navigation button.
 */
#include "app/TFrmPrincipalPB2016.h"
#include "session/Tdm.h"
#include "support/VoraWorkspace.h"
#include "widgets/ModoEdicao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A registry window of the usual shape: editors, a speed button, save and cancel, and
// the browse buttons.
struct Registro {
    QWidget janela;
    QLineEdit* nome = new QLineEdit(&janela);
    QTextEdit* obs = new QTextEdit(&janela);
    QComboBox* tipo = new QComboBox(&janela);
    QComboBox* filtro = new QComboBox(&janela);   // tag 99: stays usable
    QCheckBox* ativo = new QCheckBox(&janela);
    QToolButton* pesquisa = new QToolButton(&janela);
    QPushButton* gravar = new QPushButton(&janela);
    QPushButton* cancelar = new QPushButton(&janela);
    QPushButton* incluir = new QPushButton(&janela);

    // The buttons are known by the object names BitOk, btncancelar and btnIncluir. nome starts
    // read-only so the test can show that edit mode clears it.
    Registro()
    {
        filtro->setProperty("tag", 99);
        gravar->setObjectName(QStringLiteral("BitOk"));
        cancelar->setObjectName(QStringLiteral("btncancelar"));
        incluir->setObjectName(QStringLiteral("btnIncluir"));
        nome->setReadOnly(true);
    }
};

TEST(ModoEdicaoTest, BrowseAndEditStatesMirrorEachOther)
{
    Registro r;
    r.janela.show();

    ModoConsulta(&r.janela);
    for (QWidget* w : std::initializer_list<QWidget*>{r.nome, r.obs, r.tipo, r.ativo, r.pesquisa, r.gravar, r.cancelar})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(r.filtro->isEnabled());
    EXPECT_TRUE(r.incluir->isEnabled());
    EXPECT_EQ(r.nome->palette().color(QPalette::Base), QColor(232, 232, 232));
    EXPECT_EQ(r.tipo->palette().color(QPalette::Base), QColor(232, 232, 232));

    ModoEdicao(&r.janela);
    for (QWidget* w : std::initializer_list<QWidget*>{r.nome, r.obs, r.tipo, r.ativo, r.pesquisa, r.gravar, r.cancelar})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(r.incluir->isEnabled());
    EXPECT_FALSE(r.nome->isReadOnly());
    // Compared with the application palette, so leaving browse mode removes the gray.
    EXPECT_EQ(r.nome->palette().color(QPalette::Base), QApplication::palette(r.nome).color(QPalette::Base));
}

TEST(ModoEdicaoTest, ChildOfTheMainWindowTakesItsNavigationWhileEditing)
{
    VoraWorkspace workspace(QStringLiteral("INSERT INTO CADCLI (MEXER, EST, CLNT1) VALUES ('2016', 'PB', 'X');"));
    Tdm dm(workspace.ini(), VoraWorkspace::separator());
    RegistroJanelas janelas;
    TFrmPrincipalPB2016 principal(dm, janelas);
    QWidget* registro = nullptr;
    // The export window is created by this factory, which keeps the widget. btnGerarArquivosClick
    // then opens it as a child of the main window.
    janelas.registra(RegistroJanelas::Janela::Exportacao, [&registro](QWidget* parent) {
        registro = new QWidget(parent);
        return registro;
    });
    principal.show();
    principal.btnGerarArquivosClick();
    ASSERT_NE(registro, nullptr);
    auto* relacionamentos = principal.findChild<QToolButton*>(QStringLiteral("btnRelacionamentos"));

    ModoEdicao(registro);
    EXPECT_FALSE(relacionamentos->isEnabled());
    ModoConsulta(registro);
    EXPECT_TRUE(relacionamentos->isEnabled());
}

} // namespace
