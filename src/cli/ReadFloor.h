#pragma once

#include <QStringList>

// The floor an export's time is measured against: one pass over every table the export
// reads, through the same client library. The tables are those named in the SQL trace
// of an export (sagres-export run --trace-sql), with the tables behind the views and
// procedures it calls; each is read once with SELECT COUNT(*).
//
//   sagres-export [--ini DIR] read-floor --trace FILE [--json]
namespace ReadFloor {

// `iniDir`: the folder of VORA.INI given with --ini (empty: where the program looks).
int run(const QStringList& args, const QString& iniDir);

} // namespace ReadFloor
