#pragma once

class QWidget;

// Browse and edit states of a registry window.
//
// ModoConsulta: every editor (line edit, spin and date box, text edit, drop-down list,
// check box) and every speed button (tool button) is disabled, the editors are painted
// RGB(232,232,232), the save and cancel buttons are disabled and every other push
// button is enabled. A drop-down list whose dynamic property "tag" is 99 stays as it is.
// ModoEdicao is the mirror image: editors enabled, writable and in the window colour,
// speed buttons enabled, save and cancel enabled, every other push button disabled.
//
// Save and cancel buttons are known by their object names: BitOk, BitCancelar,
// btnPasta2, btnOK, btncancelar. When the window is an MDI child of the main window,
// browse state also enables, and edit state disables, the main window's side bar and menus.
void ModoConsulta(QWidget* janela);
void ModoEdicao(QWidget* janela);
