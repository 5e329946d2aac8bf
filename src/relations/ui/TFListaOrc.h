#pragma once

#include "TFListaBase.h"

// "LISTA" of the SAGRES budget revenue codes (TCEPB_RECEITAORC_2016.XML). Synthetic
// codes (ESCRITURADA "N") are painted teal and cannot be chosen: closing the dialog in
// any way on one of them is refused with a message.
class TFListaOrc : public TFListaBase {
    Q_OBJECT
public:
    explicit TFListaOrc(const QString& pastaReferencia, QWidget* parent = nullptr);

    static QString mensagemSintetica();
    bool sintetica(int row) const;

    void done(int result) override;

protected:
    bool carrega() override;
    QWidget* focoAposCarga() const override;
};
