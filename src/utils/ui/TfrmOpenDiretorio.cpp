/*
 * Lets the user browse a folder tree of the file system, pick a folder, create one, or remove an
 * empty one. Each tree selection becomes a status-bar text, kept in textoStatus_: the folder path
 * with native separators and a separator at the end. The buttons act on that text, not on the
 * tree. Selecionar stores the text in diretorioSelecionado_ and accepts only when it names an
 * existing folder. Sair clears the stored folder and rejects.
 */
#include "TfrmOpenDiretorio.h"

#include "core/config/Diretorios.h"
#include "widgets/MostraMensagem.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// This message is shared by Selecionar and Deletar Pasta when the status text is not a usable
// folder.
const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

} // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget* parent, QChar separador)
    : QDialog(parent),
      separador_(separador.isNull() ? workstationSeparator() : separador),
      model_(new QFileSystemModel(this)),
      tree_(new QTreeView(this)),
      statusBar_(new QStatusBar(this)),
      bitNovaPasta_(new QPushButton(QStringLiteral("Nova Pasta"), this)),
      bitDeletePasta_(new QPushButton(QStringLiteral("Deletar Pasta"), this)),
      bitOk_(new QPushButton(QStringLiteral("Selecionar"), this)),
      bitCancelar_(new QPushButton(QStringLiteral("Sair"), this))
{
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    resize(420, 520);

    // Only folders and drives are listed, without "." and "..". The model starts at the top of the
    // file system, and the read-only setting keeps the tree from renaming or moving entries.
    model_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    model_->setRootPath(QString());
    model_->setReadOnly(true);
    tree_->setObjectName(QStringLiteral("RzShellTree1"));
    tree_->setModel(model_);
    // Only the name column stays visible; the size, type and date columns are hidden.
    for (int column = 1; column < model_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->header()->hide();
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { RzShellTree1Change(current); });

    statusBar_->setObjectName(QStringLiteral("RzStatusBar1"));
    statusBar_->setSizeGripEnabled(false);

    bitNovaPasta_->setObjectName(QStringLiteral("BitNovaPasta"));
    bitDeletePasta_->setObjectName(QStringLiteral("BitDeletePasta"));
    bitOk_->setObjectName(QStringLiteral("BitOk"));
    bitCancelar_->setObjectName(QStringLiteral("BitCancelar"));
    for (QPushButton* b : {bitNovaPasta_, bitDeletePasta_, bitOk_, bitCancelar_})
        b->setAutoDefault(false);
    connect(bitNovaPasta_, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitNovaPastaClick);
    connect(bitDeletePasta_, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitDeletePastaClick);
    connect(bitOk_, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitOkClick);
    connect(bitCancelar_, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitCancelarClick);

    auto* top = new QHBoxLayout;
    top->addWidget(bitNovaPasta_);
    top->addWidget(bitDeletePasta_);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(bitOk_);
    bottom->addWidget(bitCancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tree_, 1);
    layout->addLayout(bottom);
    layout->addWidget(statusBar_);

    // The status starts as the separator alone, which BitOkClick refuses until a folder is chosen.
    mostraStatus(QString(separador_));
}

QString TfrmOpenDiretorio::comSeparador(const QString& path, QChar separador)
{
    // Either slash counts as an ending, so "C:\dados\" and "/home/" are kept as they are, while
    // "C:\dados" with separator '\\' becomes "C:\dados\". An empty path gives the separator alone.
    if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        return path;
    return path + separador;
}

void TfrmOpenDiretorio::selecionaPasta(const QString& folder)
{
    // The index is invalid while the model has not yet loaded the path; the tree is then left as
    // it is.
    const QModelIndex index = model_->index(folder);
    if (index.isValid()) {
        tree_->setCurrentIndex(index);
        tree_->scrollTo(index);
    }
    // The tree fills in the background: the folder is shown even before its node exists.
    mostraStatus(comSeparador(QDir::toNativeSeparators(folder), separador_));
}

void TfrmOpenDiretorio::RzShellTree1Change(const QModelIndex& current)
{
    // An invalid node has no path, so the status becomes the separator alone.
    const QString path = current.isValid() ? model_->filePath(current) : QString();
    mostraStatus(comSeparador(QDir::toNativeSeparators(path), separador_));
}

void TfrmOpenDiretorio::mostraStatus(const QString& text)
{
    textoStatus_ = text;
    statusBar_->showMessage(text);
}

bool TfrmOpenDiretorio::pastaExiste(const QString& text) const
{
    return !text.isEmpty() && QFileInfo(text).isDir();
}

void TfrmOpenDiretorio::avisa(const QString& text)
{
    MostraMensagem({QStringLiteral("Atenção"), text, UserMessage::Icon::Information}, this);
}

void TfrmOpenDiretorio::BitOkClick()
{
    // The separator alone is refused even where it names a folder. With '/' as separator, for
    // example, "/" exists but still gets the warning.
    if (textoStatus_ != QString(separador_) && pastaExiste(textoStatus_)) {
        diretorioSelecionado_ = textoStatus_;
        accept();
        return;
    }
    avisa(kInvalido);
}

void TfrmOpenDiretorio::BitCancelarClick()
{
    diretorioSelecionado_.clear();
    reject();
}

void TfrmOpenDiretorio::BitNovaPastaClick()
{
    const QString preset = QStringLiteral("Nova Pasta");
    bool ok = false;
    QString nome = QInputDialog::getText(this, QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"),
                                         QLineEdit::Normal, preset, &ok);
    // Like an input box, a cancelled prompt answers with its preset name.
    if (!ok)
        nome = preset;
    // The status text already ends with a separator, so "C:\dados\" plus "Nova Pasta" gives
    // "C:\dados\Nova Pasta".
    const QString novo = textoStatus_ + nome;
    if (QFileInfo(novo).isDir()) {
        avisa(QStringLiteral("Diretório Já Existe!"));
        return;
    }
    // mkpath also creates any missing parent folders.
    QDir().mkpath(novo);
    // The status bar shows textoStatus_ again, which is unchanged; the new folder is not selected.
    statusBar_->showMessage(textoStatus_);
}

void TfrmOpenDiretorio::BitDeletePastaClick()
{
    // The status text must be non-empty and name an existing directory.
    if (!pastaExiste(textoStatus_)) {
        avisa(kInvalido);
        return;
    }
    // Only an empty folder goes; a folder with contents stays, without a word.
    QDir().rmdir(textoStatus_);
}
