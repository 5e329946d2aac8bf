#pragma once

// What a child window may ask of the main window without knowing it: a registry window in
// edit state, or a running export, disables its side bar and menus.
class NavegacaoPrincipal {
public:
    virtual void setNavegacaoHabilitada(bool habilitada) = 0;

protected:
    ~NavegacaoPrincipal() = default;
};
