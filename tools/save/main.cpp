// pairburst-save show DIR        prints the save document of the data folder DIR as JSON
// pairburst-save put DIR [FILE]  replaces it with the JSON object in FILE (or standard input)
//
// The document goes through the game's own save file, so it is encoded, checked and backed up
// exactly as the game does it: a document the game would have to repair (a first-run entry
// missing, a value of the wrong kind) reaches data.json only and never replaces the backup.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <json/json.h>

#include "game/data/Data.h"
#include "game/data/SaveFile.h"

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
        const Json::Value doc = Data::parseBlock(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        if (!doc.isObject()) {
            std::fprintf(stderr, "pairburst-save: %s does not hold a JSON object\n", argc == 4 ? argv[3] : "the input");
            return 1;
        }
        file.load();  // an existing good save becomes the backup, as in the game
        const bool whole = SaveFile::wholeDocument(doc);
        if (!file.write(Data::styledText(doc), whole)) {
            std::fprintf(stderr, "pairburst-save: cannot write %s\n", file.path().c_str());
            return 1;
        }
        if (!whole)
            std::fprintf(stderr, "pairburst-save: not a whole save (the game will repair it); %s was left as it was\n",
                         file.backupPath().c_str());
        return 0;
    }
    return usage();
}
