#pragma once
#include <functional>
#include <string_view>

namespace lg {

// How a font measures text, in pixels, at a pixel size.
struct TextMetrics {
    std::function<int(std::string_view text, int pixelSize)> width;  // one line of text
    std::function<int(int pixelSize)> lineHeight;                     // from one line to the next
};

// The size a label's text is drawn at: its own size when the text fits its box, else the largest
// smaller one at which it does (never below a floor of 40% of its own size), so a count of four
// digits or a long level number shrinks instead of wrapping or covering its neighbours. Fitting
// means every word within the box's width, and the lines the text wraps into (at its line feeds
// and, where a line is too wide, at blanks) within its height; a box lower than one line still
// holds one line.
int fittedTextSize(std::string_view text, int pixelSize, int boxWidth, int boxHeight, const TextMetrics& metrics);

}  // namespace lg
