/*
 * Builds the form for the payroll grouping codes held by CadastroTipoFolha, on top of
 * JanelaCadastro with a CODIGO, DESCRICAO and DATACAD list and three editors. mostraLinha copies
 * the current record into the editors. posta writes the editors back through defineCampo.
 * podeSalvar refuses a save while code or description is blank, shows the message and focuses that
 * field.
 */
#include "TFrmTipoFolha.h"

#include "session/Tdm.h"
#include "widgets/MostraMensagem.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>

TFrmTipoFolha::TFrmTipoFolha(Tdm& dm, QWidget* parent)
    : JanelaCadastro(tipos_, QStringLiteral("Cadastro do Código do Agrupamento da Folha"),
                     {{QStringLiteral(" CÓDIGO"), QStringLiteral("CODIGO")},
                      {QStringLiteral(" DESCRIÇÃO"), QStringLiteral("DESCRICAO")},
                      {QStringLiteral(" DATA"), QStringLiteral("DATACAD")}},
                     parent),
      tipos_(dm.Conexao()),
      edCodigo_(new QLineEdit(this)),
      edDescricao_(new QLineEdit(this)),
      edData_(editorData(QStringLiteral("edData")))
{
    setObjectName(QStringLiteral("FrmTipoFolha"));
    edCodigo_->setObjectName(QStringLiteral("edCodigo"));
    // The limits are 10 characters for the code and 50 for the description.
    edCodigo_->setMaxLength(10);
    edDescricao_->setObjectName(QStringLiteral("edDescricao"));
    edDescricao_->setMaxLength(50);
    adicionaEditor(edCodigo_, QStringLiteral("Código do Agrupamento:"), 0, 0);
    adicionaEditor(edDescricao_, QStringLiteral("Descrição do Agrupamento da Folha:"), 0, 1);
    adicionaEditor(edData_, QStringLiteral("Data de Cadastro:"), 0, 2);
    // Column 1 of the editor grid takes the spare width.
    editores()->setColumnStretch(1, 1);
}

void TFrmTipoFolha::mostraLinha()
{
    edCodigo_->setText(texto(QStringLiteral("CODIGO")));
    edDescricao_->setText(texto(QStringLiteral("DESCRICAO")));
    // The date is passed as a value rather than as text, so mostraData receives the stored field
    // itself.
    mostraData(edData_, valor(QStringLiteral("DATACAD")));
}

void TFrmTipoFolha::posta()
{
    defineCampo(QStringLiteral("CODIGO"), CadastroRegistro::textoOuNulo(edCodigo_->text()));
    defineCampo(QStringLiteral("DESCRICAO"), CadastroRegistro::textoOuNulo(edDescricao_->text()));
    // dataDe turns the date editor back into the value stored in DATACAD.
    defineCampo(QStringLiteral("DATACAD"), dataDe(edData_));
}

bool TFrmTipoFolha::podeSalvar()
{
    // An empty result means both fields are filled. Otherwise it names the blank field and carries
    // its message.
    const auto branco = CadastroTipoFolha::campoEmBranco(edCodigo_->text(), edDescricao_->text());
    if (!branco)
        return true;
    MostraMensagem({QStringLiteral("Atenção"), branco->mensagem, UserMessage::Icon::Information}, this);
    (branco->campo == u"CODIGO" ? edCodigo_ : edDescricao_)->setFocus();
    return false;
}
