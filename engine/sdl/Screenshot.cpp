/*
 * Makes pictures in memory and writes them to disk, with no window involved. Screenshots and
 * captioned pages both start from drawFrame, which renders the engine's world into a surface
 * through a software renderer; these and raw pixels end in savePng. The JPEG and text mask
 * functions work without the engine, from a picture file or a font. Failures to create, load or
 * write a picture are thrown as std::runtime_error with the library's own message.
 */
#include "engine/sdl/Screenshot.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlRenderer.h"

namespace lg::sdl {

namespace {

// The current frame, drawn offscreen at width x height.
Surface drawFrame(Engine& engine, int width, int height, const std::filesystem::path& fontFile) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    // The renderer draws straight into the surface's pixels, so it is declared after the surface
    // and goes away before it.
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    SdlRenderer drawer(renderer.get(), fontFile, engine.log());
    engine.application().setScreenSize(width, height);  // the screen the picture shows
    drawer.draw(buildDrawList(engine.world(), engine.sprites()));
    SDL_RenderFlush(renderer.get());  // the pixels are in the surface; no present needed
    return surface;
}

void savePng(SDL_Surface* surface, const std::filesystem::path& file) {
    std::error_code ec;
    // The error code is not looked at here: if the folder could not be made, opening the file
    // below fails and throws.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written through a stream whose closing reports a failed write (a full disk, say), so a
    // picture that did not reach the disk is an error and not a silent success.
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
    // The 0 leaves the stream open after saving, so that it can be closed below and the result of
    // closing be tested.
    const bool saved = IMG_SavePNG_RW(surface, out, 0) == 0;
    // Copied before the close, which could replace the library's last error with its own.
    const std::string saveError = saved ? "" : IMG_GetError();
    const bool closed = SDL_RWclose(out) == 0;
    if (!saved) throw std::runtime_error("cannot write " + file.string() + ": " + saveError);
    if (!closed) throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

}  // namespace

void saveScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                    const std::filesystem::path& fontFile) {
    const Surface frame = drawFrame(engine, width, height, fontFile);
    savePng(frame.get(), file);
}

void savePixels(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& rgba) {
    // The row copies below read width times height pixels, so the count must match exactly: a 4x3
    // picture needs 12.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::runtime_error("savePixels: " + std::to_string(rgba.size()) + " pixels for " + std::to_string(width) + "x" +
                                 std::to_string(height));
    // This format is defined on the whole 32-bit value, red in the highest byte and alpha in the
    // lowest, so opaque red is 0xFF0000FF on any byte order.
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888));
    if (!surface) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    // Copied row by row because a surface's pitch may be larger than width * 4, while the source
    // rows are packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, rgba.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * 4);
    savePng(surface.get(), file);
}

void saveAsJpeg(const std::filesystem::path& picture, const std::filesystem::path& jpeg, int quality) {
    MediaLibraries libraries;
    Surface loaded(IMG_Load(picture.string().c_str()));
    if (!loaded) throw std::runtime_error("cannot read " + picture.string() + ": " + IMG_GetError());
    if (IMG_SaveJPG(loaded.get(), jpeg.string().c_str(), quality) != 0)
        throw std::runtime_error("cannot write " + jpeg.string() + ": " + IMG_GetError());
}

TextMask textMask(const std::filesystem::path& fontFile, int pixelSize, const std::string& text) {
    TextMask mask;
    // Empty text gives a 0x0 mask without opening the font, so a bad font path goes unreported in
    // that case.
    if (text.empty()) return mask;
    // Declared before the font and surfaces, so it is destroyed after them.
    MediaLibraries libraries;
    Font font(TTF_OpenFont(fontFile.string().c_str(), pixelSize));
    if (!font) throw std::runtime_error("font " + fontFile.string() + ": " + TTF_GetError());
    Surface rendered(TTF_RenderUTF8_Blended(font.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered) throw std::runtime_error(std::string("text: ") + TTF_GetError());
    // RGBA32 fixes the order of the bytes in memory as red, green, blue, alpha on every machine;
    // the loop below relies on it to find alpha at offset 3 of each pixel.
    Surface rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(std::string("text: ") + SDL_GetError());
    mask.width = rgba->w;
    mask.height = rgba->h;
    mask.cover.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        // The text is drawn in opaque white, so a pixel's alpha is exactly how much the glyph
        // covers it. The mask has no padding between rows, unlike the surface, whose rows are
        // stepped by pitch.
        for (int x = 0; x < mask.width; ++x) mask.cover[static_cast<std::size_t>(y) * mask.width + x] = row[x * 4 + 3];
    }
    return mask;
}

void saveCaptionedPicture(Engine& engine, const std::filesystem::path& file, const CaptionedPicture& page,
                          const std::filesystem::path& fontFile) {
    const Surface frame = drawFrame(engine, page.screenWidth, page.screenHeight, fontFile);
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, page.width, page.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    // Fills the whole page first, since the fitted picture may leave margins and the caption band
    // has no other background.
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 250, 241, 214, 255));
    // The part of the screen, scaled to fit the picture above the caption, keeping its shape.
    SDL_Rect from{page.crop.x, page.crop.y, page.crop.w, page.crop.h};
    const int pictureHeight = page.height - page.captionHeight;
    // The smaller ratio wins, so neither side overflows. With the defaults, 800/1080 is about 0.74
    // and 780/1920 is 0.40625; the picture becomes 438x780 and sits at x 181, y 0. The crop's
    // width and height are divisors and must not be zero.
    const double scale = std::min(static_cast<double>(page.width) / from.w, static_cast<double>(pictureHeight) / from.h);
    const int w = static_cast<int>(from.w * scale), h = static_cast<int>(from.h * scale);
    SDL_Rect to{(page.width - w) / 2, (pictureHeight - h) / 2, w, h};
    SDL_BlitScaled(frame.get(), &from, out.get(), &to);
    MediaLibraries libraries;
    Font font(TTF_OpenFont(fontFile.string().c_str(), page.captionSize));
    if (!font) throw std::runtime_error("font " + fontFile.string() + ": " + TTF_GetError());
    TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color ink{70, 48, 30, 255};
    // Wraps at 60 pixels less than the page width, which leaves at least 30 on each side once the
    // text is centred: 740 on an 800 wide page.
    Surface text(TTF_RenderUTF8_Blended_Wrapped(font.get(), page.caption.c_str(), ink, static_cast<Uint32>(page.width - 60)));
    if (!text) throw std::runtime_error(std::string("caption: ") + TTF_GetError());
    // Centred in the band under the picture: text 100 high in the default band of 220 starts at
    // 780 + 60 = 840.
    SDL_Rect at{(page.width - text->w) / 2, pictureHeight + (page.captionHeight - text->h) / 2, text->w, text->h};
    SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(text.get(), nullptr, out.get(), &at);
    savePng(out.get(), file);
}

}  // namespace lg::sdl
