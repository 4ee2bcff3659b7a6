/*
 * Ties SDL objects and libraries to C++ lifetimes: a handle frees its object when it is reset or
 * destroyed, and an empty one calls nothing.
 */
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace lg::sdl {

// Owning holders for SDL's objects, each released with its own function.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
    // Destroying a renderer frees its textures too, so a Texture must go before the renderer that
    // made it.
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
using Renderer = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using Window = std::unique_ptr<SDL_Window, WindowDeleter>;
using Font = std::unique_ptr<TTF_Font, FontDeleter>;
using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using Music = std::unique_ptr<Mix_Music, MusicDeleter>;

// Keeps SDL_ttf and SDL_image initialised while it lives (both count their users).
class MediaLibraries {
public:
    MediaLibraries();
    // Fonts must be closed before this runs TTF_Quit: SdlRenderer declares libraries_ ahead of
    // fonts_, and members are destroyed in reverse order.
    ~MediaLibraries();
    // A copy would quit both libraries a second time without having started them.
    MediaLibraries(const MediaLibraries&) = delete;
    MediaLibraries& operator=(const MediaLibraries&) = delete;
};

}  // namespace lg::sdl
