/*
 * Configures the shared JanelaRelacaoCodigos window for the application linkages of
 * RelacaoCodigos::vinculos. It supplies the titles, three grid columns with VINCODIGO_TCE as the
 * flagged column, the number 4 and a help topic; all behaviour comes from the base class.
 */
#include "TFrmRelacionarFonte.h"

TFrmRelacionarFonte::TFrmRelacionarFonte(Tdm& dm, QWidget* parent)
    : JanelaRelacaoCodigos(dm, RelacaoCodigos::vinculos(),
                           {QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"),
                            QStringLiteral("   Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"),
                            {{QStringLiteral(" Código"), QStringLiteral("CODIGO")},
                             {QStringLiteral(" Descrição"), QStringLiteral("DESCRICAO")},
                             {QStringLiteral(" SAGRES "), QStringLiteral("VINCODIGO_TCE"), true, false, true}},
                            4,
                            QStringLiteral("::/IDH_Topic210.htm")},
                           parent)
{
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
}
