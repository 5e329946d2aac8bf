/*
 * Registers a factory that makes TfrmAnexosTCE windows; dm is held by reference and must outlive
 * the registry's use of it.
 */
#include "JanelaRelatorios.h"

#include "TfrmAnexosTCE.h"
#include "widgets/RegistroJanelas.h"

void registraJanelaRelatorios(RegistroJanelas& registro, Tdm& dm)
{
    registro.registra(RegistroJanelas::Janela::Relatorios, [&dm](QWidget* parent) -> QWidget* { return new TfrmAnexosTCE(dm, parent); });
}
