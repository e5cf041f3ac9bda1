#pragma once

#include "Canvas.h"
#include "Manifest.h"

namespace art {

// Pictures of the purchase dialogs and the time-up offer: the countdown clock in its three
// layers ("dial", part face / ring / gloss), offer buttons with a price strip ("offerbtn") and
// the item showcase ("showcase"). False when the style is none of these.
bool drawDialogArt(Canvas& c, const std::string& style, const Entry& e);

}  // namespace art
