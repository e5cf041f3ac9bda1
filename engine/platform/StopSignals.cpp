/*
 * Turns SIGTERM and SIGINT into a flag that ordinary code polls, with no other work done inside
 * the handler.
 */
#include "engine/platform/StopSignals.h"

#include <csignal>

namespace eng {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onStop(int signal) { g_stop = signal; }

void catchSignal(int signal) {
    struct sigaction old {};
    // The null action only queries, so an ignored signal is found before anything is changed.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction sa {};
    sa.sa_handler = onStop;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a blocking call returns at once and the loop sees the flag.
    sa.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &sa, nullptr);
}

}  // namespace

void StopSignals::install() {
    catchSignal(SIGTERM);
    catchSignal(SIGINT);
}

int StopSignals::stopSignal() { return g_stop; }

const char* StopSignals::name(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        default: return "a signal";
    }
}

// Only the flag is reset: once a signal was caught, install() must run again to catch another of
// that kind.
void StopSignals::clear() { g_stop = 0; }

}  // namespace eng
