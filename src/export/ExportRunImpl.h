#pragma once

#include "ExportRun.h"
#include "journal/NumeracaoParalela.h"

#include "core/db/BackgroundQuery.h"
#include "core/db/Transaction.h"

#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// What a run keeps beside its values: the reading transaction, the journal numbering and
// the statements started beside the files before their own, the layout checks under way,
// and the cancel request. Only the run and the generators that start statements early
// include this.
struct ExportRun::Impl {
    explicit Impl(ExportRun& run) : run(run) {}

    // Starts file `item`'s statement `sql` (or `producer`, which makes the rows that
    // stand for it) on an attachment and a thread of its own, beside the files before
    // it, when the run makes that file with its own generator. Whatever keeps it from
    // starting is left to the file's turn.
    void antecipa(int item, const QString& sql, db::BackgroundQuery::Producer producer = {});
    // Runs `work` with cancel() allowed to interrupt its statements.
    template <typename Work>
    auto interruptible(Work&& work);
    // Drops what a run holds: a transaction not committed, a numbering the journal file
    // did not take (rolled back), statements for files the run did not reach, and the
    // layout checks (waited for).
    void clear();

    ExportRun& run;
    std::atomic_bool Parar{false};
    std::unique_ptr<db::Transaction> leitura;
    // The journal numbering of a run with item 33, under way from the verification's
    // reading of the journal on; committed by the journal file's generator.
    std::unique_ptr<NumeracaoParalela> numeracaoParalela;
    // Statements started beside the files before their own, by item: the reconciliation
    // files' once the numbering has walked the month, the accounting entries' once the
    // numbers are committed, the registry files' beside the accounting entries.
    std::map<int, std::unique_ptr<db::BackgroundQuery>> antecipadas;
    // Each file this run generated with records and a SAGRES layout: its status name,
    // its path and the problems of its layout, checked on a thread of its own as soon
    // as the file is finished (the check of one file overlaps the making of the next).
    struct GeneratedFile {
        QString name;
        QString path;
        std::future<QStringList> problems;
    };
    std::vector<GeneratedFile> generated;
    // Guard Parar for the interruptible work, which is told of a cancel.
    std::mutex cancelMutex;
    std::condition_variable cancelChanged;
};
