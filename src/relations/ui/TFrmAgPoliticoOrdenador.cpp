/*
 * Registration form for expense authorisers built on JanelaCadastro. The base receives
 * ordenadores_ as the record set and the five listed columns; this class supplies mostraLinha
 * (record to editors) and posta (editors to record). The entity is either typed and checked when
 * the code field loses focus, or chosen in TFrmPesqUnidadeOrc. Both paths go through
 * mostraEntidade, which posts the editors before defineEntidade so typed values survive. Two extra
 * actions register one authoriser for every entity and delete the whole list, each reloading the
 * list afterwards.
 */
#include "TFrmAgPoliticoOrdenador.h"

#include "TFrmPesqUnidadeOrc.h"
#include "session/Tdm.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TfrmAppException.h"
#include "widgets/TFrmFundo.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>

namespace {

// Information box titled "Atenção", shared by the messages below.
void informa(const QString& texto, QWidget* parent)
{
    MostraMensagem({QStringLiteral("Atenção"), texto, UserMessage::Icon::Information}, parent);
}

} // namespace

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(Tdm& dm, QWidget* parent)
    : JanelaCadastro(ordenadores_, QStringLiteral("Cadastro de Ordenador de Despesa"),
                     {{QStringLiteral(" CPF"), QStringLiteral("CODIGO")},
                      {QStringLiteral(" NOME"), QStringLiteral("NOME")},
                      {QStringLiteral(" ENTIDADE"), QStringLiteral("UNIDADE")},
                      {QStringLiteral(" DESCRIÇÃO DA ENTIDADE"), QStringLiteral("DESCRICAO")},
                      {QStringLiteral(" DATA"), QStringLiteral("DTPRESTACAO")}},
                     parent),
      dm_(dm),
      ordenadores_(dm.Conexao()),
      edCpf_(new QLineEdit(this)),
      edEntidade_(new QLineEdit(this)),
      btnPasta1_(new QToolButton(this)),
      lblEntidade_(new QLabel(this)),
      edNome_(new QLineEdit(this)),
      edData_(editorData(QStringLiteral("edData"))),
      btnPasta2_(new QPushButton(QStringLiteral("Cadastrar Ordenador para todas as Entidades Contábeis"), this)),
      btnExcluirTodos_(new QPushButton(QStringLiteral("&Excluir Todos"), this))
{
    setObjectName(QStringLiteral("FrmAgPoliticoOrdenador"));
    // The description column takes the spare width of the list.
    setColunaLarga(3);
    edCpf_->setObjectName(QStringLiteral("DBEdit1"));
    edCpf_->setMaxLength(11);
    edEntidade_->setObjectName(QStringLiteral("DBEdit2"));
    edEntidade_->setMaxLength(5);
    // The entity code accepts up to five digits only.
    edEntidade_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edEntidade_));
    btnPasta1_->setObjectName(QStringLiteral("btnPasta1"));
    btnPasta1_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnPasta1_->setToolTip(QStringLiteral("Pesquisar Entidade"));
    lblEntidade_->setObjectName(QStringLiteral("lblEntidade"));
    lblEntidade_->setFrameShape(QFrame::StyledPanel);
    edNome_->setObjectName(QStringLiteral("edNome"));
    edNome_->setMaxLength(50);
    btnPasta2_->setObjectName(QStringLiteral("btnPasta2"));
    btnExcluirTodos_->setObjectName(QStringLiteral("btnExcluirTodos"));
    for (QPushButton* b : {btnPasta2_, btnExcluirTodos_})
        b->setAutoDefault(false);

    adicionaEditor(edCpf_, QStringLiteral("CPF do Ordenador:"), 0, 0);
    adicionaEditor(edEntidade_, QStringLiteral("Selecione a Entidade:"), 0, 1);
    // The search button sits beside the entity code, and the description label spans columns 3-4.
    editores()->addWidget(btnPasta1_, 1, 2);
    editores()->addWidget(lblEntidade_, 1, 3, 1, 2);
    adicionaEditor(edNome_, QStringLiteral("Nome do Ordenador:"), 2, 0, 4);
    adicionaEditor(edData_, QStringLiteral("Data de Envio:"), 2, 4);
    editores()->addWidget(btnPasta2_, 4, 0, 1, 5);
    editores()->setColumnStretch(3, 1);
    botoesLista()->addWidget(btnExcluirTodos_);

    connect(btnPasta1_, &QToolButton::clicked, this, &TFrmAgPoliticoOrdenador::btnPasta1Click);
    connect(btnPasta2_, &QPushButton::clicked, this, &TFrmAgPoliticoOrdenador::btnPasta2Click);
    connect(btnExcluirTodos_, &QPushButton::clicked, this, &TFrmAgPoliticoOrdenador::btnExcluirTodosClick);
}

