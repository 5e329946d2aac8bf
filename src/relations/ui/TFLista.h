#pragma once

#include "TFListaBase.h"

// "LISTA": a code list of the reference folder by its kind (LISTA: "01", "09", "10",
// "11" or "37"); the kinds with a built-in default create their file when it is missing.
// Rows typed into the grid are accepted up to the kind's limit and never written back.
class TFLista : public TFListaBase {
    Q_OBJECT
public:
    TFLista(const QString& pastaReferencia, QString lista, QWidget* parent = nullptr);

    const QString& LISTA() const { return lista_kind_; }

protected:
    bool carrega() override;
    bool editavel() const override { return true; }
    int maximoLinhas() const override;

private:
    QString lista_kind_;
};
