#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace lg {

// How a font measures text, in pixels, at a pixel size.
struct TextMetrics {
    std::function<int(std::string_view text, int pixelSize)> width;  // one line of text
    std::function<int(int pixelSize)> lineHeight;                    // from one line to the next
};

// The size a label's text is drawn at: its own size when the text fits its box, else the largest
// smaller one at which it does (never below a floor of 40% of its own size), so a count of four
// digits or a long level number shrinks instead of wrapping or covering its neighbours. Fitting
// means every word within the box's width, and the lines the text wraps into (at its line feeds
// and, where a line is too wide, at blanks) within its height; a box lower than one line still
// holds one line. The work is bounded by what the box holds, however long the text.
int fittedTextSize(std::string_view text, int pixelSize, int boxWidth, int boxHeight, const TextMetrics& metrics);

// What of a text its box shows at a size: the whole text when its lines fit the box's height;
// else the beginning that fills those lines, followed by an ellipsis. Wrapped as above, except
// that a word wider than the box is cut where it overflows (as the renderer wraps it). Only what
// the box holds is measured, so a text of a megabyte costs what one of a few lines does.
std::string shownText(std::string_view text, int pixelSize, int boxWidth, int boxHeight, const TextMetrics& metrics);

}  // namespace lg
