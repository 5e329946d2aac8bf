/*
 * Runs the monthly consistency checks for one entity and writes a text report into memo_, setting
 * falhou_ whenever a check finds a problem. verificacao_inicial resets all state and validates the
 * month, the date and the entity. It then reads the journal sums once through somasDiario and runs
 * V001 to V003 against them. Unless apenas_contabil is set, it also runs the payment-source check
 * V004 and the bank reconciliation V006, which leaves its per-account figures in contas_. Each
 * database check opens its own read-only transaction and limits dates with doMes. Any exception
 * stops the remaining checks and is stored in erro_ and written to the memo.
 */
#include "Verificacao.h"

#include "core/db/DbError.h"
#include "core/db/SqlDate.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace {

// The amounts are printed as under the Brazilian regional settings where the checks
// have always run: comma for decimals, point for thousands.
const QLocale& brasil()
{
    // The locale is built once, on first use.
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// Rounded to two decimals, halves away from zero (Arredonda2).
double arredonda(double value)
{
    return Arredonda2(value, 2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A value that rounds to zero is printed without a sign.
double semMenosZero(double value)
{
    // -0.0 compares equal to 0 and is replaced by +0, so a value such as -0.004 prints as "0,00",
    // not "-0,00".
    return value == 0 ? 0 : value;
}

// Pattern "0.00".
QString formato000(double value)
{
    QLocale locale = brasil();
    // Without group separators, 1234.5 prints as "1234,50"; formatoMilhar prints the same value as
    // "1.234,50".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(semMenosZero(arredonda(value)), 'f', 2);
}

// Pattern "#,0.00;-#,0.00".
QString formatoMilhar(double value)
{
    return brasil().toString(semMenosZero(arredonda(value)), 'f', 2);
}

// Currency values carry four decimals.
qint64 moeda(double value)
{
    // Amounts are compared in ten-thousandths, so 10.005 becomes 100050, and a float difference
    // smaller than half of that unit does not count.
    return std::llround(value * 10000.0);
}

double umValor(db::Transaction& tr, const QString& sql, const QVariantList& params)
{
    db::ResultSet rs = tr.query(sql, params);
    // A query that returns no row counts as 0.
    return rs.next() ? rs.value(0).asDouble() : 0.0;
}

// These asterisks close the sections written by V004 and V006.
const QString kAsteriscos112 = QString(112, QLatin1Char('*'));

} // namespace

Verificacao::Verificacao(db::Connection& conexao)
    : conexao_(conexao)
{
}

void Verificacao::add(const QString& line)
{
    memo_.append(line);
}

// The blank lines come only through falha, which V001 to V003 use. V004 and V006 write their own
// sections with add.
void Verificacao::falha(const QString& line)
{
    // Each problem is followed by two empty lines in the report.
    memo_ << line << QString() << QString();
    falhou_ = true;
}

bool Verificacao::verificacao_inicial(int _Mes, const QDate& _DtRef, const QString& _Entidade)
{
    // Every run starts from an empty report, no reconciled accounts, no stored error and no
    // failure.
    memo_.clear();
    contas_.clear();
    erro_.reset();
    erroBanco_ = nullptr;
    falhou_ = false;
    try {
        // The entity is bound as a parameter and must be a whole number.
        if (_Mes < 1 || _Mes > 12 || !_DtRef.isValid())
            throw std::invalid_argument(QStringLiteral("Mês de referência inválido: %1").arg(_Mes).toStdString());
        bool ok = false;
        const qint64 entidade = _Entidade.trimmed().toLongLong(&ok);
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        // toLongLong alone would accept a sign, such as "+12" or "-3". The digits-only pattern
        // refuses those.
        if (!ok || !digitos.match(_Entidade.trimmed()).hasMatch())
            throw std::invalid_argument(
                QStringLiteral("Entidade Contábil inválida: %1").arg(_Entidade.trimmed()).toStdString());
        mes_ = _Mes;
        dtRef_ = _DtRef;

        // The journal sums are read once, before any check runs. The aposDiario hook, if set, is
        // called right after that read.
        const SomasDiario diario = somasDiario(conexao_, mes_, dtRef_.year(), entidade);
        if (aposDiario)
            aposDiario();
        V001(entidade, diario.conta52292);
        V002(entidade, diario.contas6212);
        V003(diario.saldo);
        if (!apenas_contabil) {
            V004(entidade);
            V006(entidade);
        }
    } catch (const db::DbError& e) {
        erro_ = UserMessage{QStringLiteral("Atenção"),
                            QStringLiteral("Erro: ") + e.message() + QStringLiteral("\r\rOperação Cancelada!"),
                            UserMessage::Icon::Warning};
        add(QStringLiteral("Erro: ") + e.message());
        erroBanco_ = std::current_exception();
        falhou_ = true;
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        erro_ = UserMessage{QStringLiteral("Atenção"),
                            QStringLiteral("Erro: ") + message + QStringLiteral("\r\rOperação Cancelada!"),
                            UserMessage::Icon::Warning};
        add(QStringLiteral("Erro: ") + message);
        falhou_ = true;
    }
    // The result is true when a check failed or an error occurred, and false when everything
    // passed.
    return falhou_;
}

// Builds an SQL condition for `coluna`: dates within month `mes` of year `ano`, or dates outside
// that year whose month equals `mes`. For month 3, a date in March of another year also matches.
// The bounds are written as date literals, not parameters.
QString Verificacao::doMes(const QString& coluna, int mes, int ano)
{
    const QDate inicio(ano, mes, 1);
    // QDate rejects a year or month it cannot represent, so an out-of-range value stops the run
    // before any SQL is built.
    if (!inicio.isValid())
        throw std::invalid_argument(QStringLiteral("Data de referência inválida: %1/%2").arg(mes).arg(ano).toStdString());
    const auto literal = db::sqlDateLiteral;
    return QStringLiteral("((") + coluna + QStringLiteral(" >= ") + literal(inicio) + QStringLiteral(" and ") + coluna
        + QStringLiteral(" < ") + literal(inicio.addMonths(1)) + QStringLiteral(") or ((") + coluna
        + QStringLiteral(" < ") + literal(QDate(ano, 1, 1)) + QStringLiteral(" or ") + coluna + QStringLiteral(" >= ")
        + literal(QDate(ano + 1, 1, 1)) + QStringLiteral(") and extract(month from ") + coluna
        + QStringLiteral(") = ") + QString::number(inicio.month()) + QStringLiteral("))");
}

Verificacao::SomasDiario Verificacao::somasDiario(db::Connection& conexao, int mes, int ano, qint64 entidade)
{
    db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
    // In one pass over the journal: debit minus credit for accounts starting 52292, credit minus
    // debit for accounts starting 6212 or 6213, and total debit minus total credit.
    db::ResultSet rs = tr.query(
        QStringLiteral("select cast(sum(case when balco like '52292%' then debit - credi end) as numeric(14,2)) "
                       "as conta52292, "
                       "cast(sum(case when balco like '6212%' or balco like '6213%' then credi - debit end) "
                       "as numeric(14,2)) as contas6212, "
                       "cast(sum(debit) - sum(credi) as numeric(14,2)) as saldo "
                       "from condia_tce where ug = ? and ")
            + doMes(QStringLiteral("datae"), mes, ano),
        {entidade});
    SomasDiario somas;
    if (rs.next()) {
        somas.conta52292 = rs.value(0).asDouble();
        somas.contas6212 = rs.value(1).asDouble();
        somas.saldo = rs.value(2).asDouble();
    }
    // The result set is released before the commit, so no open cursor remains when the transaction
    // ends.
    rs = db::ResultSet();
    tr.commit();
    return somas;
}

void Verificacao::V001(qint64 entidade, double diario)
{
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    // This is the amount committed in the month, counting only fichas with extra = 'N' that belong
    // to the entity.
    const double empenhado = umValor(
        tr,
        QStringLiteral("select cast(coalesce(sum(a.vadem),0) as numeric(14,2)) as valorempenhado from despes a "
                       "inner join desdis b on b.ficha = a.ficha where ")
            + doMes(QStringLiteral("a.datae"), mes_, dtRef_.year()) + QStringLiteral(" and b.extra = 'N' and b.empresa = ? "),
        {entidade});
    tr.commit();
    // For example, 100.00 and 100.00000001 are equal in ten-thousandths and pass.
    if (moeda(empenhado) != moeda(diario)) {
        falha(QStringLiteral("V001: Total Empenhado R$ ") + formato000(empenhado)
            + QStringLiteral(" diverge do total da Conta Contábil 52292xx R$ ") + formato000(diario));
    }
}

void Verificacao::V002(qint64 entidade, double diario)
{
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    // This is the revenue collected in the month, counting only fichas with extra = 'N' that
    // belong to the entity.
    const double receita = umValor(
        tr,
        QStringLiteral("select cast(coalesce(sum(a.varec),0) as numeric(14,2)) as valorreceita from receit a "
                       "inner join recdis b on b.ficha = a.ficha where ")
            + doMes(QStringLiteral("a.dtlan"), mes_, dtRef_.year()) + QStringLiteral(" and b.extra = 'N' and b.empresa = ? "),
        {entidade});
    tr.commit();
    if (moeda(receita) != moeda(diario)) {
        falha(QStringLiteral("V002: Total da Receita Realizada R$ ") + formato000(receita)
            + QStringLiteral(" diverge do total da Conta Contábil 6212xx e 6213xx R$ ") + formato000(diario));
    }
}

void Verificacao::V003(double saldo)
{
    // The journal's balance is rounded to cents, so 0.004 passes and 0.01 fails.
    if (arredonda(saldo) != 0) {
        falha(QStringLiteral("V003: Total da Débito menos o Total de Crédito do Diário Razão deve ser zero"));
    }
}

void Verificacao::V004(qint64 entidade)
{
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    // Lists the month's payments whose TCE source code differs between the commitment's source and
    // the paying account's source.
    db::ResultSet rs = tr.query(
        QStringLiteral(
            "select distinct a.ordpgseq, b.nempg, extract(year from b.datae) as ano_emp, b.ficha, a.empresa, "
            "emp.vingrupo||'.'||emp.vincodigo as vinculoempenho, pag.vingrupo||'.'||pag.vincodigo as vinculopagamento "
            "from rateio_pagamento a inner join despes b on b.pkemp = a.pkemp inner join desdis c on c.ficha = b.ficha "
            "inner join descon_detalhe d on d.conta = a.conta and d.contad = a.contad inner join tabempresa e on "
            "e.empresa = c.empresa inner join vincodigo emp on emp.vingrupo = b.vingrupo and emp.vincodigo = "
            "b.vincodigo inner join vincodigo pag on pag.vingrupo = d.vingrupo and pag.vincodigo = d.vincodigo where "
            "(c.balco like '3211%' or c.extra = 'N')  and emp.vincodigo_tce <> pag.vincodigo_tce and ")
            + doMes(QStringLiteral("a.dtlan"), mes_, dtRef_.year()) + QStringLiteral(" and a.empresa = ? order by 3,2 "),
        {entidade});
    bool cabecalho = false;
    while (rs.next()) {
        // The header is written once, before the first offending payment; with no rows the check
        // writes nothing.
        if (!cabecalho) {
            add(QStringLiteral("V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente da Fonte de Empenho ")
                + QString(39, QLatin1Char('*')));
            cabecalho = true;
        }
        // The '\r' characters split each payment into three report lines.
        add(QStringLiteral("OP: ") + rs.value(QStringLiteral("ordpgseq")).asString()
            + QStringLiteral(" -- Empenho: ") + rs.value(QStringLiteral("nempg")).asString() + QLatin1Char('/')
            + rs.value(QStringLiteral("ano_emp")).asString() + QStringLiteral(" -- Ficha: ")
            + rs.value(QStringLiteral("ficha")).asString() + QStringLiteral(" -- Entidade: ")
            + rs.value(QStringLiteral("empresa")).asString() + QLatin1Char('\r') + QStringLiteral(" -- Fonte Empenho: ")
            + rs.value(QStringLiteral("vinculoempenho")).asString() + QLatin1Char('\r')
            + QStringLiteral(" -- Fonte Pagadora: ") + rs.value(QStringLiteral("vinculopagamento")).asString());
    }
    tr.commit();
    // Only a check that listed rows closes its section and marks the run as failed.
    if (cabecalho) {
        add(kAsteriscos112);
        falhou_ = true;
    }
}

Verificacao::Conciliacao Verificacao::leConciliacao(db::Transaction& tr, const QDate& dtRef, qint64 entidade)
{
    // One call of the procedure, which adds up every account's movements of the year:
    // the pending items' sums per account and group come with each item's row.
    db::ResultSet rs = tr.query(
        QStringLiteral("SELECT A.CONTA, A.GRUPO, CAST(A.SALDO AS NUMERIC(14,2)) AS SALDO, "
                       "CASE WHEN A.GRUPO IN (1, 4) THEN CAST(SUM(A.CREDI - A.DEBIT) OVER (PARTITION BY A.CONTA, "
                       "A.GRUPO) AS NUMERIC(14,2)) WHEN A.GRUPO IN (2, 3) THEN CAST(SUM(A.DEBIT - A.CREDI) OVER "
                       "(PARTITION BY A.CONTA, A.GRUPO) AS NUMERIC(14,2)) END AS PENDENTE "
                       "FROM CONCILIA(?) A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                       "WHERE (B.BALCO NOT LIKE '3111%') AND B.EMPRESA = ? AND A.GRUPO IS NOT NULL "
                       "ORDER BY A.CONTA, A.GRUPO"),
        {dtRef, entidade});
    Conciliacao c;
    while (rs.next()) {
        const QString conta = rs.value(QStringLiteral("CONTA")).asTrimmed();
        const qint64 grupo = rs.value(QStringLiteral("GRUPO")).asInt();
        // Because the rows are ordered by CONTA and GRUPO, keeping only the first row of each
        // account/group pair yields one pending total per pair. For example, three group-1 items
        // of one account give a single entry.
        if (grupo == 0 || grupo == 5) {
            (grupo == 0 ? c.extratos : c.contabeis).append({conta, rs.value(QStringLiteral("SALDO")).asDouble()});
        } else if (c.pendencias.isEmpty() || c.pendencias.last().conta != conta
                   || c.pendencias.last().grupo != grupo) {
            c.pendencias.append({conta, grupo, rs.value(QStringLiteral("PENDENTE")).asDouble()});
        }
    }
    return c;
}

void Verificacao::V006(qint64 entidade)
{
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    const Conciliacao c = leConciliacao(tr, dtRef_, entidade);
    tr.commit();

    contas_.clear();
    for (const Saldo& extrato : c.extratos) {
        // Only accounts with a group 0 row are reconciled. A ledger balance with no statement row
        // is not checked.
        ContaConciliada conta;
        conta.CONTA = extrato.conta;
        conta.VALORBANCO = arredonda(extrato.valor);
        for (const Saldo& contabil : c.contabeis)
            if (contabil.conta == extrato.conta) {
                conta.VALOREXTRATO = arredonda(contabil.valor);
                break;
            }
        for (const Pendencia& p : c.pendencias) {
            if (p.conta != extrato.conta)
                continue;
            // Groups 1 and 3 add to the statement balance, and groups 2 and 4 are deducted from
            // it.
            if (p.grupo == 1 || p.grupo == 3)
                conta.ADICIONA = arredonda(conta.ADICIONA + p.valor);
            else if (p.grupo == 2 || p.grupo == 4)
                conta.DEDUZ = arredonda(conta.DEDUZ + p.valor);
        }
        // For example, with a bank balance of 1000.00, 50.00 to add, 20.00 to deduct and a ledger
        // balance of 1030.00, the difference is 0 and the account is not listed.
        conta.DIF = arredonda((conta.VALORBANCO + conta.ADICIONA) - conta.DEDUZ - conta.VALOREXTRATO);
        contas_.append(conta);
    }

    bool cabecalho = false;
    // std::as_const keeps the range loop from detaching the shared list.
    for (const ContaConciliada& conta : std::as_const(contas_)) {
        if (conta.DIF == 0)
            continue;
        if (!cabecalho) {
            add(QStringLiteral("V006: As Contas Bancárias abaixo estão com diferença na Conciliação Bancária ")
                + QString(49, QLatin1Char('*')));
            cabecalho = true;
        }
        add(QStringLiteral("Conta: ") + conta.CONTA);
        add(QStringLiteral("Vlr. Extrato Bancário: ") + formatoMilhar(conta.VALORBANCO));
        add(QStringLiteral("Vlr. Compensação (Adicionar): ") + formatoMilhar(conta.ADICIONA));
        add(QStringLiteral("Vlr. Compensação (Deduzir): ") + formatoMilhar(conta.DEDUZ));
        add(QStringLiteral("Vlr. Contabilidade: ") + formatoMilhar(conta.VALOREXTRATO));
        add(QStringLiteral("Diferença: ") + formatoMilhar(conta.DIF));
        add(QString());
    }
    // The section closes with asterisks and three blank lines, and the run is marked as failed.
    if (cabecalho) {
        add(kAsteriscos112);
        add(QString());
        add(QString());
        add(QString());
        falhou_ = true;
    }
}
