#pragma once
#include <filesystem>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlHandles.h"

namespace lg {
class DataArrivals;
class Log;
}  // namespace lg

namespace lg::sdl {

struct ShapeEdges;

// Draws a frame's draw list with an SDL renderer: the canvas scaled to fill the target, sprite
// pixels made on first use and cached, text rasterised at the target's real resolution.
class SdlRenderer {
public:
    // `arrivals`, when given, names the pictures still on their way: they are drawn once they come.
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path fontFile, Log& log, DataArrivals* arrivals = nullptr);
    ~SdlRenderer();

    void draw(const DrawList& list);
    // How many text pictures it has made so far (each is rasterised and uploaded).
    [[nodiscard]] std::uint64_t textsMade() const { return textsMade_; }

private:
    // A sprite's pixels at the size it is shown (width x height target pixels), so no frame has
    // to scale it: a shape drawn at that size, a PNG scaled to it once. With a graphics card
    // (a browser's WebGL too) a picture is one texture of its own pixels, scaled as it is drawn.
    SDL_Texture* spriteTexture(const Sprite& sprite, int width, int height);
    Surface loadPicture(const Sprite& sprite);
    // In a browser: a picture the page has decoded already, as a texture (nothing otherwise).
    Texture decodedByThePage(const Sprite& sprite);
    SDL_Surface* picture(const Sprite& sprite);  // a PNG's own pixels, loaded once
    // Whether a picture's file is still on its way (it is asked for, and drawn once it comes).
    bool stillComing(const Sprite& sprite);
    static constexpr long long kLargestMadeTexture = 4096LL * 4096;
    using TextKey = std::tuple<std::string, int, std::uint32_t, int>;  // text, size, colour, wrap width and alignment
    struct TextEntry {
        Texture texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextEntries = std::map<TextKey, TextEntry>;
    // The text's picture at that size, made now when it is not kept (nothing when it cannot be made).
    TextEntries::value_type* textEntry(const std::string& text, int pixelSize, Color color, int wrapWidth, TextAlign align);
    // A text whose size changes from one frame to the next (a panel popping in, a pulsing button)
    // is drawn from one picture made a quarter larger than asked, scaled down, instead of being
    // made again at each frame's size; a text that keeps its size is made at its own size, as a
    // still text always is. Nothing when the text is not moving: it is drawn at its size.
    SDL_Texture* movingText(const DrawItem& item, int px, int boxWidth, int boxHeight, int& w, int& h);
    static constexpr float kMovingTextAhead = 1.25f;
    struct TextMotion {
        int px = 0, boxWidth = 0;  // its size when last drawn
        std::uint64_t frame = 0;   // and that frame
        bool several = false;      // drawn more than once in that frame
        std::optional<TextKey> largest;
        int largestPx = 0;  // the size the picture kept for its motion was asked at
    };
    std::map<std::tuple<std::string, std::uint32_t, int>, TextMotion> motions_;  // by text, colour and alignment
    TTF_Font* font(int pixelSize);
    Surface drawShape(const Sprite& sprite, int width, int height);
    // The rounded rectangle under a shape's glyph at a size, made once for every shape that differs
    // only in its glyph (a board's letter tiles): each tile is a copy with its own glyph on it.
    using BareShapeKey = std::array<float, 12>;  // the size, edges and colours it is made of
    SDL_Surface* bareShape(const Sprite& sprite, int width, int height, const ShapeEdges& edges);
    static constexpr std::size_t kBareShapesKept = 64;
    std::map<BareShapeKey, Surface> bareShapes_;
    // A large shape with no glyph, standing straight and drawn whole, from a small picture of its
    // corners and a strip of each side (false: it is drawn from a picture of its whole size).
    bool drawSlicedShape(const DrawItem& item, const SDL_Rect& whole);
    void drawText(const DrawItem& item, float scale);
    // The size a text is drawn at in its box (target pixels), smaller than asked when it would not
    // fit, and what of it is drawn: all of it, or as much as the box shows with an ellipsis.
    struct FittedText {
        int size = 0;
        std::string shown;
    };
    const FittedText& fitted(const std::string& text, int px, int boxWidth, int boxHeight);
    std::map<std::tuple<std::string, int, int, int>, FittedText> fits_;

    SDL_Renderer* renderer_;
    MediaLibraries libraries_;
    std::filesystem::path fontFile_;
    Log& log_;
    DataArrivals* arrivals_;
    bool fontMissingLogged_ = false;
    bool picturesScaledAsDrawn_ = false;  // the renderer scales on a graphics card
    struct SpriteEntry {
        Texture texture;
        std::uint64_t lastUsed = 0;
        long long bytes = 0;
    };
    using SpriteKey = std::tuple<const Sprite*, int, int>;
    std::map<SpriteKey, SpriteEntry> sprites_;
    // The entry kept under `key`, marked as drawn this frame (none when there is none yet).
    SpriteEntry* kept(const SpriteKey& key);
    // Keeps `texture` under `key` (none is kept too, and reported: it is not made again).
    SDL_Texture* keep(const SpriteKey& key, const Sprite& sprite, Texture texture);
    Texture textureOf(Surface surface);  // nothing from nothing
    struct PictureEntry {
        Surface surface;
        std::uint64_t lastUsed = 0;
        long long bytes = 0;
    };
    std::map<const Sprite*, PictureEntry> pictures_;
    // Pixels held for sprites and for loaded pictures: past these, what has not been drawn for a
    // couple of seconds is let go (a long map scrolled end to end would keep every tile otherwise).
    static constexpr long long kSpriteBytes = 48LL << 20, kPictureBytes = 24LL << 20;
    long long spriteBytes_ = 0, pictureBytes_ = 0;
    void dropUnused();
    std::map<int, Font> fonts_;
    TextEntries texts_;
    std::uint64_t textsMade_ = 0;
    std::uint64_t frame_ = 0;
    int spriteGeneration_ = 0;
};

}  // namespace lg::sdl
