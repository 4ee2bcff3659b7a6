/*
 * Starts the font library, then the picture library with PNG support, and quits them in reverse.
 */
#include "engine/sdl/SdlHandles.h"

#include <SDL_image.h>

namespace lg::sdl {

MediaLibraries::MediaLibraries() {
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
}

MediaLibraries::~MediaLibraries() {
    IMG_Quit();
    TTF_Quit();
}

}  // namespace lg::sdl
