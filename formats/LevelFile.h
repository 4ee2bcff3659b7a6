#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// What a level asks the player for: the map's target icon reads a level's MODE as one of these.
enum class Target {
    SCORE = 0,
    COLLECT = 1,
    INGREDIENT = 2,
    BLOCKS = 3
};
// The first field of LIMIT: the board always counts moves; only the map icon tells TIME apart.
enum class LIMIT {
    MOVES = 0,
    TIME = 1
};

// The keys a level file line can begin with, in the order they are tested.
enum class LevelKey {
    Mode,
    Pos,
    Words,
    Target,
    Size,
    Limit,
    ColorLimit,
    Stars,
    CollectCount,
    CollectItems,
    GridRow
};

// A level's game mode, read once from its MODE text: "0" reach a score, "1" collect a letter,
// "2" make words of a length. Any other text is none of them: such a level is never won (the
// map's target icon still reads the number, Target).
enum class GameMode {
    Score,
    Letter,
    Words,
    Other
};
[[nodiscard]] GameMode gameModeOf(std::string_view modeText);

// A grid piece by its first character: 0 closes the cell, a power's grid code (formats/Powers.h)
// presets a tile of that power. A power piece's code is its power's number.
enum class CellCode {
    Open = 0,
    Power1 = 1,
    Power2 = 2,
    Power3 = 3,
    Closed = -1
};
// The power a grid piece presets; 0 for an open or a closed cell.
constexpr int presetPower(CellCode code) { return code == CellCode::Closed ? 0 : static_cast<int>(code); }

// What a level may ask for at most. Larger values are refused, so no count or score a level sets
// can overflow the game's arithmetic.
inline constexpr int kMaxBoardCells = 64 * 64;  // the largest board that is built at all
inline constexpr int kMaxMoves = 999;
inline constexpr int kMaxScore = 10'000'000;   // star thresholds and a target score
inline constexpr int kMaxTargetCount = 9'999;  // letters or words to collect
inline constexpr int kMaxWordLength = 64;
// A level file is a few hundred bytes; one past this is refused before it is read.
inline constexpr std::uintmax_t kMaxLevelFileBytes = 64 * 1024;

// A TARGET line read once: "<goal>/<stars>". The goal is the score to reach in a score level,
// and "<count>-<letter>" ("3-H") or "<count>-<length>" ("2-5") in the collecting modes.
struct LevelTarget {
    std::vector<std::string> fields;  // the line's fields as they stand
    std::string goal;                 // field 0, "" without one
    // The goal cut at its dash (empty pieces dropped): the count, then the letter or the word
    // length; "" where a piece is missing, and 0 for a piece that is not a number.
    std::vector<std::string> goalParts;
    std::string count, second;
    int countValue = 0, secondValue = 0;
};
[[nodiscard]] LevelTarget levelTargetOf(const std::vector<std::string>& fields);

// One non-blank line of a level file, cut into its fields, with its numbers read once.
struct LevelLine {
    int lineNumber = 0;  // 1-based, counting the empty lines too, for messages
    LevelKey key = LevelKey::GridRow;
    std::string value;                // key lines: the value after removing the key word and trimming
    std::vector<std::string> fields;  // the value (or the grid row) cut at the key's separator
    // Each field read as a whole number (SIZE, LIMIT, STARS, the TARGET stars) or a decimal (POS);
    // nothing where the field is not one. Filled for the keys whose fields are numbers.
    std::vector<std::optional<int>> integers;
    std::vector<std::optional<float>> decimals;
    std::vector<CellCode> cells;  // grid rows: one code per piece
    LevelTarget target;           // TARGET lines: the fields read as a target

    // Field i's number, 0 when it is missing or not a number.
    [[nodiscard]] int integerOr0(std::size_t i) const { return i < integers.size() && integers[i] ? *integers[i] : 0; }
    [[nodiscard]] float decimalOr0(std::size_t i) const { return i < decimals.size() && decimals[i] ? *decimals[i] : 0.f; }
};

// A level file, read once: its lines in file order (the loader acts on them one by one, as later
// lines may build on earlier ones) and what they add up to, as the last line of each key leaves it.
struct LevelData {
    std::vector<LevelLine> lines;
    std::string mode = "0";  // the last MODE value, as text
    bool hasMode = false;
    LevelTarget target;  // the last TARGET line
    float posX = 0, posY = 0;
    int columns = 0, rows = 0;  // the first SIZE line, when both fields are whole numbers
    LIMIT limitKind = LIMIT::MOVES;
    int moves = 99;  // the last LIMIT line's moves; 99 without one
    bool hasLimit = false;
    std::array<int, 3> stars{0, 0, 0};  // the last STARS line
    bool hasStars = false;
    std::vector<std::string> words;           // the level words of the last WORDS line
    std::string letters;                      // every letter of every WORDS line, in file order
    std::vector<std::vector<CellCode>> grid;  // the grid rows, bottom row first

    // The cell's code as the grid rows give it (cells no row mentions are open).
    [[nodiscard]] CellCode cell(int x, int y) const;
    [[nodiscard]] int openCells() const;
    // MODE read as a number, as the map's target icon reads it; nothing when it is not one.
    [[nodiscard]] std::optional<int> modeNumber() const;
    // The mode as the game plays it (a score without a MODE line).
    [[nodiscard]] GameMode gameMode() const { return gameModeOf(mode); }
};

// Reads a level file: lines are cut at line feeds (empty ones and those of white space only
// dropped, a carriage return stays in its line), a byte-order mark before the first line is
// skipped, and every line gets its key, fields and numbers.
LevelData parseLevel(std::string_view text);
// The same, for the lines of these keys only (the rest is passed over: a grid costs most).
LevelData parseLevel(std::string_view text, std::initializer_list<LevelKey> only);

// Which key a line starts with: a plain, case-sensitive prefix test in the file format's order.
LevelKey levelKeyOf(std::string_view line);

}  // namespace lg
