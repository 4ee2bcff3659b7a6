#pragma once
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

namespace lg {
class Engine;
}

namespace lg::sdl {

// Draws the current frame offscreen (no window, no display needed) at width x height pixels and
// writes it as a PNG. Throws std::runtime_error on failure.
void saveScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                    const std::filesystem::path& fontFile);

// Writes pixels (RGBA, a row after another from the top) as a PNG; throws std::runtime_error.
void savePixels(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& rgba);

// A picture file (any format SDL_image reads) written again as a JPEG of that quality (1 to
// 100): for pictures without transparency that must be small. Throws std::runtime_error.
void saveAsJpeg(const std::filesystem::path& picture, const std::filesystem::path& jpeg, int quality);

// A line of text as coverage (0..255 a pixel, a row after another from the top), for tools that
// paint their own pictures. Throws std::runtime_error when the font cannot be read.
struct TextMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> cover;
};
TextMask textMask(const std::filesystem::path& fontFile, int pixelSize, const std::string& text);

// A picture made from part of the screen with a caption under it (the tutorial's pages).
struct CaptionedPicture {
    int screenWidth = 1080, screenHeight = 1920;  // the screen the frame is drawn for
    struct {
        int x = 0, y = 0, w = 1080, h = 1920;
    } crop;                          // the part of it shown, in screen pixels
    int width = 800, height = 1000;  // the picture
    int captionHeight = 220;         // the band under the picture that holds the caption
    int captionSize = 40;            // the caption's font size, in pixels
    std::string caption;
};
void saveCaptionedPicture(Engine& engine, const std::filesystem::path& file, const CaptionedPicture& page,
                          const std::filesystem::path& fontFile);

}  // namespace lg::sdl
