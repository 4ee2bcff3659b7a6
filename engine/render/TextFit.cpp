#include "engine/render/TextFit.h"

#include <algorithm>

namespace lg {

namespace {

constexpr std::string_view kEllipsis = "…";

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the text's beginning of at most n bytes that ends between two characters.
std::size_t wholeCharacters(std::string_view text, std::size_t n) {
    if (n >= text.size()) return text.size();
    while (n > 0 && isContinuation(text[n])) --n;
    return n;
}

// Whether the text is within the width. A long one is measured by beginnings of growing length,
// so a text far wider than the box costs about what the box holds, not what the text holds.
bool within(std::string_view text, int px, int width, const TextMetrics& m) {
    for (std::size_t n = 64; n < text.size(); n *= 2)
        if (m.width(text.substr(0, wholeCharacters(text, n)), px) > width) return false;
    return m.width(text, px) <= width;
}

// How many bytes of the text's beginning fit within the width, in whole characters; at least one
// character, so that a word cut across lines always moves on.
std::size_t fittingBytes(std::string_view text, int px, int width, const TextMetrics& m) {
    std::size_t fits = 0, over = std::min<std::size_t>(64, text.size());
    while (over < text.size() && m.width(text.substr(0, wholeCharacters(text, over)), px) <= width) {
        fits = over;
        over = std::min(text.size(), over * 2);
    }
    while (over - fits > 1) {
        const std::size_t mid = fits + (over - fits) / 2;
        if (m.width(text.substr(0, wholeCharacters(text, mid)), px) <= width) fits = mid;
        else over = mid;
    }
    fits = wholeCharacters(text, fits);
    if (fits == 0) {
        fits = 1;
        while (fits < text.size() && isContinuation(text[fits])) ++fits;
    }
    return fits;
}

struct Layout {
    int lines = 0;
    std::size_t end = 0;       // the bytes of the text laid out in those lines
    bool complete = false;     // the whole text, within the lines allowed
    bool wordTooWide = false;  // stopped at a word wider than the box
};

// Wraps the text at its line feeds and, where a line is too wide, at blanks, until it is all laid
// out or a line more than maxLines would be needed. breakWords: a word wider than the box is cut
// where it overflows instead of stopping the layout.
Layout layOut(std::string_view text, int px, int width, int maxLines, bool breakWords, const TextMetrics& m) {
    Layout out;
    const auto newLine = [&](std::size_t end) {
        if (out.lines == maxLines) return false;
        ++out.lines;
        out.end = end;
        return true;
    };
    for (std::size_t start = 0;;) {
        const std::size_t feed = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        if (within(paragraph, px, width, m)) {
            if (!newLine(start + paragraph.size())) return out;
        } else {
            const int linesBefore = out.lines;
            std::size_t lineStart = std::string_view::npos, lineEnd = 0;  // the words placed on the current line
            for (std::size_t at = 0; at < paragraph.size();) {
                if (paragraph[at] == ' ') {
                    ++at;
                    continue;
                }
                const std::size_t wordEnd = std::min(paragraph.find(' ', at), paragraph.size());
                if (lineStart == std::string_view::npos) {
                    const std::string_view word = paragraph.substr(at, wordEnd - at);
                    if (within(word, px, width, m)) {
                        lineStart = at;
                        lineEnd = wordEnd;
                        at = wordEnd;
                        continue;
                    }
                    if (!breakWords) {
                        out.wordTooWide = true;
                        return out;
                    }
                    at += fittingBytes(word, px, width, m);
                    if (!newLine(start + at)) return out;
                    continue;
                }
                if (within(paragraph.substr(lineStart, wordEnd - lineStart), px, width, m)) {
                    lineEnd = wordEnd;
                    at = wordEnd;
                    continue;
                }
                if (!newLine(start + lineEnd)) return out;
                lineStart = std::string_view::npos;  // the word begins the next line
            }
            if (lineStart != std::string_view::npos) {
                if (!newLine(start + lineEnd)) return out;
            } else if (out.lines == linesBefore && !newLine(start + paragraph.size())) {
                return out;  // blanks only: still a line
            }
        }
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    out.complete = true;
    out.end = text.size();
    return out;
}

int linesRoom(int px, int boxHeight, const TextMetrics& m) {
    return std::max(1, (boxHeight + m.lineHeight(px) / 4) / std::max(1, m.lineHeight(px)));
}

bool fits(std::string_view text, int px, int boxWidth, int boxHeight, const TextMetrics& m) {
    return layOut(text, px, boxWidth, linesRoom(px, boxHeight, m), false, m).complete;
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

std::string shownText(std::string_view text, int pixelSize, int boxWidth, int boxHeight, const TextMetrics& metrics) {
    if (text.empty() || pixelSize <= 0 || boxWidth <= 0) return std::string(text);
    const int room = linesRoom(pixelSize, boxHeight, metrics);
    const Layout whole = layOut(text, pixelSize, boxWidth, room, true, metrics);
    if (whole.complete) return std::string(text);
    // The lines that fit, then the ellipsis: a word fewer (or a character, in a word cut across
    // lines) until the ellipsis fits too.
    std::string_view head = text.substr(0, whole.end);
    for (int tries = 0;; ++tries) {
        while (!head.empty() && (head.back() == ' ' || head.back() == '\n')) head.remove_suffix(1);
        std::string shown = std::string(head) + std::string(kEllipsis);
        if (head.empty() || tries == 8 || layOut(shown, pixelSize, boxWidth, room, true, metrics).complete) return shown;
        const std::size_t blank = head.find_last_of(" \n");
        head = blank == std::string_view::npos || blank + 1 == head.size() ? head.substr(0, wholeCharacters(head, head.size() - 1))
                                                                           : head.substr(0, blank);
    }
}

}  // namespace lg
