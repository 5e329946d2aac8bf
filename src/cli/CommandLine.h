#pragma once

#include <QStringList>

// The sagres-export front end: parses the arguments, runs one command and returns
// the process exit status (0 success; 64 usage error; the run command documents its
// own statuses in --help).
namespace CommandLine {

int run(const QStringList& arguments);

} // namespace CommandLine
