#include "engine/render/TextFit.h"

#include <algorithm>
#include <vector>

namespace lg {

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// How many lines the text takes at this size when wrapped at the width; 0 when a word is wider.
int linesAt(std::string_view text, int px, int boxWidth, const TextMetrics& m) {
    int lines = 0;
    for (std::string_view paragraph : split(text, '\n')) {
        if (m.width(paragraph, px) <= boxWidth) {
            ++lines;
            continue;
        }
        std::string_view line;  // the words placed on the current line so far
        for (std::string_view word : split(paragraph, ' ')) {
            if (word.empty()) continue;
            if (m.width(word, px) > boxWidth) return 0;
            if (line.empty()) {
                line = word;
                continue;
            }
            const std::string_view longer(line.data(), static_cast<std::size_t>(word.data() + word.size() - line.data()));
            if (m.width(longer, px) <= boxWidth) {
                line = longer;
            } else {
                ++lines;
                line = word;
            }
        }
        ++lines;
    }
    return lines;
}

bool fits(std::string_view text, int px, int boxWidth, int boxHeight, const TextMetrics& m) {
    const int lines = linesAt(text, px, boxWidth, m);
    if (lines == 0) return false;
    const int room = std::max(1, (boxHeight + m.lineHeight(px) / 4) / std::max(1, m.lineHeight(px)));
    return lines <= room;
}

}  // namespace

int fittedTextSize(std::string_view text, int pixelSize, int boxWidth, int boxHeight, const TextMetrics& metrics) {
    if (text.empty() || pixelSize <= 1 || boxWidth <= 0 || fits(text, pixelSize, boxWidth, boxHeight, metrics)) return pixelSize;
    const int floor = std::max(1, pixelSize * 2 / 5);
    // The largest size that fits, between the floor and the label's own size.
    int lo = floor, hi = pixelSize - 1;
    if (!fits(text, lo, boxWidth, boxHeight, metrics)) return floor;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(text, mid, boxWidth, boxHeight, metrics)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

}  // namespace lg
