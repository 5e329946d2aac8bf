#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;

// "Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos": the path of
// the editor with which the export window opens a generated file, kept as BLOCO_NOTAS
// in the parameter file. "&Salvar" stores the box as it stands, an empty one included.
class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    // `arquivoParametros`: the path of TCEPBPARAM.INI.
    explicit TfrmCaminhoNotas(QString arquivoParametros, QWidget* parent = nullptr);

    // The file dialog's filter: programs of the platform.
    static QString filtroAplicativos();

    QLineEdit* edCaminho() const { return edCaminho_; }
    QToolButton* btnAbrir() const { return btnAbrir_; }
    QPushButton* btnOK() const { return btnOk_; }

    void btnAbrirClick();
    void btnOKClick();

private:
    QString arquivoParametros_;
    QLineEdit* edCaminho_;
    QToolButton* btnAbrir_;
    QPushButton* btnOk_;
};
