/*
 * Configures the shared JanelaRelacaoCodigos window for the programmes of
 * RelacaoCodigos::programas. It supplies the titles, three grid columns with OBJ_MILENIO as the
 * flagged column, the number 0 and an empty help topic.
 */
#include "TFrmRelacionarPrograma.h"

TFrmRelacionarPrograma::TFrmRelacionarPrograma(Tdm& dm, QWidget* parent)
    : JanelaRelacaoCodigos(dm, RelacaoCodigos::programas(),
                           {QStringLiteral("Informe o Objetivo do Milênio"),
                            QStringLiteral("   Informe o Objetivo do Milênio"),
                            {{QStringLiteral(" Programa"), QStringLiteral("PROGRAMA")},
                             {QStringLiteral(" Descrição do Programa"), QStringLiteral("NOME")},
                             {QStringLiteral(" OBJ Milênio"), QStringLiteral("OBJ_MILENIO"), true, false, true}},
                            0,
                            QString()},
                           parent)
{
    setObjectName(QStringLiteral("FrmRelacionarPrograma"));
}
