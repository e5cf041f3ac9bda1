#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

// One line of the asset list: what to make, where, and how it should look.
struct Entry {
    std::string kind;  // image, frames, armature, font, particle, sound, music
    std::string path;  // relative to the asset folder (for frames: the sheet)
    std::vector<std::string> args;         // positional words after the path
    std::map<std::string, std::string> kv;  // key=value words

    std::string get(const std::string& key, const std::string& def = "") const;
    int getInt(const std::string& key, int def = 0) const;
    double getNum(const std::string& key, double def = 0) const;
    bool size(int& w, int& h) const;  // "size=WxH"
};

// Reads the list; "#" starts a comment, values with spaces go in double quotes.
// A malformed line is reported with its number and skipped.
class Manifest {
public:
    bool load(const std::string& file);
    bool parse(const std::string& text, const std::string& origin = "list");
    const std::vector<Entry>& entries() const { return entries_; }
    void add(Entry e) { entries_.push_back(std::move(e)); }
    bool has(const std::string& path) const;

private:
    std::vector<Entry> entries_;
};

// "Lucky_Leaf_%d.png" with "0-16" -> the 17 names.
std::vector<std::string> expandRange(const std::string& pattern, const std::string& range);

}  // namespace art
