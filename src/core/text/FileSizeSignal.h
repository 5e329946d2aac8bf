#pragma once

// A write past the file-size limit of the process (ulimit -f) is a failed write that
// the writers report ("não há espaço livre no disco") and the run ends with its
// message; by default Unix would end the whole program with SIGXFSZ instead, leaving
// neither a message nor the run's report.
//
// Unix only: Windows has no such signal (a write past a quota fails with
// ERROR_DISK_FULL), so there this file becomes an empty function.
namespace FileSizeSignal {

// First thing in main: the setting holds for every thread.
void ignore();

} // namespace FileSizeSignal
