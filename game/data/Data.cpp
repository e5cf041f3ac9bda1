/*
 * Moves JSON documents between files and Json::Value. Both readers end in parseBlock, one after an
 * optional decoding pass and the other after inflating; a file that cannot be read or inflated
 * yields a null value, which callers must expect.
 */
#include "game/data/Data.h"

#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/data/JsonText.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/core/JsonRead.h"
#include "game/data/Uncompress.h"

bool Data::writeJsonToFile(const std::string& text, const std::string& fileName, bool encode) {
    std::string path = eng::FileUtils::getInstance()->getWritablePath() + fileName;
    // The cipher works in place, so it gets a copy and the caller's text stays readable.
    std::vector<unsigned char> bytes(text.begin(), text.end());
    if (encode) CEncrpyDecrpyMgr::EncrpyData(bytes.data(), bytes.size());
    if (!eng::FileUtils::writeFileAtomic(path, bytes.data(), bytes.size())) {
        eng::log("error : could not write %s", path.c_str());
        return false;
    }
    return true;
}

Json::Value Data::parseBlock(const unsigned char* data, std::size_t length, const std::string& what) {
    Json::Value out;
    if (!data || length == 0) return out;
    // Text ends at the first zero byte, if there is one: "{}" followed by three zeros is parsed as
    // 2 bytes, not 5.
    const void* zero = std::memchr(data, 0, length);
    std::size_t n = zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - data) : length;
    const char* begin = reinterpret_cast<const char*>(data);
    JsonText::parse(begin, begin + n, out, what);
    return out;
}

Json::Value Data::parseCompressedBlock(const unsigned char* data, std::size_t length, const std::string& what) {
    std::vector<uint8_t> inflated;
    if (!Uncompress::uncompressData(data, length, inflated)) return Json::Value();
    return parseBlock(inflated.data(), inflated.size(), what);
}

Json::Value Data::readJsonData(const std::string& folder, const std::string& fileName, bool decodeAgain) {
    std::vector<uint8_t> bytes;
    if (!eng::FileUtils::getInstance()->getData(folder + fileName, 0, bytes)) return Json::Value();
    // An extra pass over what the file reader returned, for content that is still encoded at that
    // point.
    if (decodeAgain) CEncrpyDecrpyMgr::DecrpyData(bytes.data(), bytes.size());
    return parseBlock(bytes.data(), bytes.size(), folder + fileName);
}

Json::Value Data::readJsonCompressData(const std::string& folder, const std::string& fileName) {
    std::vector<uint8_t> bytes;
    if (!eng::FileUtils::getInstance()->getData(folder + fileName, 1, bytes)) return Json::Value();
    Json::Value v = parseCompressedBlock(bytes.data(), bytes.size(), folder + fileName);
    // A file holding just the JSON literal null is logged here too.
    if (v.isNull()) eng::log("error : %s%s does not inflate and parse", folder.c_str(), fileName.c_str());
    return v;
}

std::string Data::styledText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}
