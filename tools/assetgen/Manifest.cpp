/*
 * Turns the text of an asset list into entries and answers typed questions about them. Loading
 * reads the whole file and passes it to the parser, which splits each line into words and sorts
 * them into kind, path, settings and positional words. Entries are appended, so a second parse
 * adds to the first.
 */
#include "Manifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace art {

std::string Entry::get(const std::string& key, const std::string& def) const {
    auto it = kv.find(key);
    return it == kv.end() ? def : it->second;
}

// The default covers a missing key only; a value that is no number, such as "big", gives 0.
int Entry::getInt(const std::string& key, int def) const {
    auto it = kv.find(key);
    return it == kv.end() ? def : std::atoi(it->second.c_str());
}

double Entry::getNum(const std::string& key, double def) const {
    auto it = kv.find(key);
    return it == kv.end() ? def : std::atof(it->second.c_str());
}

// Use w and h only after a true result: "64x0" fails but has already overwritten both.
bool Entry::size(int& w, int& h) const {
    auto it = kv.find("size");
    if (it == kv.end()) return false;
    return std::sscanf(it->second.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

// Quotes may open inside a word, so text="a b" becomes the single word text=a b. Returns false if
// a quote is still open at the end.
static bool splitWords(const std::string& line, std::vector<std::string>& out) {
    std::string cur;
    bool inQuote = false, any = false;
    for (char ch : line) {
        if (inQuote) {
            if (ch == '"') inQuote = false;
            else cur += ch;
        } else if (ch == '"') {
            inQuote = true;
            // Remembers that a quote was seen, so "" still yields an empty word.
            any = true;
        } else if (ch == '#') {
            break;
        } else if (ch == ' ' || ch == '\t') {
            if (!cur.empty() || any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += ch;
        }
    }
    if (!cur.empty() || any) out.push_back(cur);
    return !inQuote;
}

// A false result still leaves the well-formed lines in entries_.
bool Manifest::parse(const std::string& text, const std::string& origin) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++n;
        std::vector<std::string> w;
        if (!splitWords(line, w)) {
            std::fprintf(stderr, "%s:%d: unclosed quote\n", origin.c_str(), n);
            ok = false;
            continue;
        }
        if (w.empty()) continue;
        if (w.size() < 2) {
            std::fprintf(stderr, "%s:%d: a kind and a path are needed\n", origin.c_str(), n);
            ok = false;
            continue;
        }
        Entry e;
        e.kind = w[0];
        e.path = w[1];
        for (size_t i = 2; i < w.size(); ++i) {
            auto eq = w[i].find('=');
            // Splits at the first '=', so a=b=c stores "b=c" under a, and a repeated key keeps its
            // last value. A word starting with '=' has no key and stays positional.
            if (eq != std::string::npos && eq > 0) e.kv[w[i].substr(0, eq)] = w[i].substr(eq + 1);
            else e.args.push_back(w[i]);
        }
        entries_.push_back(std::move(e));
    }
    return ok;
}

bool Manifest::load(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", file.c_str());
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parse(ss.str(), file);
}

bool Manifest::has(const std::string& path) const {
    for (const auto& e : entries_)
        if (e.path == path && e.kind != "frames") return true;
    return false;
}

std::vector<std::string> expandRange(const std::string& pattern, const std::string& range) {
    std::vector<std::string> out;
    int a = 0, b = -1;
    // Without a placeholder or a readable range, the pattern itself is the only name.
    if (pattern.find("%d") == std::string::npos || std::sscanf(range.c_str(), "%d-%d", &a, &b) != 2) {
        out.push_back(pattern);
        return out;
    }
    auto at = pattern.find("%d");
    // Both ends are included; a reversed range such as "5-3" gives an empty list.
    for (int i = a; i <= b; ++i)
        out.push_back(pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2));
    return out;
}

}  // namespace art
