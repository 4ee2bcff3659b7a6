#pragma once
// What the text fitting needs of a font, measured with SDL_ttf.
#include <SDL_ttf.h>

#include "engine/render/TextFit.h"

namespace lg::sdl {

// The widths and line heights of `font` (opened at `px`) at any size: measured once at its own
// size, since a glyph's advance grows in proportion with the size. `font` must outlive the result.
TextMetrics fontMetrics(TTF_Font* font, int px);

}  // namespace lg::sdl
