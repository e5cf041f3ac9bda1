#pragma once

// Registers with the opener (game/ui/Dialogs) how every dialog and tutorial one screen opens over
// another is built, and how to tell whether it is open. Called once at start, and by tests that
// build screens without the whole game.
class DialogBuilders {
public:
    static void registerAll();
};
