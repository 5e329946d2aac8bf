#pragma once

class TFrmPrincipalPB2016;
class Tdm;

// "Relatórios" of the main window opens the reports window.
void registraJanelaRelatorios(TFrmPrincipalPB2016& principal, Tdm& dm);
