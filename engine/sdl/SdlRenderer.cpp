#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"

namespace lg::sdl {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

std::uint32_t packColor(Color c) {
    return (std::uint32_t{channel(c.r)} << 24) | (std::uint32_t{channel(c.g)} << 16) | (std::uint32_t{channel(c.b)} << 8) | channel(c.a);
}

// Coverage of a pixel by a rounded rectangle of half size (hx, hy) and corner radius r, centred at
// the origin: 1 inside, 0 outside, a one-pixel ramp at the edge for smooth outlines.
float coverage(float px, float py, float hx, float hy, float r) {
    const float qx = std::fabs(px) - (hx - r);
    const float qy = std::fabs(py) - (hy - r);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    const float inside = std::min(std::max(qx, qy), 0.f);
    const float distance = outside + inside - r;
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path fontFile, Log& log)
    : renderer_(renderer), fontFile_(std::move(fontFile)), log_(log) {
    // Sprites are drawn larger and smaller than their pixels: smooth them, do not block them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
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

Surface SdlRenderer::drawShape(const Sprite& s) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    const float hx = static_cast<float>(s.width) * 0.5f, hy = static_cast<float>(s.height) * 0.5f;
    const float r = std::clamp(s.cornerRadius, 0.f, 0.5f) * static_cast<float>(std::min(s.width, s.height));
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f - hx, py = static_cast<float>(y) + 0.5f - hy;
            const float outer = coverage(px, py, hx, hy, r);
            const float inner = s.outlineWidth > 0
                                    ? coverage(px, py, hx - s.outlineWidth, hy - s.outlineWidth, std::max(0.f, r - s.outlineWidth))
                                    : outer;
            // Fill inside, outline in the ring between the inner and the outer edge.
            const float fillA = inner * s.fill.a, ringA = (outer - inner) * s.outline.a;
            const float a = fillA + ringA;
            Uint8* p = pixels + y * surface->pitch + x * 4;
            if (a <= 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            p[0] = channel((s.fill.r * fillA + s.outline.r * ringA) / a);
            p[1] = channel((s.fill.g * fillA + s.outline.g * ringA) / a);
            p[2] = channel((s.fill.b * fillA + s.outline.b * ringA) / a);
            p[3] = channel(a);
        }
    }
    if (!s.glyph.empty()) {
        if (TTF_Font* f = font(static_cast<int>(std::lround(s.glyphSize * static_cast<float>(s.height))))) {
            const SDL_Color c{channel(s.glyphColor.r), channel(s.glyphColor.g), channel(s.glyphColor.b), channel(s.glyphColor.a)};
            Surface text(TTF_RenderUTF8_Blended(f, s.glyph.c_str(), c));
            if (text) {
                SDL_Rect dest{(s.width - text->w) / 2, (s.height - text->h) / 2, text->w, text->h};
                SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(text.get(), nullptr, surface.get(), &dest);
            }
        }
    }
    return surface;
}

SDL_Texture* SdlRenderer::spriteTexture(const Sprite& sprite) {
    auto it = sprites_.find(&sprite);
    if (it != sprites_.end()) return it->second.get();
    Surface surface = sprite.kind == Sprite::Kind::File ? Surface(IMG_Load(sprite.file.c_str())) : drawShape(sprite);
    if (!surface) {
        log_.error("Sprite " + sprite.name + " could not be drawn: " + SDL_GetError());
        return (sprites_[&sprite] = nullptr).get();
    }
    Texture texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return (sprites_[&sprite] = std::move(texture)).get();
}

SDL_Texture* SdlRenderer::textTexture(const std::string& text, int pixelSize, Color color, int wrapWidth, TextAlign align,
                                      int& w, int& h) {
    auto key = std::make_tuple(text, pixelSize, packColor(color), wrapWidth * 4 + static_cast<int>(align));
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
        entry.width = surface->w;
        entry.height = surface->h;
        it = texts_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    w = it->second.width;
    h = it->second.height;
    return it->second.texture.get();
}

void SdlRenderer::drawText(const DrawItem& item, float scale) {
    int w = 0, h = 0;
    const int px = static_cast<int>(std::lround(item.fontSize * scale));
    SDL_Texture* t = textTexture(item.text, px, item.color, static_cast<int>(item.dest.size.x * scale), item.align, w, h);
    if (!t) return;
    const float dw = static_cast<float>(w) / scale, dh = static_cast<float>(h) / scale;
    float x = item.dest.center.x - dw * 0.5f;
    if (item.align == TextAlign::Left) x = item.dest.center.x - item.dest.size.x * 0.5f;
    if (item.align == TextAlign::Right) x = item.dest.center.x + item.dest.size.x * 0.5f - dw;
    const SDL_FRect dest{x, item.dest.center.y - dh * 0.5f, dw, dh};
    SDL_RenderCopyF(renderer_, t, nullptr, &dest);
}

void SdlRenderer::draw(const DrawList& list) {
    ++frame_;
    if (list.spriteGeneration != spriteGeneration_) {
        sprites_.clear();
        spriteGeneration_ = list.spriteGeneration;
    }
    // The canvas has the target's shape, so it fills the target; a pixel of rounding at an edge
    // shows the background too.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(list.canvas.x), static_cast<int>(list.canvas.y));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(list.background.r), channel(list.background.g), channel(list.background.b), 255);
    SDL_RenderClear(renderer_);

    float scale = 1, unusedY = 1;
    SDL_RenderGetScale(renderer_, &scale, &unusedY);

    for (const DrawItem& item : list.items) {
        if (item.fill <= 0) continue;  // an empty fill draws nothing, not a one-pixel sliver
        const SDL_FRect dest{item.dest.center.x - item.dest.size.x * 0.5f, item.dest.center.y - item.dest.size.y * 0.5f,
                             item.dest.size.x * item.fill, item.dest.size.y};
        switch (item.kind) {
        case DrawItem::Kind::Rect:
            SDL_SetRenderDrawColor(renderer_, channel(item.color.r), channel(item.color.g), channel(item.color.b), channel(item.color.a));
            SDL_RenderFillRectF(renderer_, &dest);
            break;
        case DrawItem::Kind::Sprite: {
            SDL_Texture* t = spriteTexture(*item.sprite);
            if (!t) break;
            SDL_SetTextureColorMod(t, channel(item.color.r), channel(item.color.g), channel(item.color.b));
            SDL_SetTextureAlphaMod(t, channel(item.color.a));
            const SDL_Rect src{0, 0, static_cast<int>(std::lround(static_cast<float>(item.sprite->width) * item.fill)), item.sprite->height};
            if (src.w <= 0) break;
            SDL_RenderCopyExF(renderer_, t, &src, &dest, -item.rotation, nullptr, SDL_FLIP_NONE);
            break;
        }
        case DrawItem::Kind::Text:
            drawText(item, scale);
            break;
        }
    }
    // Text textures not drawn for a while are dropped, so changing labels do not pile up.
    if (texts_.size() > 256)
        std::erase_if(texts_, [this](const auto& e) { return e.second.lastUsed + 120 < frame_; });
}

}  // namespace lg::sdl
