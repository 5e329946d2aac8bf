#pragma once

#include "TFListaBase.h"

// "LISTA" of the court's expense sub-elements of one element (TCEPB_SUBELEMDESP_2013.XML):
// the caller sets ELEMENTO and DESDOBRO of the category; the list opens on the
// sub-element that matches DESDOBRO. The caller reads SUB() and DESCRICAO() after OK.
class TFListaCATEC : public TFListaBase {
    Q_OBJECT
public:
    explicit TFListaCATEC(const QString& pastaReferencia, QWidget* parent = nullptr);

    QString LISTA;   // set by callers, not used
    QString ELEMENTO;
    QString DESDOBRO;

    QString SUB() const { return atual(QStringLiteral("SUB")); }
    QString DESCRICAO() const { return atual(QStringLiteral("DESCRICAO")); }

protected:
    bool carrega() override;
    bool editavel() const override { return true; }
    int maximoLinhas() const override { return 275; }
    QList<DataSetModel::Coluna> colunas() const override;
    int linhaAposCarga() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString atual(const QString& campo) const;
    void filtra();

    bool carregada_ = false;
    bool posicionar_ = true;
};
