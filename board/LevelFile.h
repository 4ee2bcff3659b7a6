#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// The keys a level file line can begin with, in the order they are tested.
enum class LevelKey { Mode, Pos, Words, Target, Size, Limit, ColorLimit, Stars, CollectCount, CollectItems, GridRow };

// The largest board that is built at all (a level file may ask for more; it is refused).
constexpr int kMaxBoardCells = 64 * 64;

// One non-empty line of a level file, cut into its fields.
struct LevelLine {
    int lineNumber = 0;  // 1-based, counting the empty lines too, for messages
    LevelKey key = LevelKey::GridRow;
    std::string value;                // key lines: the value after removing the key word and trimming
    std::vector<std::string> fields;  // the value (or the grid row) cut at the key's separator
};

// Cuts a level file into lines at line feeds (dropping empty ones; a carriage return stays in its
// line) and gives every line its key and fields.
std::vector<LevelLine> parseLevelText(std::string_view text);

// Which key a line starts with: a plain, case-sensitive prefix test in the file format's order.
LevelKey levelKeyOf(std::string_view line);

// One broken rule of a level file.
struct LevelFault {
    int lineNumber = 0;
    std::string message;
    // Blocking faults keep the level from loading as written (size before the grid, well-formed
    // numbers and fields, a target that fits its mode, enough letters A to Z for the open cells).
    // The others load and play, but a shipped level should not have them (no moves, stars out
    // of order or out of reach, a board too large for the screen).
    bool blocking = true;
};

// Every rule of the level format that the text breaks, in line order.
std::vector<LevelFault> checkLevelText(std::string_view text);

[[nodiscard]] bool hasBlockingFault(const std::vector<LevelFault>& faults);

// "Levels/12.txt:4: message" ("warning: " before the message of one that does not block).
std::string describeFault(const std::string& file, const LevelFault& fault);
// The same, a line each, for a fault list.
std::string describeFaults(const std::string& file, const std::vector<LevelFault>& faults);

}  // namespace lg
