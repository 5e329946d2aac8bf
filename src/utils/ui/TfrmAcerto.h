#pragma once

#include "utils/AcertoCadastro.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class Tdm;

// "Acerta Informações Gerais para Importação": moves one programme, one action or one
// budget unit into a month of the fiscal year, so that the month's registry files send
// it. Each group has a code box, a search button, a month list that also takes typing,
// and "Executar".
class TfrmAcerto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerto(Tdm& dm, QWidget* parent = nullptr);

    struct Grupo {
        AcertoCadastro::Cadastro cadastro;
        QLineEdit* codigo = nullptr;
        QComboBox* mes = nullptr;
        QToolButton* consulta = nullptr;
        QPushButton* executar = nullptr;
    };
    const Grupo& grupo(AcertoCadastro::Cadastro cadastro) const { return grupos_.at(int(cadastro)); }

    // Fills the three month lists with the months of the fiscal year.
    void FormShow();
    void executa(AcertoCadastro::Cadastro cadastro);
    void consulta(AcertoCadastro::Cadastro cadastro);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* criaGrupo(AcertoCadastro::Cadastro cadastro, const QString& titulo, const QString& rotulo,
                       const QString& nomeCodigo, const QString& nomeMes, const QString& nomeConsulta,
                       const QString& nomeExecutar);

    Tdm& dm_;
    QList<Grupo> grupos_;
};
