/*
 * Converts between plain bytes and zlib data with a length in front. The vector form of
 * uncompressData does the checking and inflating; the malloc form calls it and adds only the
 * change of ownership. The length field is treated as a claim: it sizes the buffer once, and the
 * stream must then end without outgrowing it.
 */
#include "game/data/Uncompress.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

bool Uncompress::uncompressData(const uint8_t* source, std::size_t sourceLength, std::vector<uint8_t>& out) {
    out.clear();
    if (!source || sourceLength < 4) {
        eng::log("error : compressed data too short (%zu bytes)", sourceLength);
        return false;
    }
    uint32_t n = static_cast<uint32_t>(source[0]) | (static_cast<uint32_t>(source[1]) << 8) |
                 (static_cast<uint32_t>(source[2]) << 16) | (static_cast<uint32_t>(source[3]) << 24);
    // Checked before the buffer is allocated, so a damaged field cannot ask for gigabytes. The
    // bytes 10 27 00 00 (hex) give 0x2710, or 10000.
    if (n > kMaxLength) {
        eng::log("error : compressed data claims %u bytes", n);
        return false;
    }
    out.assign(n, 0);

    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK) {
        out.clear();
        eng::log("error : inflate init failed");
        return false;
    }
    const uint8_t* in = source + 4;
    std::size_t inLeft = sourceLength - 4;
    uint8_t probe = 0;  // one spare byte: output beyond n means the length field is too small
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (zs.avail_in == 0 && inLeft > 0) {
            uInt chunk = inLeft > 0x40000000u ? 0x40000000u : static_cast<uInt>(inLeft);
            zs.next_in = const_cast<Bytef*>(in);
            zs.avail_in = chunk;
            in += chunk;
            inLeft -= chunk;
        }
        // After n bytes the stream must still reach its end and checksum, so inflate goes on with
        // the spare byte as its output. With n = 0 that happens from the first pass.
        if (zs.total_out < n) {
            zs.next_out = out.data() + zs.total_out;
            zs.avail_out = static_cast<uInt>(n - zs.total_out);
        } else {
            zs.next_out = &probe;
            zs.avail_out = 1;
        }
        uLong before = zs.total_out;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (zs.total_out > n) {
            inflateEnd(&zs);
            out.clear();
            eng::log("error : compressed data longer than its length field (%u)", n);
            return false;
        }
        // No input left and nothing gained means the stream was cut off; rc stays Z_BUF_ERROR and
        // the check after the loop reports it.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && inLeft == 0 && zs.total_out == before) break;
        if (rc == Z_BUF_ERROR && zs.total_out != before) rc = Z_OK;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        out.clear();
        eng::log("error : compressed data damaged (zlib %d)", rc);
        return false;
    }
    return true;
}

unsigned char* Uncompress::uncompressData(unsigned char* source, std::size_t sourceLength, std::size_t* outLength) {
    if (outLength) *outLength = 0;
    std::vector<uint8_t> out;
    bool ok = uncompressData(source, sourceLength, out);
    std::free(source);
    if (!ok) return nullptr;
    // malloc(0) may return null, which the caller would take for failure, so an empty result still
    // gets one byte.
    auto* block = static_cast<unsigned char*>(std::malloc(out.empty() ? 1 : out.size()));
    if (!block) {
        eng::log("error : no memory for %zu inflated bytes", out.size());
        return nullptr;
    }
    if (!out.empty()) std::memcpy(block, out.data(), out.size());
    if (outLength) *outLength = out.size();
    return block;
}

std::vector<uint8_t> Uncompress::compressData(const uint8_t* data, std::size_t length) {
    uLongf bound = compressBound(static_cast<uLong>(length));
    std::vector<uint8_t> out(4 + bound);
    uint32_t n = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(n >> (8 * i));
    // bound goes in as the room available and comes back as the size used, which the resize below
    // needs.
    if (compress2(out.data() + 4, &bound, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        eng::log("error : compress failed");
        return {};
    }
    out.resize(4 + bound);
    return out;
}
