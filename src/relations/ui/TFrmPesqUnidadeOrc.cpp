/*
 * Search dialog for accounting entities. A radio button chooses how the typed text is matched, and
 * btnPesquisarClick validates it and replaces lista_ with the result of
 * PesquisaEntidades::pesquisa. modelo_ is bound to lista_ once in the constructor, so each new
 * result only needs recarrega. The navigation buttons, header sorting and grid movement change the
 * current row, and every such change refreshes the status bar through navega or linhaMudou. After
 * Accepted, the caller reads CODLO and NOME from that current row.
 */
#include "TFrmPesqUnidadeOrc.h"

#include "widgets/CoresGrade.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"
#include "widgets/MostraMensagem.h"
#include "widgets/OrdenaColuna.h"
#include "widgets/TfrmAppException.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(db::Connection& conexao, QWidget* parent)
    : QDialog(parent),
      conexao_(conexao),
      modelo_(new DataSetModel(this)),
      grade_(new GradeDados(this)),
      rbCodigo_(new QRadioButton(QStringLiteral("&1- Código"), this)),
      rbComeca_(new QRadioButton(QStringLiteral("&2- Começa com"), this)),
      rbContem_(new QRadioButton(QStringLiteral("&3- Contém"), this)),
      edPesquisa_(new QLineEdit(this)),
      btnOK_(new QPushButton(QStringLiteral("&OK"), this)),
      status_(new QStatusBar(this))
{
    setObjectName(QStringLiteral("FrmPesqUnidadeOrc"));
    setWindowTitle(QStringLiteral("Pesquisa Entidade Contábil"));
    resize(620, 480);

    auto* opcoes = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    auto* opcoesLayout = new QHBoxLayout(opcoes);
    auto* grupo = new QButtonGroup(this);
    for (QRadioButton* rb : {rbCodigo_, rbComeca_, rbContem_}) {
        opcoesLayout->addWidget(rb);
        grupo->addButton(rb);
    }
    // "Começa com" is the option selected when the dialog opens.
    rbComeca_->setChecked(true);
    connect(grupo, &QButtonGroup::buttonClicked, this, [this] {
        // Choosing an option clears any input mask on the search text and returns focus to it.
        edPesquisa_->setInputMask(QString());
        edPesquisa_->setFocus();
    });

    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    connect(edPesquisa_, &QLineEdit::returnPressed, this, &TFrmPesqUnidadeOrc::btnPesquisarClick);
    auto* btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmPesqUnidadeOrc::btnPesquisarClick);

    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AplicaCoresGrade(grade_);
    // The model keeps the address of lista_. Later assignments to lista_ must be followed by
    // recarrega for the grid to see them.
    modelo_->setDataSet(&lista_, {{QStringLiteral("ENTIDADE"), QStringLiteral("CODLO")},
                                  {QStringLiteral("DESCRIÇÃO DA ENTIDADE"), QStringLiteral("NOME")}});
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->setColumnWidth(0, 90);
    connect(grade_, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(grade_, &GradeDados::teclaEnter, this, &QDialog::accept);
    connect(grade_, &GradeDados::linhaMudou, this, &TFrmPesqUnidadeOrc::atualizaStatus);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Sorts lista_ by the clicked column's field. Only when OrdenaColuna returns true is the
        // grid reloaded and moved to the first row.
        if (OrdenaColuna(lista_, modelo_->colunas().at(section).campo)) {
            modelo_->recarrega();
            navega(0);
        }
    });

    auto* navegacao = new QHBoxLayout;
    const auto botaoNavegacao = [&](const QString& texto, const QString& nome, std::function<int()> destino) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        b->setFixedWidth(36);
        // Before any search lista_ has no fields, so these buttons do nothing. The target row is
        // computed at click time.
        connect(b, &QPushButton::clicked, this, [this, destino] {
            if (lista_.fieldCount() > 0)
                navega(destino());
        });
        navegacao->addWidget(b);
    };
    botaoNavegacao(QStringLiteral("|<"), QStringLiteral("btnPrimeiro"), [] { return 0; });
    // On row 0 "<" stays at 0. With 5 rows and the current row at 4, ">" gives min(4, 5) = 4.
    botaoNavegacao(QStringLiteral("<"), QStringLiteral("btnAnterior"), [this] { return std::max(0, grade_->linhaAtual() - 1); });
    botaoNavegacao(QStringLiteral(">"), QStringLiteral("btnProximo"),
                   [this] { return std::min(lista_.rowCount() - 1, grade_->linhaAtual() + 1); });
    botaoNavegacao(QStringLiteral(">|"), QStringLiteral("btnUltimo"), [this] { return lista_.rowCount() - 1; });
    navegacao->addStretch();

    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnOK_->setAutoDefault(false);
    auto* btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    navegacao->addWidget(btnOK_);
    navegacao->addWidget(btnVoltar);

    auto* busca = new QHBoxLayout;
    busca->addWidget(edPesquisa_, 1);
    busca->addWidget(btnPesquisar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(opcoes);
    layout->addLayout(busca);
    layout->addWidget(grade_, 1);
    layout->addLayout(navegacao);
    layout->addWidget(status_);
    // The status bar is only a record counter, so it shows no resize grip.
    status_->setSizeGripEnabled(false);
}

