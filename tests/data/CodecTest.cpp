/*
 * Covers the way stored data travels from bytes to JSON: the byte codec, the file reader that
 * applies it, the length-prefixed compressed format, and the JSON readers built on them. Damaged,
 * short or missing input must end in false or a null value. TempDir supplies the asset and save
 * paths, and tests that rely on decoding install the asset decoder before they read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Bytes.h"
#include "TempDir.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/Data.h"
#include "game/data/Uncompress.h"

TEST(Codec, TablesArePermutationsWithTheirInverseAndFollowTheSeed) {
    for (uint64_t seed : {0ull, 1ull, 0x5A17C0DEull, ~0ull}) {
        auto t = CEncrpyDecrpyMgr::makeTables(seed);
        bool seen[256] = {};
        // 256 inputs that hit 256 different outputs leave no value out, so the encoding can be
        // undone; the second check ties the decoding table to it.
        for (int x = 0; x < 256; ++x) {
            seen[t.encoding[x]] = true;
            EXPECT_EQ(t.decoding[t.encoding[x]], x);
        }
        for (bool s : seen) EXPECT_TRUE(s);
    }
    EXPECT_NE(CEncrpyDecrpyMgr::makeTables(1).encoding, CEncrpyDecrpyMgr::makeTables(2).encoding);
    EXPECT_EQ(CEncrpyDecrpyMgr::tables().encoding,
              CEncrpyDecrpyMgr::makeTables(static_cast<uint64_t>(PAIRBURST_CODEC_SEED)).encoding);
}

TEST(Codec, RoundTripsAndOffsetsRepeatEvery255Bytes) {
    std::vector<uint8_t> plain(1000);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7 + 3);
    // The lengths sit on both sides of 255, where the offsets start again, and include empty
    // input.
    for (std::size_t len : {0u, 1u, 254u, 255u, 256u, 1000u}) {
        std::vector<uint8_t> want(plain.begin(), plain.begin() + static_cast<long>(len));
        std::vector<uint8_t> b = want;
        CEncrpyDecrpyMgr::EncrpyData(b.data(), b.size());
        // Short inputs may encode to themselves: an empty one has nothing to change, and a single
        // byte can map to its own value.
        if (len > 16) {
            EXPECT_NE(b, want);
        }
        CEncrpyDecrpyMgr::DecrpyData(b.data(), b.size());
        EXPECT_EQ(b, want) << len;
    }
    std::vector<uint8_t> same(300, 'A');
    CEncrpyDecrpyMgr::EncrpyData(same.data(), same.size());
    // Offsets run from 1 to 255 as index % 255 + 1: indices 0 and 255 share offset 1, so equal
    // bytes encode alike there.
    EXPECT_EQ(same[0], same[255]);
    EXPECT_NE(same[0], same[1]);
    EXPECT_NE(same[254], same[255]);  // offsets 255 and 1
}

TEST(Codec, FileReaderDecodesOnlyWithFlagZero) {
    TempDir dir;
    CEncrpyDecrpyMgr::installAssetDecoder();
    writeBytes(dir.asset("font.fnt"), encoded("info face=\"x\""));
    EXPECT_EQ(eng::FileUtils::getInstance()->getString("font.fnt", 0), "info face=\"x\"");
    EXPECT_EQ(eng::FileUtils::getInstance()->getData("font.fnt", 1), encoded("info face=\"x\""));
}

namespace {
// Writes n over the first four bytes, lowest byte first: 4096 becomes 00 10 00 00. The file is
// taken by value, so the caller's copy stays intact, and it must hold at least four bytes.
std::vector<uint8_t> withLength(std::vector<uint8_t> file, uint32_t n) {
    for (int i = 0; i < 4; ++i) file[static_cast<std::size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    return file;
}
}  // namespace

TEST(Uncompress, LengthFieldAndStreamAreChecked) {
    const std::string text = R"({"link": {"info": {"contentID": [1, 2, 3]}}})";
    const std::vector<uint8_t> good = compressed(text);
    std::vector<uint8_t> damaged = good;
    damaged[good.size() / 2] ^= 0x5A;
    std::vector<uint8_t> truncated(good.begin(), good.end() - 6);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool ok;
        std::size_t outLength;
    } cases[] = {
        {"exact", good, true, text.size()},
        {"long length is zero-filled", withLength(good, 4096), true, 4096},
        {"short length", withLength(good, static_cast<uint32_t>(text.size() - 1)), false, 0},
        {"zero length with content", withLength(good, 0), false, 0},
        {"above the cap", withLength(good, Uncompress::kMaxLength + 1), false, 0},
        {"damaged stream", damaged, false, 0},
        {"truncated stream", truncated, false, 0},
        {"length field only", {good.begin(), good.begin() + 4}, false, 0},
        {"shorter than the length field", {0x10, 0x00, 0x00}, false, 0},
        {"empty", {}, false, 0},
    };
    for (const Case& c : cases) {
        // Starts non-empty, so a failed call that leaves old bytes behind is noticed.
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_EQ(Uncompress::uncompressData(c.file.data(), c.file.size(), out), c.ok) << c.name;
        EXPECT_EQ(out.size(), c.outLength) << c.name;
        if (c.ok) {
            EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(text.size())), text) << c.name;
            for (std::size_t i = text.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << c.name;
            // In the zero-filled case the text is followed by zero bytes, and it still has to
            // parse.
            EXPECT_TRUE(Data::parseCompressedBlock(c.file.data(), c.file.size()).isObject()) << c.name;
        } else {
            EXPECT_TRUE(Data::parseCompressedBlock(c.file.data(), c.file.size()).isNull()) << c.name;
        }
        // The owning form frees the source either way (the leak checker watches).
        auto* src = static_cast<unsigned char*>(std::malloc(c.file.size() + 1));
        // An empty vector may have a null data(), which memcpy must not get even for zero bytes;
        // the extra byte in malloc gives that case a real block.
        if (!c.file.empty()) std::memcpy(src, c.file.data(), c.file.size());
        std::size_t n = 99;
        unsigned char* block = Uncompress::uncompressData(src, c.file.size(), &n);
        EXPECT_EQ(block != nullptr, c.ok) << c.name;
        EXPECT_EQ(n, c.outLength) << c.name;
        // src belongs to the call and is not freed here; the result is the caller's, and free
        // accepts the null of a failed case.
        std::free(block);
    }
}

TEST(Data, EncodedSaveRoundTripAndEmptyText) {
    TempDir dir;
    CEncrpyDecrpyMgr::installAssetDecoder();
    const std::string text = "{\n   \"items\" : { \"coin\" : 25 } // comments are allowed\n}\n";
    ASSERT_TRUE(Data::writeJsonToFile(text, "data.json", true));
    EXPECT_EQ(readBytes(dir.save("data.json")), encoded(text));
    // The file layer has already undone the encoding, so false asks for no further decoding.
    Json::Value v = Data::readJsonData(eng::FileUtils::getInstance()->getWritablePath(), "data.json", false);
    EXPECT_EQ(v["items"]["coin"].asInt(), 25);
    // Read with one decode too many, the bytes are garbage and nothing parses.
    EXPECT_TRUE(Data::readJsonData(eng::FileUtils::getInstance()->getWritablePath(), "data.json", true).isNull());

    ASSERT_TRUE(Data::writeJsonToFile("", "data.json", true));
    EXPECT_EQ(readBytes(dir.save("data.json")).size(), 0u);
    EXPECT_TRUE(Data::readJsonData(eng::FileUtils::getInstance()->getWritablePath(), "data.json", false).isNull());
    EXPECT_TRUE(Data::readJsonData(eng::FileUtils::getInstance()->getWritablePath(), "missing.json", false).isNull());
}

TEST(Data, DoubleEncodedFileNeedsTheSecondDecode) {
    TempDir dir;
    CEncrpyDecrpyMgr::installAssetDecoder();
    std::vector<uint8_t> twice = encoded("[7]");
    // The second pass over the same bytes: on reading, the file layer removes one and the true
    // flag the other.
    CEncrpyDecrpyMgr::EncrpyData(twice.data(), twice.size());
    writeBytes(dir.save("twice.json"), twice);
    EXPECT_EQ(Data::readJsonData(eng::FileUtils::getInstance()->getWritablePath(), "twice.json", true)[0].asInt(), 7);
}

TEST(Data, CompressedReaderStopsAtZeroByteAndSurvivesDamage) {
    TempDir dir;
    // The zero is appended as a character, since a literal with a zero inside would be cut off
    // there. The stored length includes the rest, yet parsing ends at the zero.
    std::string withZero = std::string("{\"a\": 1}") + '\0' + "garbage {{{";
    writeBytes(dir.asset("game/a.json"), compressed(withZero));
    EXPECT_EQ(Data::readJsonCompressData("game/", "a.json")["a"].asInt(), 1);

    writeBytes(dir.asset("game/b.json"), bytesOf("{\"a\": 1}"));  // plain text is not a compressed file
    // Its first four bytes, {"a", are taken for the length field.
    EXPECT_TRUE(Data::readJsonCompressData("game/", "b.json").isNull());
    EXPECT_TRUE(Data::readJsonCompressData("game/", "missing.json").isNull());

    // Nesting beyond the parser's limit is a parse failure, not a crash.
    writeBytes(dir.asset("game/deep.json"), compressed(std::string(5000, '[')));
    // JsonCpp throws when its nesting limit is passed, so the reader has to turn that into a null
    // value.
    EXPECT_TRUE(Data::readJsonCompressData("game/", "deep.json").isNull());
}
