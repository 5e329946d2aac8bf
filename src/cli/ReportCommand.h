#pragma once

#include <QStringList>
#include <functional>

// `sagres-export report ANNEX --month MM [--entity N] [--from DD/MM/YYYY --to DD/MM/YYYY]
// --pdf FILE`: one annex of the reports window written as a PDF without a screen. Returns
// the exit status (0 written, 2 the annex's own check stopped it, 3 a database or file
// error, 64 through `usageError`). `iniDir`: the folder of VORA.INI given with --ini (empty:
// where the program looks).
int runReport(const QStringList& args, const std::function<int(const QString&)>& usageError, const QString& iniDir);
