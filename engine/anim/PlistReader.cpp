/*
 * Turns property-list XML into a tree of engine objects. Text is parsed into an XML document, the
 * root dictionary is found, and readDict and readValue then call each other down the tree, passing
 * the depth along. Malformed entries inside the tree are skipped so the rest still loads; only bad
 * XML or a root that is no dictionary gives null. A separate scanner pulls the numbers out of a
 * string value.
 */
#include "engine/anim/PlistReader.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {
namespace {

// Deep files would only come from a broken or hostile asset; stop well before the stack does.
constexpr int kMaxDepth = 64;

Ref* readValue(const tinyxml2::XMLElement* e, int depth);

float parseFloat(const char* t) {
    if (!t) return 0.f;
    char* end = nullptr;
    float v = std::strtof(t, &end);
    return end == t ? 0.f : v;
}

// Reads the leading digits and ignores what follows, so "12px" gives 12. Text that strtol cannot
// start on, such as ".5", goes through parseFloat and is cut to 0. Results are held to the 32-bit
// range where long is wider: "3000000000" gives 2147483647.
int parseInt(const char* t) {
    if (!t) return 0;
    char* end = nullptr;
    long v = std::strtol(t, &end, 10);
    if (end == t) return static_cast<int>(parseFloat(t));  // "3.0" written as an integer
    if (v > 2147483647L) return 2147483647;
    if (v < -2147483647L - 1) return -2147483647 - 1;
    return static_cast<int>(v);
}

Dictionary* readDict(const tinyxml2::XMLElement* e, int depth) {
    Dictionary* d = Dictionary::create();
    for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::strcmp(k->Name(), "key") != 0) continue;  // a stray value without its key
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        // Only the first key is dropped here, and the loop then looks at the next one: key a, key
        // b, integer 1 yields just b = 1.
        if (!v || std::strcmp(v->Name(), "key") == 0) continue;  // a key without a value
        const char* key = k->GetText();
        // An unknown element or one nested too deep reads as null and leaves no entry for its key.
        if (Ref* value = readValue(v, depth + 1)) d->setObject(value, key ? key : "");
        k = v;
    }
    return d;
}

Ref* readValue(const tinyxml2::XMLElement* e, int depth) {
    // The root dictionary is depth 0, so values down to depth 64 are read, and a container at 64
    // comes out empty.
    if (depth > kMaxDepth) return nullptr;
    const char* n = e->Name();
    if (std::strcmp(n, "dict") == 0) return readDict(e, depth);
    if (std::strcmp(n, "array") == 0) {
        Array* a = Array::create();
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            if (Ref* v = readValue(c, depth + 1)) a->addObject(v);
        return a;
    }
    if (std::strcmp(n, "integer") == 0) return Integer::create(parseInt(e->GetText()));
    if (std::strcmp(n, "real") == 0) return Float::create(parseFloat(e->GetText()));
    if (std::strcmp(n, "true") == 0) return Bool::create(true);
    if (std::strcmp(n, "false") == 0) return Bool::create(false);
    if (std::strcmp(n, "string") == 0 || std::strcmp(n, "data") == 0 || std::strcmp(n, "date") == 0) {
        // GetText returns null for an empty element, which counts as an empty string here.
        const char* t = e->GetText();
        return String::create(t ? t : "");
    }
    return nullptr;
}

}  // namespace

Dictionary* PlistReader::readText(const std::string& xml, const std::string& nameForLog) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("plist %s: not well-formed XML (%s)", nameForLog.c_str(), doc.ErrorStr());
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The plist wrapper is optional: a bare dict root is taken as well, and only the wrapper's
    // first child element is looked at.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root || std::strcmp(root->Name(), "dict") != 0) {
        log("plist %s: the root holds no dictionary", nameForLog.c_str());
        return nullptr;
    }
    return readDict(root, 0);
}

Dictionary* PlistReader::readFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getData(path, 1, bytes)) return nullptr;
    return readText(std::string(bytes.begin(), bytes.end()), path);
}

// Collects every number in order and treats all other characters as separators, so
// "{{2,3},{40,-5}}" gives 2, 3, 40, -5. A sign or point that starts no number is stepped over by
// one character, which keeps the loop moving.
std::vector<float> PlistReader::numbers(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            if (end != p) {
                out.push_back(v);
                p = end;
                continue;
            }
        }
        ++p;
    }
    return out;
}

}  // namespace eng