void TFrmPesqUnidadeOrc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show, after the base handling, so typing goes straight into the search field.
    edPesquisa_->setFocus();
}

PesquisaEntidades::Opcao TFrmPesqUnidadeOrc::opcao() const
{
    // "Código" is checked first, then "Contém". Anything else means "Começa com".
    if (rbCodigo_->isChecked())
        return PesquisaEntidades::Opcao::Codigo;
    return rbContem_->isChecked() ? PesquisaEntidades::Opcao::Contem : PesquisaEntidades::Opcao::ComecaCom;
}

void TFrmPesqUnidadeOrc::btnPesquisarClick()
{
    // Text that condicao rejects for the chosen option stops here with a message, and the grid
    // keeps the previous result.
    if (!PesquisaEntidades::condicao(opcao(), edPesquisa_->text())) {
        MostraMensagem({QStringLiteral("Atenção"), PesquisaEntidades::mensagemCodigoInvalido(),
                        UserMessage::Icon::Information},
                       this);
        edPesquisa_->setFocus();
        return;
    }
    try {
        // When the search throws, lista_ and the grid keep their previous contents.
        lista_ = PesquisaEntidades::pesquisa(conexao_, opcao(), edPesquisa_->text());
    } catch (...) {
        reportaExcecao(std::current_exception());
        return;
    }
    modelo_->recarrega();
    navega(0);
    grade_->setFocus();
}

void TFrmPesqUnidadeOrc::navega(int row)
{
    grade_->vaiPara(row);
    atualizaStatus();
}

void TFrmPesqUnidadeOrc::atualizaStatus()
{
    status_->showMessage(statusRegistro());
}

QString TFrmPesqUnidadeOrc::statusRegistro() const
{
    // With row 2 current out of 10, this reads " Registro 3 de 10". With no current row it reads "
    // Registro 0 de 10".
    return QStringLiteral(" Registro %1 de %2").arg(grade_->linhaAtual() + 1).arg(lista_.rowCount());
}

QString TFrmPesqUnidadeOrc::valor(const QString& campo) const
{
    const int row = grade_->linhaAtual();
    // Returns an empty string when there is no current row or the field is absent, as before any
    // search, so the caller gets empty texts.
    if (row < 0 || row >= lista_.rowCount() || lista_.fieldIndex(campo) < 0)
        return {};
    return lista_.value(row, campo).toString().trimmed();
}

QString TFrmPesqUnidadeOrc::CODLO() const
{
    return valor(QStringLiteral("CODLO"));
}

QString TFrmPesqUnidadeOrc::NOME() const
{
    return valor(QStringLiteral("NOME"));
}
