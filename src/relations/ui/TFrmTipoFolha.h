/*
 * Declares the payroll grouping form. It owns the CadastroTipoFolha record set and three editors,
 * exposes them to callers and tests, and overrides the JanelaCadastro hooks that show, post and
 * validate a row.
 */
#pragma once

#include "JanelaCadastro.h"
#include "relations/CadastroTipoFolha.h"

class QLineEdit;
class Tdm;

// "Cadastro do Código do Agrupamento da Folha": the payroll grouping codes.
class TFrmTipoFolha : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFrmTipoFolha(Tdm& dm, QWidget* parent = nullptr);

    CadastroTipoFolha& cadastro() { return tipos_; }
    QLineEdit* edCodigo() const { return edCodigo_; }
    QLineEdit* edDescricao() const { return edDescricao_; }
    QDateEdit* edData() const { return edData_; }

protected:
    void mostraLinha() override;
    void posta() override;
    bool podeSalvar() override;

private:
    CadastroTipoFolha tipos_;
    QLineEdit* edCodigo_;
    QLineEdit* edDescricao_;
    QDateEdit* edData_;
};
