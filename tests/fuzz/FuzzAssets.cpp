// Feeds outside text to the asset readers the engine parses itself: property lists (sprite
// sheets, particles) and bitmap-font descriptions. The first byte picks the reader. Font pages
// named by the input do not exist, so the font reader ends by failing to load them, after
// parsing every line.

#include <cstdint>
#include <string>

#include "engine/storage/PlistReader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](const char*) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        eng::PlistReader::parseText(text, "fuzzed.plist");
        eng::PlistReader::readText(text, "fuzzed.plist");
        eng::PlistReader::numbers(text);
    } else if (eng::BitmapFont* f = eng::BitmapFont::parse(text, "")) {
        for (uint32_t c : {0u, 32u, 65u, 0xFFFFFFFFu}) {
            f->glyph(c);
            f->kerning(c, 65u);
        }
    }
    eng::AutoreleasePool::instance().drain();
    return 0;
}
