#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/render/Image.h"

// Files written into the build folder for the loaders to read, as the asset folder would hold
// them (plain bytes: tests install no decoder). One folder per process: ctest runs the tests
// of this program side by side.
inline std::string fixtureDir() {
    std::string dir = std::string(PAIRBURST_BINARY_DIR) + "/visuals_fixtures/" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string writeFixture(const std::string& name, const std::string& text) {
    std::string path = fixtureDir() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A w x h image of one colour.
inline std::string writePng(const std::string& name, int w, int h, eng::Color4B c) {
    eng::Image img;
    img.resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, c);
    std::string path = fixtureDir() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    img.savePng(path);
    return path;
}

// The process's fixture folder goes when the test program ends.
struct FixtureCleanup {
    ~FixtureCleanup() {
        std::error_code ignored;
        std::filesystem::remove_all(std::string(PAIRBURST_BINARY_DIR) + "/visuals_fixtures/" + std::to_string(getpid()),
                                    ignored);
    }
};
inline FixtureCleanup g_fixtureCleanup;
