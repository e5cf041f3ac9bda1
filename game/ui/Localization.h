#pragma once

#include <string>

// Language variants of text keys and pictures. The game ships one language, kept under the
// "CH" variant whatever the device says.
class Localization {
public:
    static std::string getNation(const std::string& key);                                // key + "CH"
    static std::string imgNation(const std::string& name, const std::string& extension);  // name + "CH." + ext
};
