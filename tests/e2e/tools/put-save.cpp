// put-save DATA-DIR FILE.json : writes the JSON document in FILE as the game's save in DATA-DIR,
// encoded as the game writes it, so an end-to-end run can start from a prepared player.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/data/Data.h"
#include "game/data/JsonRead.h"
#include "game/data/SaveFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: put-save DATA-DIR FILE.json\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value doc;
    if (!in || !JsonRead::parse(text.str(), doc) || !doc.isObject()) {
        std::fprintf(stderr, "put-save: %s is no JSON object\n", argv[2]);
        return 1;
    }
    SaveFile save(argv[1]);
    if (!save.write(Data::styledText(doc), true)) {
        std::fprintf(stderr, "put-save: cannot write %s\n", save.path().c_str());
        return 1;
    }
    return 0;
}
