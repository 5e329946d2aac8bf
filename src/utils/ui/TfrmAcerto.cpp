/*
 * A dialog with three identical groups, one per registration kind, each with a code box, a search
 * button, a month combo and an Executar button. criaGrupo builds a group and stores its widgets in
 * grupos_. The buttons' lambdas pass the kind to consulta() and executa(), which look the group up
 * again. The months are loaded each time the dialog is shown, and each run builds a fresh
 * AcertoCadastro with the current fiscal year.
 */
#include "TfrmAcerto.h"

#include "PartesJanela.h"
#include "TfrmCosulta.h"
#include "session/Tdm.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TFrmFundo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using Cadastro = AcertoCadastro::Cadastro;

TfrmAcerto::TfrmAcerto(Tdm& dm, QWidget* parent)
    : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(QStringLiteral("Acerta Informações Gerais para Importação"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaPainelTitulo(QStringLiteral("  Acerta Informações Gerais para Importação"), this));
    layout->addWidget(criaGrupo(Cadastro::Programa, QStringLiteral(" Acerto de Cadastro de Programas (Orçamento) "),
                                QStringLiteral("Informe o Programa:"), QStringLiteral("Edit1"), QStringLiteral("cboAno"),
                                QStringLiteral("btnconsulta"), QStringLiteral("BitBtn1")));
    layout->addWidget(criaGrupo(Cadastro::Acao, QStringLiteral(" Acerto de Cadastro de Ação (Orçamento)"),
                                QStringLiteral("Informe a Ação:"), QStringLiteral("Edit2"), QStringLiteral("cboAno2"),
                                QStringLiteral("SpeedButton1"), QStringLiteral("BitBtn2")));
    layout->addWidget(criaGrupo(Cadastro::Unidade,
                                QStringLiteral(" Acerto de Cadastro de Unidades Orçamentárias (Orçamento)"),
                                QStringLiteral("Informe a Unidade:"), QStringLiteral("Edit3"), QStringLiteral("cboAno3"),
                                QStringLiteral("SpeedButton2"), QStringLiteral("BitBtn4")));

    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btncancelar"));
    // Without auto-default, pressing Enter in a code box or combo does not trigger Voltar and
    // close the dialog.
    voltar->setAutoDefault(false);
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    auto* barra = new QHBoxLayout;
    barra->addWidget(criaBotaoAjuda(QStringLiteral("::/IDH_Topic1800.htm"), this));
    barra->addStretch();
    barra->addWidget(voltar);
    layout->addLayout(barra);
}

QWidget* TfrmAcerto::criaGrupo(Cadastro cadastro, const QString& titulo, const QString& rotulo,
                               const QString& nomeCodigo, const QString& nomeMes, const QString& nomeConsulta,
                               const QString& nomeExecutar)
{
    auto* caixa = new QGroupBox(titulo, this);
    Grupo g{cadastro};
    // The length limit matches the VARCHAR that the code is cast to in the lookup and the update.
    g.codigo = new QLineEdit(caixa);
    g.codigo->setObjectName(nomeCodigo);
    g.codigo->setMaxLength(kTamanhoTextoDigitado);
    g.mes = new QComboBox(caixa);
    g.mes->setObjectName(nomeMes);
    // Editable with no insert: a typed month stays only in the text, and AcertoCadastro rejects
    // one that is not in the list.
    g.mes->setEditable(true);
    g.mes->setInsertPolicy(QComboBox::NoInsert);
    g.consulta = new QToolButton(caixa);
    g.consulta->setObjectName(nomeConsulta);
    g.consulta->setText(QStringLiteral("..."));
    g.executar = new QPushButton(QStringLiteral("Executar"), caixa);
    g.executar->setObjectName(nomeExecutar);
    g.executar->setAutoDefault(false);
    connect(g.consulta, &QToolButton::clicked, this, [this, cadastro] { consulta(cadastro); });
    connect(g.executar, &QPushButton::clicked, this, [this, cadastro] { executa(cadastro); });

    auto* grade = new QGridLayout(caixa);
    grade->addWidget(new QLabel(rotulo, caixa), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), caixa), 0, 2);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(g.codigo, 1);
    codigo->addWidget(g.consulta);
    grade->addLayout(codigo, 1, 0);
    grade->addWidget(g.mes, 1, 2);
    grade->addWidget(g.executar, 1, 3);
    grade->setColumnStretch(0, 1);
    // Column 1 holds nothing; its minimum width is the gap between the code box and the month
    // combo.
    grade->setColumnMinimumWidth(1, 12);
    // The group keeps only pointers; the widgets belong to the group box.
    grupos_.append(g);
    return caixa;
}

void TfrmAcerto::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window;
    // skipping them keeps a restore from clearing the chosen months.
    if (!event->spontaneous())
        FormShow();
}

void TfrmAcerto::FormShow()
{
    // Client data is refreshed before MEXER() is read for the year of the month list.
    dm_.refreshCliente();
    const QStringList meses = AcertoCadastro(dm_.Conexao(), dm_.MEXER()).meses();
    for (const Grupo& g : grupos_) {
        g.mes->clear();
        g.mes->addItems(meses);
        // No month is selected, so pressing Executar without a choice gets the select-a-reference
        // message.
        g.mes->setCurrentIndex(-1);
    }
}

void TfrmAcerto::executa(Cadastro cadastro)
{
    const Grupo& g = grupo(cadastro);
    AcertoCadastro::Resultado resultado;
    // Any exception, from the database or elsewhere, leads to one generic message and no change of
    // focus.
    try {
        resultado = AcertoCadastro(dm_.Conexao(), dm_.MEXER()).executa(cadastro, g.codigo->text(), g.mes->currentText());
    } catch (...) {
        MostraMensagem({QStringLiteral("ATENÇÃO"), QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada"),
                        UserMessage::Icon::Information},
                       this);
        return;
    }
    MostraMensagem(resultado.mensagem, this);
    if (resultado.foco == AcertoCadastro::Foco::Mes)
        g.mes->setFocus();
    else if (resultado.foco == AcertoCadastro::Foco::Codigo)
        g.codigo->setFocus();
}

void TfrmAcerto::consulta(Cadastro cadastro)
{
    const Grupo& g = grupo(cadastro);
    TfrmCosulta dialogo(dm_.Conexao(), AcertoCadastro::consulta(cadastro), this);
    // On cancel the code box keeps its text; either way the focus returns to it.
    if (MostraModal(&dialogo) == QDialog::Accepted)
        g.codigo->setText(dialogo.chaveEscolhida());
    g.codigo->setFocus();
}
