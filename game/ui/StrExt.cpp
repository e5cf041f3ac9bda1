/*
 * Formats text through a stack buffer with a heap fallback, and cuts strings at a separator.
 */
#include "game/ui/StrExt.h"

#include <cstdarg>
#include <cstdio>

std::string StrExt::stringWithFormat(const char* format, ...) {
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string out;
    if (n < 0) {
        out.clear();
    } else if (static_cast<std::size_t>(n) < sizeof buffer) {
        out.assign(buffer, static_cast<std::size_t>(n));
    } else {
        // n leaves out the terminating null: a result of 16384 characters needs 16385 bytes and is
        // trimmed back afterwards.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

std::string StrExt::intToString(int value) { return std::to_string(value); }

std::vector<std::string> StrExt::split(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    // The added separator closes the last piece: "a,b" becomes "a,b," and yields "a" and "b".
    std::string s = text + separator;
    std::size_t start = 0;
    for (std::size_t at = s.find(separator); at != std::string::npos; at = s.find(separator, start)) {
        pieces.push_back(s.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}
