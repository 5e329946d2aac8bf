/*
 * Builds the dialog where the user picks the editor program that opens generated files, and stores
 * that path in the parameter file. The constructor lays out the box and reads the current
 * BLOCO_NOTAS value from the file named at construction. The "..." button only fills the box.
 * Nothing reaches the file until "&Salvar" writes the box's text back through ExportParameters and
 * reports success or failure in a message.
 */
#include "TfrmCaminhoNotas.h"

#include "PartesJanela.h"
#include "core/config/ExportParameters.h"
#include "widgets/MostraMensagem.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCaminhoNotas::TfrmCaminhoNotas(QString arquivoParametros, QWidget* parent)
    : QDialog(parent),
      arquivoParametros_(std::move(arquivoParametros)),
      edCaminho_(new QLineEdit(this)),
      btnAbrir_(new QToolButton(this)),
      btnOk_(new QPushButton(QStringLiteral("&Salvar"), this))
{
    // One title serves both the window and the title panel below it.
    const QString titulo = QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(titulo);
    resize(620, 260);

    auto* explicacao = new QLabel(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo "
                                                 "Gerado,\npara visualizar o arquivo basta dar um duplo clique no arquivo "
                                                 "desejado\n\nEx: C:\\windows\\notepad.exe"),
                                  this);

    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir_->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir_->setText(QStringLiteral("..."));
    btnOk_->setObjectName(QStringLiteral("btnOK"));
    // With auto-default off, and the browse button being a tool button, pressing Enter in the path
    // box presses no button, so only a click saves.
    btnOk_->setAutoDefault(false);
    connect(btnAbrir_, &QToolButton::clicked, this, &TfrmCaminhoNotas::btnAbrirClick);
    connect(btnOk_, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnOKClick);

    auto* grupo = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    auto* caminho = new QHBoxLayout(grupo);
    caminho->addWidget(edCaminho_, 1);
    caminho->addWidget(btnAbrir_);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnOk_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaPainelTitulo(QStringLiteral("  ") + titulo, this));
    layout->addWidget(explicacao);
    layout->addWidget(grupo);
    layout->addStretch();
    layout->addLayout(barra);

    // A fresh ExportParameters is built here and again in btnOKClick, so the file is read when the
    // dialog opens and written only on save.
    edCaminho_->setText(ExportParameters(arquivoParametros_).BLOCO_NOTAS());
}

QString TfrmCaminhoNotas::filtroAplicativos()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Aplicativos (*.exe)");
#else
    // Programs here carry no extension; the dialog lists executable files only.
    return QStringLiteral("Aplicativos (*)");
#endif
}

void TfrmCaminhoNotas::btnAbrirClick()
{
    QFileDialog dialogo(this);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilter(filtroAplicativos());
#ifndef Q_OS_WIN
    // The Qt dialog is used here so that the directory filter below applies: it lists folders for
    // navigation plus executable files.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
#endif
    // A cancelled dialog or an empty selection leaves the box as it was. A chosen path is shown
    // with native separators, so on Windows "C:/windows/notepad.exe" becomes
    // "C:\windows\notepad.exe".
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        edCaminho_->setText(QDir::toNativeSeparators(dialogo.selectedFiles().constFirst()));
}

void TfrmCaminhoNotas::btnOKClick()
{
    // On a failed write the message names the parameter file and the box keeps its text, so the
    // user can correct it and save again.
    if (!ExportParameters(arquivoParametros_).saveBLOCO_NOTAS(edCaminho_->text())) {
        MostraMensagem({QStringLiteral("Erro"),
                        QStringLiteral("Não foi possível gravar o arquivo de parâmetros:\r") + arquivoParametros_,
                        UserMessage::Icon::Error},
                       this);
        return;
    }
    // Success is reported with an empty title, and the dialog stays open.
    MostraMensagem({QString(), QStringLiteral("Parâmetro Salvo Com Sucesso!"), UserMessage::Icon::Information}, this);
}
