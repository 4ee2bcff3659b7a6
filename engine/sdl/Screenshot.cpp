#include "engine/sdl/Screenshot.h"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlRenderer.h"

namespace lg::sdl {

void saveScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                    const std::filesystem::path& fontFile) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    SdlRenderer drawer(renderer.get(), fontFile, engine.log());
    engine.application().setScreenSize(width, height);  // the screen the picture shows
    drawer.draw(buildDrawList(engine.world(), engine.sprites()));
    SDL_RenderFlush(renderer.get());  // the pixels are in the surface; no present needed
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written through a stream whose closing reports a failed write (a full disk, say), so a
    // picture that did not reach the disk is an error and not a silent success.
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
    const bool saved = IMG_SavePNG_RW(surface.get(), out, 0) == 0;
    const std::string saveError = saved ? "" : IMG_GetError();
    const bool closed = SDL_RWclose(out) == 0;
    if (!saved) throw std::runtime_error("cannot write " + file.string() + ": " + saveError);
    if (!closed) throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

}  // namespace lg::sdl
