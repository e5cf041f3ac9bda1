/*
 * Turns property-list XML into a tree of PlistValue and, for the read calls, that tree into engine
 * objects. Files are loaded as raw bytes and parsed as text; readDict and readValue then call each
 * other down the nesting, passing the depth along, and toValue converts the finished tree.
 * Malformed XML or a root without a dictionary gives no result at all, while a bad entry deeper
 * down is dropped or read as zero and the rest is kept. The number scanner stands apart and works
 * on any text.
 */
#include "engine/storage/PlistReader.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {
namespace {

// Deep files would only come from a broken or hostile asset; stop well before the stack does.
constexpr int kMaxDepth = 64;

// Declared ahead because dictionaries and values contain each other.
bool readValue(const tinyxml2::XMLElement* e, int depth, PlistValue& out);

// Takes the leading number and ignores what follows: "12px" gives 12. An empty element (null text)
// or text without a number gives 0.
double parseNumber(const char* t) {
    if (!t) return 0.0;
    char* end = nullptr;
    double v = std::strtod(t, &end);
    return end == t ? 0.0 : v;
}

// Pairs each key with the element right after it. For key a, key b, integer 3, a is dropped
// because another key follows, and b gets 3.
void readDict(const tinyxml2::XMLElement* e, int depth, PlistValue& out) {
    out.kind = PlistValue::Kind::Dict;
    for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::strcmp(k->Name(), "key") != 0) continue;  // a stray value without its key
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        if (!v || std::strcmp(v->Name(), "key") == 0) continue;  // a key without a value
        const char* keyText = k->GetText();
        // An empty key element is kept as the key "".
        std::string key = keyText ? keyText : "";
        PlistValue value;
        // When the value is of an unknown kind or too deep, its key is left out as well.
        if (readValue(v, depth + 1, value)) {
            // A repeated key replaces the earlier value in its place.
            bool replaced = false;
            // A linear search, so members keep the order of the document.
            for (auto& [mk, mv] : out.members)
                if (mk == key) {
                    mv = std::move(value);
                    replaced = true;
                    break;
                }
            if (!replaced) out.members.emplace_back(std::move(key), std::move(value));
        }
        // Steps onto the value just used; the loop then moves on to the element after it.
        k = v;
    }
}

bool readValue(const tinyxml2::XMLElement* e, int depth, PlistValue& out) {
    // The root dictionary is depth 0, so a value at depth 64 is still read and one at 65 is
    // dropped with everything inside it. False tells the caller to leave the entry out.
    if (depth > kMaxDepth) return false;
    const char* n = e->Name();
    if (std::strcmp(n, "dict") == 0) {
        readDict(e, depth, out);
    } else if (std::strcmp(n, "array") == 0) {
        out.kind = PlistValue::Kind::Array;
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            PlistValue item;
            if (readValue(c, depth + 1, item)) out.items.push_back(std::move(item));
        }
    } else if (std::strcmp(n, "integer") == 0) {
        out.kind = PlistValue::Kind::Integer;
        double d = parseNumber(e->GetText());
        // Cuts toward zero: "3.9" gives 3 and "-3.9" gives -3. strtod also accepts "inf" and
        // "nan", which become 0. The range is not limited here but in toValue.
        out.number = std::isfinite(d) ? std::trunc(d) : 0.0;
    } else if (std::strcmp(n, "real") == 0) {
        out.kind = PlistValue::Kind::Real;
        out.number = parseNumber(e->GetText());
    } else if (std::strcmp(n, "true") == 0 || std::strcmp(n, "false") == 0) {
        out.kind = PlistValue::Kind::Bool;
        // The name is already known to be one of the two, so its first letter decides.
        out.flag = n[0] == 't';
    } else if (std::strcmp(n, "string") == 0 || std::strcmp(n, "data") == 0 || std::strcmp(n, "date") == 0) {
        // Data and dates stay the text they were written as; nothing is decoded.
        out.kind = PlistValue::Kind::String;
        const char* t = e->GetText();
        out.text = t ? t : "";
    } else {
        return false;
    }
    return true;
}

// Recursion needs no limit of its own, as the parser has already bounded the depth of the tree.
Ref* toValue(const PlistValue& v) {
    switch (v.kind) {
        case PlistValue::Kind::Dict: {
            Dictionary* d = Dictionary::create();
            for (const auto& [k, m] : v.members) d->setObject(toValue(m), k);
            return d;
        }
        case PlistValue::Kind::Array: {
            Array* a = Array::create();
            for (const PlistValue& i : v.items) a->addObject(toValue(i));
            return a;
        }
        case PlistValue::Kind::Integer: {
            double n = v.number;
            // Clamped before the cast, because converting a double outside the range of int is
            // undefined: 3000000000 becomes 2147483647.
            if (n > 2147483647.0) n = 2147483647.0;
            if (n < -2147483648.0) n = -2147483648.0;
            return Integer::create(static_cast<int>(n));
        }
        case PlistValue::Kind::Real: return Float::create(static_cast<float>(v.number));
        case PlistValue::Kind::Bool: return Bool::create(v.flag);
        case PlistValue::Kind::String: return String::create(v.text);
    }
    return nullptr;
}

}  // namespace

std::optional<PlistValue> PlistReader::parseText(const std::string& xml, const std::string& nameForLog) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("plist %s: not well-formed XML (%s)", nameForLog.c_str(), doc.ErrorStr());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // Accepts a bare dictionary as the root too. Inside a plist element only the first child
    // counts.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root || std::strcmp(root->Name(), "dict") != 0) {
        log("plist %s: the root holds no dictionary", nameForLog.c_str());
        return std::nullopt;
    }
    PlistValue out;
    readDict(root, 0, out);
    return out;
}

std::optional<PlistValue> PlistReader::parseFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    // Flag 1 returns the bytes as stored, without the decoder. getData logs a failure itself, so
    // none is logged here.
    if (!FileUtils::getInstance()->getData(path, 1, bytes)) return std::nullopt;
    return parseText(std::string(bytes.begin(), bytes.end()), path);
}

Dictionary* PlistReader::readText(const std::string& xml, const std::string& nameForLog) {
    std::optional<PlistValue> v = parseText(xml, nameForLog);
    // The cast holds because parseText succeeds only with a dictionary at the root, for which
    // toValue creates a Dictionary.
    return v ? static_cast<Dictionary*>(toValue(*v)) : nullptr;
}

Dictionary* PlistReader::readFile(const std::string& path) {
    std::optional<PlistValue> v = parseFile(path);
    return v ? static_cast<Dictionary*>(toValue(*v)) : nullptr;
}

// Collects numbers in order and skips everything between them: "{{2,3},{10,-4}}" gives 2, 3, 10,
// -4.
std::vector<float> PlistReader::numbers(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or point parses as nothing; falling through to the step below keeps the
            // loop moving. After a number the scan resumes right behind it, so "1-2" gives 1 and
            // -2.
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
