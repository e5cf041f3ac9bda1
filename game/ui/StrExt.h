#pragma once

#include <sstream>
#include <string>
#include <vector>

// String formatting and parsing used by every screen.
class StrExt {
public:
    // printf-style formatting. Texts of any length come back whole: the usual 16384-byte buffer
    // grows when a result needs more.
    static std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string intToString(int value);

    // The number at the start of the text as stream extraction reads it; 0 when none can be read.
    template <class T>
    static T stringToNum(const std::string& text) {
        std::istringstream in(text);
        T value{};
        if (!(in >> value)) return T{};
        return value;
    }

    // The pieces between separators, empty pieces included: k separators give k + 1 pieces,
    // an empty text gives one empty piece. An empty separator gives the whole text.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);

    static constexpr std::size_t kFormatBufferSize = 16384;
};
