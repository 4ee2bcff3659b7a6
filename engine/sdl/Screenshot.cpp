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
    drawer.draw(buildDrawList(engine.world(), engine.sprites()));
    SDL_RenderFlush(renderer.get());  // the pixels are in the surface; no present needed
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

}  // namespace lg::sdl
