/*
 * Routes SIGINT to one thread of its own. install blocks the signal and starts a detached watcher
 * that waits for it with sigwait. The first signal sets the request flag and cancels the attached
 * run under the mutex. A second signal, or any signal after exitAtOnce, ends the process with
 * status 130.
 */
#include "CliInterrupt.h"

#include "export/ExportRun.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace {

constexpr int kExitInterrupted = 130;   // what a shell reports for a program ended by Ctrl-C

std::atomic_bool requested_{false};
std::atomic_bool exitAtOnce_{false};
std::mutex runMutex;
// Raw pointer to a run on the caller's stack; it must be reset with attach(nullptr) before that
// run is destroyed.
ExportRun* run_ = nullptr;

void watch(sigset_t set)
{
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0)
            continue;
        // exchange returns the old value, so only the first signal reaches the cancel below.
        if (exitAtOnce_ || requested_.exchange(true))
            std::_Exit(kExitInterrupted);
        std::lock_guard lock(runMutex);
        if (run_)
            run_->cancel();
    }
}

} // namespace

void CliInterrupt::install()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(watch, set).detach();
}

void CliInterrupt::exitAtOnce()
{
    exitAtOnce_ = true;
}

bool CliInterrupt::requested()
{
    return requested_;
}

void CliInterrupt::attach(ExportRun* run)
{
    std::lock_guard lock(runMutex);
    run_ = run;
    // A Ctrl-C that came before the run was attached cancels it as soon as it is attached.
    if (run_ && requested_)
        run_->cancel();
}
