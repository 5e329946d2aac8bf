/*
 * Shows each accounting entity with an editable SAGRES code and saves each edited row right after
 * it is posted. A row posted from the grid fires cdsEntidadeAfterPost(), which calls salva().
 * btnOKClick() posts any open edit with postando_ set so that post skips the save, and then saves
 * once itself. salva() does nothing when no change is pending, and it reports a failed save
 * without closing the window.
 */
#include "TFSagreEntidade.h"

#include "session/Tdm.h"
#include "widgets/AbreAjuda.h"
#include "widgets/CoresGrade.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"
#include "widgets/TfrmAppException.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFSagreEntidade::TFSagreEntidade(Tdm& dm, QWidget* parent)
    : JanelaRelacao(parent),
      relacao_(dm.Conexao()),
      modelo_(new DataSetModel(this)),
      grade_(new GradeDados(this)),
      btnOK_(new QPushButton(QStringLiteral("&OK"), this)),
      btncancelar_(new QPushButton(QStringLiteral("&Voltar"), this)),
      spHelp_(botaoAjuda(this))
{
    setObjectName(QStringLiteral("FSagreEntidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (VORA - SAGRES)"));
    resize(720, 480);

    QLabel* titulo = faixaTitulo(QStringLiteral("   Relacionamento das Entidades Contábeis (VORA - SAGRES)"), this);
    connect(spHelp_, &QToolButton::clicked, this, &TFSagreEntidade::spHelpClick);

    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    AplicaCoresGrade(grade_);
    connect(modelo_, &DataSetModel::linhaAlterada, this, &TFSagreEntidade::cdsEntidadeAfterPost);

    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnOK_->setAutoDefault(false);
    btncancelar_->setObjectName(QStringLiteral("btncancelar"));
    btncancelar_->setAutoDefault(false);
    connect(btnOK_, &QPushButton::clicked, this, &TFSagreEntidade::btnOKClick);
    connect(btncancelar_, &QPushButton::clicked, this, &TFSagreEntidade::btncancelarClick);

    auto* topo = new QHBoxLayout;
    topo->addWidget(titulo, 1);
    topo->addWidget(spHelp_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK_);
    botoes->addWidget(btncancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(grade_, 1);
    layout->addLayout(botoes);
}

void TFSagreEntidade::FormShow()
{
    relacao_.abre();
    // Only column 2, CODAUDESP, is editable; Empresa and the description are shown for reference.
    modelo_->setDataSet(&relacao_.entidades(),
                        {{QStringLiteral("Empresa"), QStringLiteral("EMPRESA")},
                         {QStringLiteral("Descrição da Unidade"), QStringLiteral("NOME")},
                         {QStringLiteral("Código SAGRES"), QStringLiteral("CODAUDESP"), true, false, true}});
    // The description stretches, Empresa is 70 pixels wide and the SAGRES code 110.
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->setColumnWidth(0, 70);
    grade_->setColumnWidth(2, 110);
    grade_->vaiPara(0);
    // The cursor starts on row 0 of the SAGRES code column, ready for typing.
    grade_->setCurrentIndex(modelo_->index(0, 2));
    grade_->setFocus();
}

void TFSagreEntidade::cdsEntidadeAfterPost()
{
    // The post comes from the cell's editor, which the view is closing itself.
    if (!postando_)
        salva();
}

void TFSagreEntidade::btnOKClick()
{
    // postando_ is set only around posta(), so a post it causes skips salva() in
    // cdsEntidadeAfterPost(). salva() then runs once, below.
    postando_ = true;
    grade_->posta();
    postando_ = false;
    // OK saves and leaves the window open.
    salva();
}

void TFSagreEntidade::salva()
{
    // Nothing is sent when no row has changed.
    if (!relacao_.entidades().hasPendingChanges())
        return;
    try {
        relacao_.salva();
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
    // Repaints after every save attempt, whether it succeeded or its exception was reported.
    grade_->viewport()->update();
}

void TFSagreEntidade::spHelpClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic200.htm"));
}
