#pragma once

namespace eng {

// The engine's one log call: plain printf-style messages, one line each, no levels.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests may capture the log; null restores stderr.
using LogSink = void (*)(const char* line);
void setLogSink(LogSink sink);

}  // namespace eng
