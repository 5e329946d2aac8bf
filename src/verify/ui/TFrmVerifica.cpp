#include "TFrmVerifica.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmVerifica::TFrmVerifica(const QStringList& report, QWidget* parent)
    : QDialog(parent), memo1_(new QPlainTextEdit(this)), btncancelar_(new QPushButton(QStringLiteral("Fecha&r"), this))
{
    setObjectName(QStringLiteral("FrmVerifica"));
    setWindowTitle(QStringLiteral("Verificação dos Dados do Mês"));
    setModal(true);
    resize(860, 520);

    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setReadOnly(true);
    memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The blocks are framed by lines of asterisks that only line up in a fixed font.
    memo1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // An entry of the payment check breaks its own lines with carriage returns.
    QString text = report.join(QLatin1Char('\n'));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memo1_->setPlainText(text);

    btncancelar_->setObjectName(QStringLiteral("btncancelar"));
    btncancelar_->setAutoDefault(false);
    connect(btncancelar_, &QPushButton::clicked, this, &TFrmVerifica::btncancelarClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btncancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo1_);
    layout->addLayout(buttons);
}

void TFrmVerifica::btncancelarClick()
{
    close();
}
