#pragma once

#include "core/UserMessage.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

namespace db {
class Connection;
class Transaction;
}

// The consistency checks run before an export: the month's commitments and revenue
// against the accounting journal (V001, V002), the journal's balance (V003), payments
// whose paying source differs from the commitment's (V004) and the bank
// reconciliation of every account (V006). A failed check adds its block to the
// report; the report is what TFrmVerifica shows.
class Verificacao {
public:
    // One account of the reconciliation check (CdsConcTemp).
    struct ContaConciliada {
        QString CONTA;
        double VALORBANCO = 0;
        double ADICIONA = 0;
        double DEDUZ = 0;
        double VALOREXTRATO = 0;
        double DIF = 0;
    };

    // The journal's three totals of the month for one entity (V001, V002, V003).
    struct SomasDiario {
        double conta52292 = 0;     // debit - credit of accounts 52292..., null as 0
        double contas6212 = 0;     // credit - debit of accounts 6212... and 6213..., null as 0
        double saldo = 0;          // debits - credits of every line, null as 0
    };
    // In one pass over CONDIA_TCE: conditional sums give what the three statements of
    // the checks give, each of which would read the whole journal.
    static SomasDiario somasDiario(db::Connection& conexao, int mes, int ano, qint64 entidade);

    // The condition "month of `coluna` is `mes`" that the checks put on
    // dates: the month of every year counts, as in `extract(month from coluna) = mes`,
    // but the dates of fiscal year `ano` are found through the column's index, so only
    // those outside the year are tested one by one.
    static QString doMes(const QString& coluna, int mes, int ano);

    // What V006 reads of the reconciliation at `dtRef` for one entity,
    // without its cash accounts: the bank statement balances (GRUPO 0) and the book
    // balances (5) by account, and per account and group the pending items' sum
    // (credit - debit for groups 1 and 4, debit - credit for 2 and 3; other groups
    // sum to 0), by account and group.
    struct Saldo {
        QString conta;
        double valor = 0;
    };
    struct Pendencia {
        QString conta;
        qint64 grupo = 0;
        double valor = 0;
    };
    struct Conciliacao {
        QList<Saldo> extratos;
        QList<Saldo> contabeis;
        QList<Pendencia> pendencias;
    };
    static Conciliacao leConciliacao(db::Transaction& tr, const QDate& dtRef, qint64 entidade);

    explicit Verificacao(db::Connection& conexao);

    // Only the accounting-journal files are exported: V004 and V006 are skipped.
    bool apenas_contabil = false;
    // Called once the journal has been read (its sums, the first check); the other
    // checks do not read it.
    std::function<void()> aposDiario;

    // `_Mes` 1 to 12; `_DtRef` the last day of the month; `_Entidade` the entity as
    // typed. True when a check failed or an error stopped the checks. Never throws: an
    // error becomes the message erro() and the line "Erro: ..." of the report.
    bool verificacao_inicial(int _Mes, const QDate& _DtRef, const QString& _Entidade);

    // The report, one entry per line of Memo1 (an entry of V004 holds carriage returns).
    const QStringList& Memo1() const { return memo_; }
    // The message box of the error path ("Erro: ..." + "Operação Cancelada!").
    const std::optional<UserMessage>& erro() const { return erro_; }
    // The database error that stopped the checks, if any: the run reports it as the
    // database error it is, not as a problem the checks found.
    std::exception_ptr erroBanco() const { return erroBanco_; }
    // The accounts examined by the last V006, in statement order.
    const QList<ContaConciliada>& CdsConcTemp() const { return contas_; }

private:
    void V001(qint64 entidade, double diario);
    void V002(qint64 entidade, double diario);
    void V003(double saldo);
    void V004(qint64 entidade);
    void V006(qint64 entidade);
    void add(const QString& line);
    void falha(const QString& line);

    db::Connection& conexao_;
    int mes_ = 0;
    QDate dtRef_;
    QStringList memo_;
    QList<ContaConciliada> contas_;
    std::optional<UserMessage> erro_;
    std::exception_ptr erroBanco_;
    bool falhou_ = false;
};
