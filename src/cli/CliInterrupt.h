#pragma once

class ExportRun;

// Ctrl-C for the command line. SIGINT is blocked in every thread from the first line of
// main and taken by a thread of its own, so that neither the default action nor the
// database library's own handler (which shuts the engine down and turns the run's next
// statement into a false database error) ever sees it. The first Ctrl-C is a request
// to cancel, whenever it comes; a second one ends the program at once.
class CliInterrupt {
public:
    // First thing in main, before any other thread exists.
    static void install();
    // Commands that have nothing to cancel end at the first Ctrl-C.
    static void exitAtOnce();

    static bool requested();
    // The run to cancel at once when Ctrl-C comes (nullptr: none any more).
    static void attach(ExportRun* run);
};
