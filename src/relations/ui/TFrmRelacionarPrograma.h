#pragma once

#include "JanelaRelacaoCodigos.h"

// "Informe o Objetivo do Milênio": the millennium objective of every programme of the
// multi-year plan (TABPROGRAMA.OBJ_MILENIO).
class TFrmRelacionarPrograma : public JanelaRelacaoCodigos {
    Q_OBJECT
public:
    explicit TFrmRelacionarPrograma(Tdm& dm, QWidget* parent = nullptr);
};
