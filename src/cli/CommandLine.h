#pragma once

#include <QStringList>

// The sagres-export front end: parses the arguments, runs one command and returns
// the process exit status (0 success, 1 failure, 2 usage error).
namespace CommandLine {

int run(const QStringList& arguments);

} // namespace CommandLine
