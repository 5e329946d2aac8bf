#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QPushButton;
class QStatusBar;
class QTreeView;

// "Selecione o Diretório": a folder tree of the file system in which the user picks,
// creates or removes a folder. The status bar shows the folder selected in the tree,
// ending with a separator, and every button works on that text. After "Selecionar"
// DiretorioSelecionado() is that folder; after "Sair" it is empty.
class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    // `separador`: the separator appended to a folder without one; by default the
    // workstation's.
    explicit TfrmOpenDiretorio(QWidget* parent = nullptr, QChar separador = {});

    const QString& DiretorioSelecionado() const { return diretorioSelecionado_; }

    // The status-bar text for a tree path: the path with a separator at its end (a
    // node without a path gives the separator alone).
    static QString comSeparador(const QString& path, QChar separador);

    // Selects `folder` in the tree and shows it (the tree may still be loading it).
    void selecionaPasta(const QString& folder);
    QString textoStatus() const { return textoStatus_; }

    QTreeView* RzShellTree1() const { return tree_; }
    QStatusBar* RzStatusBar1() const { return statusBar_; }
    QPushButton* BitNovaPasta() const { return bitNovaPasta_; }
    QPushButton* BitDeletePasta() const { return bitDeletePasta_; }
    QPushButton* BitOk() const { return bitOk_; }
    QPushButton* BitCancelar() const { return bitCancelar_; }

public slots:
    void BitOkClick();
    void BitCancelarClick();
    void BitNovaPastaClick();
    void BitDeletePastaClick();

private:
    void RzShellTree1Change(const QModelIndex& current);
    void mostraStatus(const QString& text);
    bool pastaExiste(const QString& text) const;
    void avisa(const QString& text);

    QChar separador_;
    QString diretorioSelecionado_;
    QString textoStatus_;
    QFileSystemModel* model_;
    QTreeView* tree_;
    QStatusBar* statusBar_;
    QPushButton* bitNovaPasta_;
    QPushButton* bitDeletePasta_;
    QPushButton* bitOk_;
    QPushButton* bitCancelar_;
};
