// Stand-in for libFuzzer where clang is not installed: replays the corpus, then feeds
// deterministic mutations of it (bit flips, byte values, inserts, deletes, splices,
// truncations) for the given number of seconds. The same build always runs the same inputs.
//   fuzz_data_mutation SECONDS CORPUS_DIR...

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint64_t g_state = 0x243F6A8885A308D3ull;
// The SplitMix64 generator. Its state starts from a constant, so each run draws the same sequence.
uint64_t next() {
    uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Gives 0 to n - 1, and 0 for n = 0, where the remainder would divide by zero.
std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

// Makes one random edit in place. The corpus must not be empty, because the splice picks an entry
// from it; main sees to that.
void mutate(std::vector<uint8_t>& b, const std::vector<std::vector<uint8_t>>& corpus) {
    static const uint8_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xFF, '{', '}', '[', ']', '"', ':', ',', '-', '9', '/', '*'};
    switch (below(7)) {
        case 0:
            if (!b.empty()) b[below(b.size())] ^= static_cast<uint8_t>(1u << below(8));
            break;
        case 1:
            if (!b.empty()) b[below(b.size())] = kInteresting[below(sizeof kInteresting)];
            break;
        case 2:
            // The + 1 allows a position at the very end, which also makes this work on an empty
            // input.
            b.insert(b.begin() + static_cast<long>(below(b.size() + 1)), kInteresting[below(sizeof kInteresting)]);
            break;
        case 3:
            if (b.size() > 1) {
                // The length is limited to what is left: with 10 bytes and a start at 8, it is 1
                // or 2.
                std::size_t at = below(b.size()), n = 1 + below(std::min<std::size_t>(16, b.size() - at));
                b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
            }
            break;
        case 4: {
            const auto& other = corpus[below(corpus.size())];
            if (!other.empty()) {
                std::size_t from = below(other.size()), n = 1 + below(other.size() - from);
                b.insert(b.begin() + static_cast<long>(below(b.size() + 1)), other.begin() + static_cast<long>(from),
                         other.begin() + static_cast<long>(from + n));
            }
            break;
        }
        case 5:
            b.resize(below(b.size() + 1));
            break;
        default:
            // Changes one of the bytes 1 to 4. Byte 0, which picks the reader, stays as it is.
            if (b.size() > 4) b[1 + below(4)] = static_cast<uint8_t>(next());  // length fields
            break;
    }
    // Splices can add whole corpus entries, so the size is capped to keep single runs short.
    if (b.size() > 8192) b.resize(8192);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS CORPUS_DIR...\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    std::vector<std::vector<uint8_t>> corpus;
    for (int i = 2; i < argc; ++i) {
        // With the error code, a folder that cannot be opened yields no entries instead of
        // throwing.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(argv[i], ec)) {
            std::ifstream in(e.path(), std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // Mutation needs at least one entry to start from, here a single zero byte.
    if (corpus.empty()) corpus.push_back({0});
    for (const auto& c : corpus) LLVMFuzzerTestOneInput(c.data(), c.size());

    const auto start = std::chrono::steady_clock::now();
    unsigned long runs = 0;
    // The clock is read between inputs, so the time limit decides how many run, not which ones
    // come next.
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        // A copy, so the corpus entry stays unchanged for later picks and splices.
        std::vector<uint8_t> b = corpus[below(corpus.size())];
        for (std::size_t k = 1 + below(4); k > 0; --k) mutate(b, corpus);
        LLVMFuzzerTestOneInput(b.data(), b.size());
        ++runs;
    }
    // Reached only if each input returned; a crash would have ended the process earlier.
    std::printf("%lu mutated inputs in %.0f s, no faults\n", runs, seconds);
    return 0;
}
