#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/io/DataArrivals.h"
#include "engine/io/Log.h"
#include "engine/render/TextFit.h"
#include "engine/sdl/FontMetrics.h"
#include "engine/sdl/ShapeRaster.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A picture the page has decoded already (web/index.html): held for the upload that follows,
// its size given; false when the page has none of it.
EM_JS(int, lettergroveTakeDecoded, (const char* file, int* width, int* height), {
    var files = Module.lettergroveFiles;
    var bitmap = files && files.decoded ? files.decoded(UTF8ToString(file)) : null;
    if (!bitmap) return 0;
    Module.lettergroveTaken = bitmap;
    HEAP32[width >> 2] = bitmap.width;
    HEAP32[height >> 2] = bitmap.height;
    return 1;
});
// The held picture into the texture bound now, and let go (or only let go).
EM_JS(void, lettergroveUploadTaken, (int upload), {
    var bitmap = Module.lettergroveTaken;
    Module.lettergroveTaken = null;
    if (upload) GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
    bitmap.close();
});
#endif

namespace lg::sdl {

namespace {

std::uint32_t packColor(Color c) {
    return (std::uint32_t{channel(c.r)} << 24) | (std::uint32_t{channel(c.g)} << 16) | (std::uint32_t{channel(c.b)} << 8) | channel(c.a);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path fontFile, Log& log, DataArrivals* arrivals)
    : renderer_(renderer), fontFile_(std::move(fontFile)), log_(log), arrivals_(arrivals) {
    // Sprites are drawn larger and smaller than their pixels: smooth them, do not block them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A picture scaled once to each size it is shown at costs a copy and a larger upload each
    // time (a map tile: a tenth of a second on a slow phone); a graphics card scales as it draws,
    // and smoothly. Drawing software keeps the scaled copies: it would scale every frame.
    SDL_RendererInfo info{};
    picturesScaledAsDrawn_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

SdlRenderer::~SdlRenderer() = default;

TTF_Font* SdlRenderer::font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    Font f(TTF_OpenFont(fontFile_.string().c_str(), pixelSize));
    if (!f) {
        if (!fontMissingLogged_) log_.error("Font " + fontFile_.string() + " cannot be opened: " + TTF_GetError());
        fontMissingLogged_ = true;
        return nullptr;
    }
    return (fonts_[pixelSize] = std::move(f)).get();
}

Surface SdlRenderer::drawShape(const Sprite& s, int width, int height) {
    const ShapeEdges edges = shapeEdges(s, width, height);
    if (s.glyph.empty()) return rasteriseShape(s, width, height, edges);
    SDL_Surface* bare = bareShape(s, width, height, edges);
    Surface surface(bare ? SDL_DuplicateSurface(bare) : nullptr);
    if (!surface) return nullptr;
    if (TTF_Font* f = font(static_cast<int>(std::lround(s.glyphSize * static_cast<float>(height))))) {
        const SDL_Color c{channel(s.glyphColor.r), channel(s.glyphColor.g), channel(s.glyphColor.b), channel(s.glyphColor.a)};
        Surface text(TTF_RenderUTF8_Blended(f, s.glyph.c_str(), c));
        if (text) {
            SDL_Rect dest{(width - text->w) / 2, (height - text->h) / 2, text->w, text->h};
            SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(text.get(), nullptr, surface.get(), &dest);
        }
    }
    return surface;
}

SDL_Surface* SdlRenderer::bareShape(const Sprite& s, int width, int height, const ShapeEdges& edges) {
    const BareShapeKey key{static_cast<float>(width), static_cast<float>(height), edges.radius, edges.outline,
                           s.fill.r, s.fill.g, s.fill.b, s.fill.a, s.outline.r, s.outline.g, s.outline.b, s.outline.a};
    if (const auto it = bareShapes_.find(key); it != bareShapes_.end()) return it->second.get();
    if (bareShapes_.size() >= kBareShapesKept) bareShapes_.clear();
    return bareShapes_.emplace(key, rasteriseShape(s, width, height, edges)).first->second.get();
}

bool SdlRenderer::drawSlicedShape(const DrawItem& item, const SDL_Rect& whole) {
    const Sprite& sprite = *item.sprite;
    if (sprite.kind != Sprite::Kind::Shape || !sprite.glyph.empty() || item.rotation != 0 || item.fill < 1) return false;
    const ShapeEdges edges = shapeEdges(sprite, whole.w, whole.h);
    const auto slices = shapeSlices(whole.w, whole.h, std::max(edges.radius, edges.outline));
    if (!slices) return false;
    // The small picture depends on the shown size's shorter side (its edges) and its own size;
    // a negative width keeps it apart from the sprite's whole-size pictures.
    const auto key = std::make_tuple(&sprite, -std::min(whole.w, whole.h), slices->width * 32768 + slices->height);
    const SpriteEntry* keptEntry = kept(key);
    SDL_Texture* t = keptEntry ? keptEntry->texture.get()
                               : keep(key, sprite, textureOf(rasteriseShape(sprite, slices->width, slices->height, edges)));
    if (!t) return true;
    SDL_SetTextureColorMod(t, channel(item.color.r), channel(item.color.g), channel(item.color.b));
    SDL_SetTextureAlphaMod(t, channel(item.color.a));
    for (const ShapePiece& p : slices->pieces) {
        const SDL_Rect src{p.srcX, p.srcY, p.srcW, p.srcH}, dest{whole.x + p.destX, whole.y + p.destY, p.destW, p.destH};
        SDL_RenderCopy(renderer_, t, &src, &dest);
    }
    return true;
}

bool SdlRenderer::stillComing(const Sprite& sprite) {
    if (!arrivals_ || sprite.kind != Sprite::Kind::File || !arrivals_->pending(sprite.file)) return false;
    arrivals_->want(sprite.file);
    return true;
}

SDL_Surface* SdlRenderer::picture(const Sprite& sprite) {
    auto it = pictures_.find(&sprite);
    if (it == pictures_.end()) {
        if (stillComing(sprite)) return nullptr;  // nothing yet, and nothing kept: tried again next frame
        Surface loaded = loadPicture(sprite);
        PictureEntry entry;
        entry.surface.reset(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
        if (entry.surface) entry.bytes = static_cast<long long>(entry.surface->pitch) * entry.surface->h;
        pictureBytes_ += entry.bytes;
        it = pictures_.emplace(&sprite, std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.surface.get();
}

Texture SdlRenderer::decodedByThePage(const Sprite& sprite) {
#ifdef __EMSCRIPTEN__
    int width = 0, height = 0;
    if (!lettergroveTakeDecoded(sprite.file.c_str(), &width, &height)) return nullptr;
    Texture texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height));
    const bool bound = texture && SDL_GL_BindTexture(texture.get(), nullptr, nullptr) == 0;
    lettergroveUploadTaken(bound ? 1 : 0);
    if (!bound) return nullptr;
    SDL_GL_UnbindTexture(texture.get());
    return texture;
#else
    (void)sprite;
    return nullptr;
#endif
}

Surface SdlRenderer::loadPicture(const Sprite& sprite) {
    Surface loaded(IMG_Load(sprite.file.c_str()));
    if (!loaded) log_.error("Picture " + sprite.file + " cannot be loaded: " + IMG_GetError());
    return loaded;
}

SDL_Texture* SdlRenderer::spriteTexture(const Sprite& sprite, int width, int height) {
    // Every sprite has one texture per size it is shown at: a shape drawn at that size, a picture
    // scaled to it once (a huge size keeps the picture's own pixels and is scaled as drawn, as
    // every picture is on a graphics card).
    const bool asDrawn = sprite.kind == Sprite::Kind::File && picturesScaledAsDrawn_;
    const bool huge = asDrawn || static_cast<long long>(width) * height > kLargestMadeTexture;
    const auto key = huge ? std::make_tuple(&sprite, 0, 0) : std::make_tuple(&sprite, width, height);
    if (const SpriteEntry* entry = kept(key)) return entry->texture.get();
    Surface surface;
    Texture decoded;
    if (asDrawn) {
        // Its own pixels straight to the texture: nothing kept to scale from.
        if (stillComing(sprite)) return nullptr;
        decoded = decodedByThePage(sprite);
        if (!decoded) surface = loadPicture(sprite);
    } else if (sprite.kind == Sprite::Kind::Shape) {
        surface = drawShape(sprite, huge ? sprite.width : width, huge ? sprite.height : height);
    } else if (SDL_Surface* original = picture(sprite); !original && stillComing(sprite)) {
        return nullptr;
    } else if (original) {
        if (huge) {
            surface.reset(SDL_DuplicateSurface(original));
        } else {
            surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
            if (surface) {
                SDL_SetSurfaceBlendMode(original, SDL_BLENDMODE_NONE);
                SDL_BlitScaled(original, nullptr, surface.get(), nullptr);
            }
        }
    }
    return keep(key, sprite, decoded ? std::move(decoded) : textureOf(std::move(surface)));
}

SdlRenderer::SpriteEntry* SdlRenderer::kept(const SpriteKey& key) {
    const auto it = sprites_.find(key);
    if (it == sprites_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
}

SDL_Texture* SdlRenderer::keep(const SpriteKey& key, const Sprite& sprite, Texture texture) {
    SpriteEntry entry;
    entry.texture = std::move(texture);
    entry.lastUsed = frame_;
    if (entry.texture) {
        int w = 0, h = 0;
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_QueryTexture(entry.texture.get(), nullptr, nullptr, &w, &h);
        entry.bytes = static_cast<long long>(w) * h * 4;
        spriteBytes_ += entry.bytes;
    } else {
        log_.error("Sprite " + sprite.name + " could not be drawn: " + SDL_GetError());
    }
    return sprites_.emplace(key, std::move(entry)).first->second.texture.get();
}

Texture SdlRenderer::textureOf(Surface surface) {
    return Texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
}

SdlRenderer::TextEntries::value_type* SdlRenderer::textEntry(const std::string& text, int pixelSize, Color color, int wrapWidth,
                                                             TextAlign align) {
    TextKey key{text, pixelSize, packColor(color), wrapWidth * 4 + static_cast<int>(align)};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* f = font(pixelSize);
        if (!f) return nullptr;
        const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
        TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
        Surface surface(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(std::max(wrapWidth, 1))));
        if (!surface) return nullptr;
        TextEntry entry;
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        ++textsMade_;
        entry.width = surface->w;
        entry.height = surface->h;
        it = texts_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return &*it;
}

namespace {

// The words of a text, cut at blanks and line feeds.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// A rectangle of canvas pixels on the target, its edges on whole pixels.
SDL_Rect toTarget(float left, float top, float width, float height, float scale) {
    const int x0 = static_cast<int>(std::lround(left * scale)), y0 = static_cast<int>(std::lround(top * scale));
    const int x1 = static_cast<int>(std::lround((left + width) * scale)), y1 = static_cast<int>(std::lround((top + height) * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const SdlRenderer::FittedText& SdlRenderer::fitted(const std::string& text, int px, int boxWidth, int boxHeight) {
    const auto key = std::make_tuple(text, px, boxWidth, boxHeight);
    if (const auto it = fits_.find(key); it != fits_.end()) return it->second;
    if (fits_.size() > 1024) fits_.clear();
    TTF_Font* f = font(px);
    if (!f) return fits_.emplace(key, FittedText{px, text}).first->second;
    // Measured once at the label's own size; a glyph's advance grows in proportion with the size.
    const TextMetrics metrics = sdl::fontMetrics(f, px);
    FittedText out{fittedTextSize(text, px, boxWidth, boxHeight, metrics), {}};
    // Never more than the box shows: a text far longer than its box (a damaged file's, say) is
    // laid out and drawn only as far as it is seen.
    out.shown = shownText(text, out.size, boxWidth, boxHeight, metrics);
    // The estimate scales one size's widths; the font at the size chosen decides (hinting makes
    // small sizes a little wider), so no word is broken across lines.
    if (out.size < px) {
        for (int tries = 0; tries < 12 && out.size > 4; ++tries) {
            TTF_Font* at = font(out.size);
            if (!at) break;
            bool fits = true;
            for (const std::string& word : splitWords(out.shown)) {
                int w = 0, h = 0;
                TTF_SizeUTF8(at, word.c_str(), &w, &h);
                fits = fits && w <= boxWidth;
            }
            if (fits) break;
            --out.size;
        }
    }
    return fits_.emplace(key, std::move(out)).first->second;
}

SDL_Texture* SdlRenderer::movingText(const DrawItem& item, int px, int boxWidth, int boxHeight, int& w, int& h) {
    const auto [at, firstSight] = motions_.try_emplace(std::make_tuple(item.text, packColor(item.color), static_cast<int>(item.align)));
    TextMotion& motion = at->second;
    if (!firstSight && motion.frame == frame_) {
        // The same text twice in a frame (two buttons saying Play): each is drawn at its own size.
        motion.several = true;
        return nullptr;
    }
    const bool moving = !firstSight && !motion.several && motion.frame + 1 == frame_ && (motion.px != px || motion.boxWidth != boxWidth);
    motion.several = false;
    motion.px = px;
    motion.boxWidth = boxWidth;
    motion.frame = frame_;
    if (!moving || px <= 0) return nullptr;
    const auto kept = motion.largest && motion.largestPx >= px ? texts_.find(*motion.largest) : texts_.end();
    TextEntries::value_type* made = kept == texts_.end() ? nullptr : &*kept;
    if (!made) {
        // Made once a little larger than asked: the sizes of the next frames come from it.
        const int ahead = static_cast<int>(std::lround(static_cast<float>(px) * kMovingTextAhead));
        const float k = static_cast<float>(ahead) / static_cast<float>(px);
        const int aheadWidth = static_cast<int>(std::lround(static_cast<float>(boxWidth) * k));
        const FittedText& text = fitted(item.text, ahead, aheadWidth, static_cast<int>(std::lround(static_cast<float>(boxHeight) * k)));
        made = textEntry(text.shown, text.size, item.color, aheadWidth, item.align);
        if (!made) return nullptr;
        motion.largest = made->first;
        motion.largestPx = ahead;
    }
    made->second.lastUsed = frame_;
    const float shrink = static_cast<float>(px) / static_cast<float>(motion.largestPx);
    w = static_cast<int>(std::lround(static_cast<float>(made->second.width) * shrink));
    h = static_cast<int>(std::lround(static_cast<float>(made->second.height) * shrink));
    return made->second.texture.get();
}

void SdlRenderer::drawText(const DrawItem& item, float scale) {
    int w = 0, h = 0;
    const int px = static_cast<int>(std::lround(item.fontSize * scale));
    const int boxWidth = static_cast<int>(item.dest.size.x * scale), boxHeight = static_cast<int>(item.dest.size.y * scale);
    SDL_Texture* t = movingText(item, px, boxWidth, boxHeight, w, h);
    if (!t) {
        const FittedText& text = fitted(item.text, px, boxWidth, boxHeight);
        if (const auto* made = textEntry(text.shown, text.size, item.color, boxWidth, item.align)) {
            t = made->second.texture.get();
            w = made->second.width;
            h = made->second.height;
        }
    }
    if (!t) return;
    const SDL_Rect box = toTarget(item.dest.center.x - item.dest.size.x * 0.5f, item.dest.center.y, item.dest.size.x, 0, scale);
    int x = box.x + (box.w - w) / 2;
    if (item.align == TextAlign::Left) x = box.x;
    if (item.align == TextAlign::Right) x = box.x + box.w - w;
    const SDL_Rect dest{x, box.y - h / 2, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &dest);
}

void SdlRenderer::draw(const DrawList& list) {
    ++frame_;
    if (list.spriteGeneration != spriteGeneration_) {
        sprites_.clear();
        pictures_.clear();
        bareShapes_.clear();
        spriteBytes_ = pictureBytes_ = 0;
        spriteGeneration_ = list.spriteGeneration;
    }
    // Everything is placed in the target's own pixels: the canvas has the target's shape, so one
    // factor scales it, and shapes and text are made at the size they are shown, so nothing is
    // stretched while it is drawn (stretching is slow without a graphics card, and blurs).
    int targetWidth = 0, targetHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &targetWidth, &targetHeight);
    const float scale = list.canvas.x > 0 ? static_cast<float>(targetWidth) / list.canvas.x : 1.f;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(list.background.r), channel(list.background.g), channel(list.background.b), 255);
    SDL_RenderClear(renderer_);
    // The game's own part of the target; below it the strip kept for the platform's views, dark
    // until they draw on it. What belongs to the game is cut at its part's bottom edge.
    const SDL_Rect game{0, 0, targetWidth, std::min(targetHeight, static_cast<int>(std::lround(list.canvas.y * scale)))};
    if (game.h < targetHeight) {
        const SDL_Rect strip{0, game.h, targetWidth, targetHeight - game.h};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &strip);
    }
    bool clipped = false;

    // Pictures about to scroll into view are asked for ahead, so they are there when they show.
    for (const Sprite* near : list.nearby) stillComing(*near);
    for (const DrawItem& item : list.items) {
        if (item.fill <= 0) continue;  // an empty fill draws nothing, not a one-pixel sliver
        if (item.wholeScreen == clipped) {
            clipped = !item.wholeScreen;
            SDL_RenderSetClipRect(renderer_, clipped ? &game : nullptr);
        }
        const float left = item.dest.center.x - item.dest.size.x * 0.5f, top = item.dest.center.y - item.dest.size.y * 0.5f;
        const SDL_Rect whole = toTarget(left, top, item.dest.size.x, item.dest.size.y, scale);
        if (whole.w <= 0 || whole.h <= 0) continue;
        switch (item.kind) {
        case DrawItem::Kind::Rect: {
            SDL_SetRenderDrawColor(renderer_, channel(item.color.r), channel(item.color.g), channel(item.color.b), channel(item.color.a));
            const SDL_Rect filled{whole.x, whole.y, static_cast<int>(std::lround(static_cast<float>(whole.w) * item.fill)), whole.h};
            SDL_RenderFillRect(renderer_, &filled);
            break;
        }
        case DrawItem::Kind::Sprite: {
            if (drawSlicedShape(item, whole)) break;
            SDL_Texture* t = spriteTexture(*item.sprite, whole.w, whole.h);
            if (!t) break;
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            SDL_SetTextureColorMod(t, channel(item.color.r), channel(item.color.g), channel(item.color.b));
            SDL_SetTextureAlphaMod(t, channel(item.color.a));
            const SDL_Rect src{0, 0, static_cast<int>(std::lround(static_cast<float>(tw) * item.fill)), th};
            if (src.w <= 0) break;
            const SDL_Rect dest{whole.x, whole.y, static_cast<int>(std::lround(static_cast<float>(whole.w) * item.fill)), whole.h};
            // The rotating copy is far slower in software; most sprites stand straight.
            if (item.rotation == 0) SDL_RenderCopy(renderer_, t, &src, &dest);
            else SDL_RenderCopyEx(renderer_, t, &src, &dest, -item.rotation, nullptr, SDL_FLIP_NONE);
            break;
        }
        case DrawItem::Kind::Text:
            drawText(item, scale);
            break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Textures not drawn for a while are dropped, so changing labels and pulsing sizes do not pile up.
    if (texts_.size() > 256)
        std::erase_if(texts_, [this](const auto& e) { return e.second.lastUsed + 120 < frame_; });
    if (motions_.size() > 256) std::erase_if(motions_, [this](const auto& e) { return e.second.frame + 120 < frame_; });
    dropUnused();
}

void SdlRenderer::dropUnused() {
    auto stale = [this](std::uint64_t lastUsed) { return lastUsed + 120 < frame_; };
    if (sprites_.size() > 512 || spriteBytes_ > kSpriteBytes)
        std::erase_if(sprites_, [&](const auto& e) {
            if (!stale(e.second.lastUsed)) return false;
            spriteBytes_ -= e.second.bytes;
            return true;
        });
    if (pictureBytes_ > kPictureBytes)
        std::erase_if(pictures_, [&](const auto& e) {
            if (!stale(e.second.lastUsed)) return false;
            pictureBytes_ -= e.second.bytes;
            return true;
        });
}

}  // namespace lg::sdl
