#pragma once

namespace eng {
class Ref;
}

// Posts a game message (a name from MsgNames.h) with its payload to every observer, at once.
void post(const char* name, eng::Ref* payload = nullptr);
