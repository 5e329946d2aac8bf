#pragma once

#include "JanelaRelacaoCodigos.h"

// "Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES": the SAGRES source
// of funds of every application linkage (VINCODIGO.VINCODIGO_TCE).
class TFrmRelacionarFonte : public JanelaRelacaoCodigos {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(Tdm& dm, QWidget* parent = nullptr);
};
