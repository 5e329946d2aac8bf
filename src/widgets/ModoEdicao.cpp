/*
 * Switches a window between browse and edit states by walking its child widgets type by type:
 * editors are enabled or disabled and recoloured, save and cancel buttons follow the state while
 * every other push button gets the opposite, and speed buttons follow the state. ModoConsulta and
 * ModoEdicao both only call setState with a flag. paint sets the Base colour, grey in browse state
 * and the application palette's Base for that widget in edit state. Last, the main window that
 * holds the window's MDI sub-window is told whether its navigation may be used.
 */
#include "ModoEdicao.h"

#include "NavegacaoPrincipal.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The role is known by objectName alone; a save or cancel button under any other name is treated
// like the other push buttons and gets the opposite state.
bool isSaveOrCancel(const QWidget* button)
{
    static const QStringList names{QStringLiteral("BitOk"), QStringLiteral("BitCancelar"), QStringLiteral("btnPasta2"),
                                   QStringLiteral("btnOK"), QStringLiteral("btncancelar")};
    return names.contains(button->objectName());
}

void paint(QWidget* editor, bool editing)
{
    QPalette pal = editor->palette();
    // Both branches overwrite Base, so a colour set on the editor earlier by other code is lost
    // after the first switch.
    pal.setColor(QPalette::Base, editing ? QApplication::palette(editor).color(QPalette::Base) : QColor(232, 232, 232));
    editor->setPalette(pal);
}

void setState(QWidget* janela, bool editing)
{
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
        // The line edit inside a spin box or a drop-down list follows its owner.
        if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        e->setEnabled(editing);
        // Read-only is cleared on entering edit state and left untouched on leaving it; in browse
        // state it is disabling that blocks input.
        if (editing)
            e->setReadOnly(false);
        paint(e, editing);
    }
    for (QAbstractSpinBox* e : janela->findChildren<QAbstractSpinBox*>()) {
        e->setEnabled(editing);
        if (editing)
            e->setReadOnly(false);
        paint(e, editing);
    }
    for (QTextEdit* e : janela->findChildren<QTextEdit*>()) {
        e->setEnabled(editing);
        if (editing)
            e->setReadOnly(false);
        paint(e, editing);
    }
    for (QPlainTextEdit* e : janela->findChildren<QPlainTextEdit*>()) {
        e->setEnabled(editing);
        if (editing)
            e->setReadOnly(false);
        paint(e, editing);
    }
    for (QComboBox* e : janela->findChildren<QComboBox*>()) {
        // A drop-down list with this tag keeps both its enabled state and its colour in either
        // state.
        if (e->property("tag").toInt() == 99)
            continue;
        e->setEnabled(editing);
        paint(e, editing);
    }
    for (QCheckBox* e : janela->findChildren<QCheckBox*>())
        e->setEnabled(editing);
    for (QToolButton* e : janela->findChildren<QToolButton*>()) {
        // Tool buttons that belong to another control (a spin box's arrows, a tab bar's
        // scroll buttons) are not speed buttons of the window.
        if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            continue;
        e->setEnabled(editing);
    }
    // For example, in browse state BitOk is disabled while a push button named anything else is
    // enabled.
    for (QPushButton* b : janela->findChildren<QPushButton*>())
        b->setEnabled(isSaveOrCancel(b) ? editing : !editing);

    // Only the nearest QMdiSubWindow ancestor counts, and the walk stops there whether or not its
    // top-level implements NavegacaoPrincipal. A window outside any sub-window, such as a modal
    // dialog, leaves navigation untouched.
    for (QWidget* w = janela->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w)) {
            // dynamic_cast is needed because NavegacaoPrincipal is not a QObject, so qobject_cast
            // cannot reach it.
            if (auto* principal = dynamic_cast<NavegacaoPrincipal*>(w->window()))
                principal->setNavegacaoHabilitada(!editing);
            break;
        }
    }
}

} // namespace

void ModoConsulta(QWidget* janela)
{
    setState(janela, false);
}

void ModoEdicao(QWidget* janela)
{
    setState(janela, true);
}
