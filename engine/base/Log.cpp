/*
 * Formats a message of any length in two passes, one to measure and one to write, then hands it to
 * the sink or stderr.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {

namespace {
LogSink g_sink = nullptr;
}

void setLogSink(LogSink sink) { g_sink = sink; }

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its va_list, so it gets a copy.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buf(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
    if (n > 0) std::vsnprintf(buf.data(), buf.size(), format, args);
    va_end(args);
    if (g_sink) {
        g_sink(buf.data());
    } else {
        std::fprintf(stderr, "%s\n", buf.data());
        std::fflush(stderr);
    }
}

}  // namespace eng
