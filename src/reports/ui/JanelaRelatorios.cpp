#include "JanelaRelatorios.h"

#include "TfrmAnexosTCE.h"
#include "app/ui/TFrmPrincipalPB2016.h"

void registraJanelaRelatorios(TFrmPrincipalPB2016& principal, Tdm& dm)
{
    principal.setFabricaRelatorios([&dm](QWidget* parent) -> QWidget* { return new TfrmAnexosTCE(dm, parent); });
}
