#pragma once

class RegistroJanelas;
class Tdm;

// "Relatórios" of the main window opens the reports window.
void registraJanelaRelatorios(RegistroJanelas& registro, Tdm& dm);
