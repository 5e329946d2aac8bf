#pragma once

#include "AnexoTCE.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// One line of the reports window's list (and an ANNEX number of `sagres-export report`):
// the annex, what it shows, the report form that prints it and whether it restricts by
// the month of the month list even in period mode.
struct AnexoInfo {
    int numero = 0;   // 1 to 8
    QString anexo;    // "ANEXO I"
    QString demonstrativo;
    QString formulario;   // "TFAnexoEmpenhos"
    bool precisaMes = false;
    std::function<std::unique_ptr<AnexoTCE>(Tdm&, const AnexoParametros&)> cria;
};

// The annexes in list order.
const QList<AnexoInfo>& anexosTCE();
const AnexoInfo* anexoTCE(int numero);   // nullptr when there is none with that number
