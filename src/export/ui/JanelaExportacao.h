#pragma once

class RegistroJanelas;
class Tdm;

// "Gerar Arquivos" of the main window opens the export window. While a run is under way
// the main window's side bar and menus are disabled: the run shares the database
// connection, so no other window opens meanwhile.
void registraJanelaExportacao(RegistroJanelas& registro, Tdm& dm);
