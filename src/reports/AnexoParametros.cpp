/*
 * Provides the month list and the date rules for the annex parameters. define checks the user's
 * choice and calls defineMes when a month is given, and a complete period then replaces the dates.
 * nomeMes and linhaEntidade format the texts that the header prints.
 */
#include "AnexoParametros.h"

const QString AnexoParametros::kEscolhaMes = QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");

QStringList AnexoParametros::meses()
{
    static const QStringList lista = {
        QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro")};
    return lista;
}

QString AnexoParametros::nomeMes(int mes)
{
    // mid(5) drops the "NN - " prefix, so 3 gives "Março". Any month outside 1 to 12 gives an
    // empty string.
    return mes >= 1 && mes <= 12 ? meses().at(mes - 1).mid(5) : QString();
}

void AnexoParametros::defineMes(int exercicio, int mes)
{
    this->mes = mes;
    const QDate primeiro(exercicio, mes, 1);
    // Month 1 starts on the 2nd, so January runs from the 2nd to the 31st; every other month
    // starts on the 1st.
    DtIni = mes == 1 ? primeiro.addDays(1) : primeiro;
    DtFim = QDate(exercicio, mes, primeiro.daysInMonth());
}

std::optional<UserMessage> AnexoParametros::define(int exercicio, int mesEscolhido, const QDate& inicio,
                                                   const QDate& fim, bool precisaMes)
{
    const bool periodo = inicio.isValid() && fim.isValid();
    const bool temMes = mesEscolhido >= 1 && mesEscolhido <= 12;
    // A message is returned when neither a month nor a complete period is given, or when
    // precisaMes is set and no month is chosen, even if a period is given. For example, month 0
    // with both dates valid and precisaMes false is accepted.
    if ((!periodo && !temMes) || (precisaMes && !temMes))
        return UserMessage{QStringLiteral("Atenção"), kEscolhaMes, UserMessage::Icon::Information};
    if (temMes)
        defineMes(exercicio, mesEscolhido);
    else
        mes = 0;
    // A complete period replaces the month's dates but keeps mes, so the reference line still
    // names the month.
    if (periodo) {
        DtIni = inicio;
        DtFim = fim;
    }
    return std::nullopt;
}

QString AnexoParametros::linhaEntidade() const
{
    // When empresa is unset the line says CONSOLIDADO and nomeEmpresa is ignored.
    return QStringLiteral("ENTIDADE: ") + (empresa ? nomeEmpresa.trimmed().toUpper() : QStringLiteral("CONSOLIDADO"));
}
