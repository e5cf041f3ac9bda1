#pragma once

namespace eng {

// Asks a run to stop on SIGTERM or SIGINT: the handler only notes the signal, and the frame
// loop's owner checks stopSignal() between frames, so a stop never lands in the middle of a
// save. A second signal of the same kind ends the program at once (the default action), in
// case the run does not get back to its loop. A signal the process was started with ignored
// (nohup, a shell's background job) stays ignored.
class StopSignals {
public:
    static void install();
    // The signal that asked for the stop, or 0.
    static int stopSignal();
    // "SIGTERM" / "SIGINT" for the line that says why the run ended.
    static const char* name(int signal);
    // Forgets a noted signal (tests).
    static void clear();
};

}  // namespace eng
