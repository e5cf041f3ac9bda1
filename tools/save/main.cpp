// pairburst-save show DIR        prints the save document of the data folder DIR as JSON
// pairburst-save put DIR [FILE]  replaces it with the JSON object in FILE (or standard input)
//
// The document goes through the game's own save file, so it is encoded, checked and backed up
// exactly as the game does it. `put` writes only what the game then loads as it stands: first-run
// entries the document lacks are added with their first-run values (as a first run writes them),
// and a document holding a value the game would have to repair (a count that is text, a record
// that is not an object), or anything but one JSON object, is refused with the reason and nothing
// is written. So is a put while the game runs on the folder: the game would write over it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <json/json.h>

#include "engine/platform/DataFolderLock.h"
#include "engine/storage/FileUtils.h"
#include "game/data/Data.h"
#include "game/data/DocSchema.h"
#include "game/data/SaveFile.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(stderr, "usage: pairburst-save show DIR\n       pairburst-save put DIR [FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    SaveFile file(argv[2]);
    if (command == "show" && argc == 3) {
        SaveFile::Source from = SaveFile::Source::None;
        Json::Value doc = file.load(&from);
        if (from == SaveFile::Source::None) {
            std::fprintf(stderr, "pairburst-save: no readable save in %s\n", argv[2]);
            return 1;
        }
        std::cout << Data::styledText(doc);
        return 0;
    }
    if (command == "put" && (argc == 3 || argc == 4)) {
        std::string text;
        if (argc == 4) {
            std::ifstream in(argv[3], std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "pairburst-save: cannot read %s\n", argv[3]);
                return 1;
            }
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        }
        const char* source = argc == 4 ? argv[3] : "the input";
        Json::Value doc = Data::parseBlock(reinterpret_cast<const unsigned char*>(text.data()), text.size(), source);
        if (!doc.isObject()) {
            std::fprintf(stderr, "pairburst-save: %s does not hold one JSON object; nothing was written\n", source);
            return 1;
        }
        const std::vector<std::string> problems = DocSchema::kindProblems(doc);
        if (!problems.empty()) {
            for (const std::string& p : problems) std::fprintf(stderr, "pairburst-save: %s\n", p.c_str());
            std::fprintf(stderr, "pairburst-save: the game would have to repair %s; nothing was written\n", source);
            return 1;
        }
        const std::vector<std::string> added = DocSchema::completeFirstRun(doc);
        if (!SaveFile::wholeDocument(doc)) {
            // Completed and free of wrong kinds, a document is whole; this guards the two agreeing.
            std::fprintf(stderr, "pairburst-save: %s is not a whole save; nothing was written\n", source);
            return 1;
        }
        eng::DataFolderLock lock;
        std::string error;
        switch (lock.acquire(fs::path(file.path()).parent_path().string(), error)) {
            case eng::DataFolderLock::Result::Held: break;
            case eng::DataFolderLock::Result::Busy:
                std::fprintf(stderr, "pairburst-save: the game is running on %s; close it first (nothing was written)\n",
                             argv[2]);
                return 1;
            case eng::DataFolderLock::Result::Failed:
                std::fprintf(stderr, "pairburst-save: %s; nothing was written\n", error.c_str());
                return 1;
        }
        eng::FileUtils::removeLeftTemporaries(fs::path(file.path()).parent_path().string());
        file.load();  // an existing good save becomes the backup, as in the game
        if (!file.write(Data::styledText(doc), true)) {
            std::fprintf(stderr, "pairburst-save: cannot write %s\n", file.path().c_str());
            return 1;
        }
        if (!added.empty()) {
            std::string list;
            for (const std::string& a : added) list += (list.empty() ? "" : ", ") + a;
            std::fprintf(stderr, "pairburst-save: completed with the first-run entries it lacked: %s\n", list.c_str());
        }
        return 0;
    }
    return usage();
}
