#pragma once

#include <string>

#include "engine/render/Image.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

// Renders UTF-8 text with a TrueType font into white, alpha-shaped pixels (labels tint them
// with their colour). Fonts are found by file (through the search paths) or by system name,
// falling back to DejaVu Sans.
class TextRasterizer {
public:
    // Lines break at '\n' and, when wrapWidth > 0, at word boundaries to fit it; the image is
    // then wrapWidth wide with each line placed by `align`. Empty text gives an empty image.
    static Image render(const std::string& text, const std::string& fontName, float size, int wrapWidth,
                        TextAlignment align);
    // Height of one line of the font at that size.
    static int lineHeight(const std::string& fontName, float size);
    // The font file a name resolves to.
    static std::string resolveFont(const std::string& fontName);
};

}  // namespace eng
