#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Compressed data files: bytes 0-3 hold the inflated length (unsigned 32-bit little-endian),
// then one zlib stream. The length field is outside data, so it is bounded and checked
// against what the stream really holds.
class Uncompress {
public:
    // Largest inflated length accepted; a bigger length field marks a damaged file.
    static constexpr uint32_t kMaxLength = 64u * 1024u * 1024u;

    // Inflates into `out` (exactly the length field's size, zero-filled past the stream's
    // content). False, with `out` empty and a log line, for a file shorter than the length
    // field, a length above kMaxLength, a damaged stream, or a stream longer than the length.
    static bool uncompressData(const uint8_t* source, std::size_t sourceLength, std::vector<uint8_t>& out);

    // Owning form: takes `source` (from malloc), frees it, and returns a malloc'ed block of
    // *outLength bytes that the caller frees; null (everything freed) on failure.
    static unsigned char* uncompressData(unsigned char* source, std::size_t sourceLength, std::size_t* outLength);

    // The other direction, for tools and tests: length field plus one zlib stream.
    static std::vector<uint8_t> compressData(const uint8_t* data, std::size_t length);
};
