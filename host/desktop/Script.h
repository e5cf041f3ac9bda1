#pragma once

#include <string>
#include <vector>

// A parsed input script: one command a line, '#' at the start of a word begins a comment.
// Every argument is a single word; file names are used as given (no expansion of any kind).
struct ScriptCommand {
    enum class Kind {
        Wait,        // wait N            frames
        Tap,         // tap X Y           design coordinates, y up
        Drag,        // drag X1 Y1 X2 Y2 N
        TapCell,     // tapcell C R
        Press,       // press CLASS ID
        Autoplay,    // autoplay
        Back,        // back
        Background,  // background
        Foreground,  // foreground
        Advance,     // advance SECONDS   clock only
        Shot,        // shot FILE
        State,       // state FILE
        Window,      // window W H        resize the window (a live resize)
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::vector<double> numbers;  // the numeric arguments in order
    std::string word;             // CLASS or FILE
};

struct ScriptParseResult {
    bool ok = false;
    std::vector<ScriptCommand> commands;
    std::string error;  // "LINE: what" for the first bad line
};

class Script {
public:
    static ScriptParseResult parse(const std::string& text);
    static ScriptParseResult parseFile(const std::string& path);
};