// DESCRICAO appears only in the label. posta never writes it back, because defineEntidade sets it.
void TFrmAgPoliticoOrdenador::mostraLinha()
{
    edCpf_->setText(texto(QStringLiteral("CODIGO")));
    edEntidade_->setText(texto(QStringLiteral("UNIDADE")));
    lblEntidade_->setText(texto(QStringLiteral("DESCRICAO")));
    edNome_->setText(texto(QStringLiteral("NOME")));
    mostraData(edData_, valor(QStringLiteral("DTPRESTACAO")));
}

void TFrmAgPoliticoOrdenador::posta()
{
    defineCampo(QStringLiteral("CODIGO"), CadastroRegistro::textoOuNulo(edCpf_->text()));
    defineCampo(QStringLiteral("UNIDADE"), CadastroRegistro::textoOuNulo(edEntidade_->text()));
    defineCampo(QStringLiteral("NOME"), CadastroRegistro::textoOuNulo(edNome_->text()));
    // The date field is written from dataDe(edData_), the same conversion btnPasta2Click uses.
    defineCampo(QStringLiteral("DTPRESTACAO"), dataDe(edData_));
}

bool TFrmAgPoliticoOrdenador::eventFilter(QObject* objeto, QEvent* evento)
{
    // The entity is looked up only when the code field loses focus in edit state. The event still
    // goes on to the base filter either way.
    if (objeto == edEntidade_ && evento->type() == QEvent::FocusOut && emEdicao())
        DBEdit2Exit();
    return JanelaCadastro::eventFilter(objeto, evento);
}

void TFrmAgPoliticoOrdenador::mostraEntidade(const std::optional<CadastroOrdenador::Entidade>& entidade)
{
    // Posting first copies the CPF, name and date into the record before defineEntidade changes
    // it. Only the entity code and description are then refreshed from the record.
    posta();
    ordenadores_.defineEntidade(entidade);
    edEntidade_->setText(texto(QStringLiteral("UNIDADE")));
    lblEntidade_->setText(texto(QStringLiteral("DESCRICAO")));
}

void TFrmAgPoliticoOrdenador::DBEdit2Exit()
{
    const QString codigo = edEntidade_->text().trimmed();
    // A blank code or no current record leaves the row untouched.
    if (codigo.isEmpty() || !cadastro_.temLinha())
        return;
    try {
        const auto entidade = ordenadores_.procuraEntidade(codigo);
        // A code that is not found still reaches defineEntidade as nullopt before the message
        // appears.
        mostraEntidade(entidade);
        if (!entidade)
            informa(QStringLiteral("Unidade Orçamentária não Encontrada!"), this);
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
}

void TFrmAgPoliticoOrdenador::btnPasta1Click()
{
    TFrmPesqUnidadeOrc pesquisa(dm_.Conexao(), this);
    const bool escolheu = MostraModal(&pesquisa) == QDialog::Accepted;
    // A cancelled search also passes nullopt to defineEntidade. Focus then returns to the CPF.
    mostraEntidade(escolheu ? std::optional(CadastroOrdenador::Entidade{pesquisa.CODLO(), pesquisa.NOME()})
                            : std::nullopt);
    edCpf_->setFocus();
}

void TFrmAgPoliticoOrdenador::btnPasta2Click()
{
    // faltaParaTodas returns a message when the CPF or name does not allow the bulk registration.
    // It runs before the confirmation question.
    if (const auto falta = CadastroOrdenador::faltaParaTodas(edCpf_->text(), edNome_->text())) {
        informa(*falta, this);
        return;
    }
    // The values are read before the question, so they are the ones shown when it was asked.
    const QString cpf = edCpf_->text();
    const QString nome = edNome_->text();
    const QDate data = dataDe(edData_).toDate();
    if (!pergunta(QStringLiteral(
            "Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?")))
        return;
    const CadastroOrdenador::ResultadoTodas resultado = ordenadores_.cadastraParaTodas(cpf, nome, data);
    // On error the run stopped at resultado.entidade. The message lists the entities already done,
    // for example "1, 2", or "nenhuma" when none were.
    if (resultado.erro) {
        const QString feitas = resultado.cadastradas.isEmpty() ? QStringLiteral("nenhuma")
                                                               : resultado.cadastradas.join(QStringLiteral(", "));
        MostraMensagem({QStringLiteral("Atenção"),
                        QStringLiteral("O cadastro do ordenador parou na entidade %1: %2\rEntidades já cadastradas: %3.")
                            .arg(resultado.entidade, motivo(resultado.erro), feitas),
                        UserMessage::Icon::Warning},
                       this);
    } else {
        informa(QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!"), this);
    }
    // On both outcomes the current record is reopened, shown and left in browse state. A failure
    // to reload the list is reported on its own.
    ordenadores_.abreLinha();
    mostraLinha();
    modoConsulta();
    try {
        reabreLista();
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
}

void TFrmAgPoliticoOrdenador::btnExcluirTodosClick()
{
    if (!pergunta(QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?")))
        return;
    try {
        // When either step throws, the success message is skipped.
        ordenadores_.excluiTodos();
        reabreLista();
    } catch (...) {
        reportaExcecao(std::current_exception());
        return;
    }
    informa(QStringLiteral("Operação Realizada com Sucesso!"), this);
}
