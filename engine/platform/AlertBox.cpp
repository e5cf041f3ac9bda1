/*
 * Shows a modal SDL error dialog and reports whether SDL could display it.
 */
#include "engine/platform/AlertBox.h"

#include <SDL.h>

namespace eng {

bool AlertBox::show(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace eng
