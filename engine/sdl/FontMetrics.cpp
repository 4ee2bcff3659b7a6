/*
 * Gives text fitting its measuring functions, which scale what SDL_ttf reports at the font's
 * opened size.
 */
#include "engine/sdl/FontMetrics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lg::sdl {

TextMetrics fontMetrics(TTF_Font* font, int px) {
    TextMetrics metrics;
    metrics.width = [font, px](std::string_view part, int size) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(part).c_str(), &w, &h);
        // Rounded up, so scaling never understates a width: 101 at px 40 becomes 75.75 at size 30,
        // and gives 76.
        return static_cast<int>(std::ceil(static_cast<double>(w) * size / px));
    };
    const int skip = TTF_FontLineSkip(font);
    metrics.lineHeight = [skip, px](int size) { return std::max(1, skip * size / px); };
    return metrics;
}

}  // namespace lg::sdl
