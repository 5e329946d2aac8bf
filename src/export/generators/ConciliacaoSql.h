#pragma once

#include <QString>

// The statements that read the bank reconciliation (the VORA procedure CONCILIA) for
// ConciliacaoBancaria.txt and SaldoMensal.txt. The procedure adds up every account's
// movements of the year each time it is called, so each file calls it once.
// `dataFim` is the month's last day as a quoted literal; `filtroEmpresa` the export's
// entity condition on DESCON (alias B), empty when consolidated.
namespace conciliacao {

// The statement balances (GRUPO 0, with no amount) and the pending items (1 to 4, with
// the sum of their credit and debit) of the accounts registered for export by the date,
// without repeated rows, by entity, account, date and file code (descending). Columns
// EMPRESA, CONTA, GRUPO (the file's code), NOME, DTLAN, CHEQN, VALOR, SALDO, BALCO.
QString sqlConciliacaoBancaria(const QString& dataFim, const QString& filtroEmpresa);

// The statement balances (GRUPO 0) of the accounts with a ledger account, without
// repeated rows: first those that are not cash (CAIXA 0) by entity and account, then the
// cash ones (CAIXA 1). Every row carries TOTALCAIXA, the sum of the cash accounts'
// balances (0 when there are none). Columns EMPRESA, CONTA, VALOR, CAIXA, TOTALCAIXA.
QString sqlSaldoMensal(const QString& dataFim, const QString& filtroEmpresa);

} // namespace conciliacao
