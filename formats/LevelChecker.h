#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/LevelFile.h"

namespace lg {

// One broken rule of a level file.
struct LevelFault {
    int lineNumber = 0;
    std::string message;
    // Blocking faults keep the level from loading (size before the grid, well-formed numbers and
    // fields within their bounds, a target that fits its mode, enough letters A to Z for the open
    // cells, at least one open cell). The others load and play, but a shipped level should not
    // have them (no moves, stars out of order or out of reach, a board that does not fit the screen).
    bool blocking = true;
};

// Every rule of the level format that the level breaks, in line order. A field that is refused
// is reported once: what would follow from it (a board of that size, say) is not checked.
// `commonWords` are the word lists' words (those of 3 and 4 letters count): a level whose first
// board, however its letters are dealt, can hold none of them is warned about. Without them that
// rule is not checked.
std::vector<LevelFault> checkLevel(const LevelData& level, const std::vector<std::string>& commonWords = {});
// A level file of that many bytes is refused unread (the fault of line 1) when it is too large.
std::optional<LevelFault> levelFileSizeFault(std::uintmax_t bytes);
// The same for a file's text.
inline std::vector<LevelFault> checkLevelText(std::string_view text, const std::vector<std::string>& commonWords = {}) {
    if (auto tooLarge = levelFileSizeFault(text.size())) return {*tooLarge};
    return checkLevel(parseLevel(text), commonWords);
}
// The lines of a file's text (for tools and tests that look at one line).
inline std::vector<LevelLine> parseLevelText(std::string_view text) { return parseLevel(text).lines; }

[[nodiscard]] bool hasBlockingFault(const std::vector<LevelFault>& faults);

// "Levels/12.txt:4: message" ("warning: " before the message of one that does not block).
std::string describeFault(const std::string& file, const LevelFault& fault);
// The same, a line each, for a fault list.
std::string describeFaults(const std::string& file, const std::vector<LevelFault>& faults);

}  // namespace lg
