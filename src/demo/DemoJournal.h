#pragma once

#include "DemoTable.h"

#include <QDate>
#include <QString>

#include <initializer_list>

namespace db {
class Transaction;
}

// The demo's accounting journal prepared for the audit court (CONDIA_TCE) and the chart
// it posts to (CONPLA_TCE). Every entry is balanced: each movement debits one account and
// credits another with the same amount.
class DemoJournal {
public:
    // What an entry is: its kind (IE), date, event, key and history. Lines of one entry
    // share all of them, so the export numbers them as one SAGRES entry.
    struct Entry {
        int ug = 0;
        int ie = 0;
        QDate date;
        QString evento;
        bool estorno = false;
        QString chave;
        QString discri;
    };

    // The document the entry belongs to: the columns the current accounts of its
    // accounts are composed from. Empty texts are stored as NULL.
    struct Document {
        QChar ndocTipo;
        QString codlo, vingrupo, vincodigo;
        QString ndoc, anoDoc;
        int numliq = 0;   // 0: none
        QString codre, conta;
        QString funcao, subfuncao, programa, projativ, catec;
        QString fornIdent, exercCompet;
    };

    // Debits `debit` and credits `credit` with `amount` (in cents); a negative amount
    // swaps the two sides, a zero amount posts nothing.
    struct Movement {
        const char* debit;
        const char* credit;
        qint64 amount;
    };

    explicit DemoJournal(db::Transaction& transaction);

    // The chart of accounts, with the current-account type of each account.
    void writeChart(DemoTable& chart);
    void post(const Entry& entry, const Document& document, std::initializer_list<Movement> movements);

    qint64 lines() const { return table_.rows(); }
    // Sum of debits minus credits of every line posted so far (always zero).
    qint64 balance() const { return balance_; }

private:
    void line(const Entry& entry, const Document& document, const char* account, qint64 debit, qint64 credit);

    DemoTable table_;
    int sequencia_ = 0;
    qint64 balance_ = 0;
};
