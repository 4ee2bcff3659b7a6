/*
 * Reads the text of a level file into a LevelData in one pass over its lines. parseLevel cuts the
 * text at line feeds and levelKeyOf finds each line's key by its prefix; the matching entry of
 * kKeys then tells how to strip and split the line. readNumbers converts the fields, and summarise
 * folds the line into the level's totals. Bad input stops nothing: a field that is not a number
 * stays empty in its line and counts as 0 or is passed over in the totals.
 */
#include "formats/LevelFile.h"

#include <algorithm>

#include "formats/Powers.h"
#include "formats/Text.h"

namespace lg {

namespace {

struct KeySpec {
    LevelKey key;
    std::string_view prefix;     // what the line begins with
    std::string_view keyWord;    // removed from the whole line; empty: the line is ignored
    std::string_view separator;  // what the value is cut at
};

// The first matching prefix wins, so one that begins another must stand after it. A space at a
// prefix's end is part of the test: "LIMIT0/30" is a LIMIT line, but "SIZE9/9" falls through to a
// grid row.
constexpr KeySpec kKeys[] = {
    {LevelKey::Mode, "MODE", "MODE", ""},
    {LevelKey::Pos, "POS ", "POS", " "},
    {LevelKey::Words, "WORDS ", "WORDS", "-"},
    {LevelKey::Target, "TARGET ", "TARGET", "/"},
    {LevelKey::Size, "SIZE ", "SIZE", "/"},
    {LevelKey::Limit, "LIMIT", "LIMIT", "/"},
    {LevelKey::ColorLimit, "COLOR LIMIT", "", ""},
    {LevelKey::Stars, "STARS", "STARS", "/"},
    {LevelKey::CollectCount, "COLLECT COUNT ", "", ""},
    {LevelKey::CollectItems, "COLLECT ITEMS ", "", ""},
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Goes once from left to right, so a word formed by joining the remains is kept. `word` must not
// be empty: find would match at the same place for ever.
std::string removeAll(std::string_view line, std::string_view word) {
    std::string out;
    out.reserve(line.size());
    std::size_t start = 0;
    for (std::size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, start)) {
        out.append(line.substr(start, at - start));
        start = at + word.size();
    }
    out.append(line.substr(start));
    return out;
}

// Only the first character counts, so a carriage return left at the end of "0" does no harm. The
// piece must not be empty, which splitDroppingEmpty ensures.
CellCode codeOf(const std::string& piece) {
    if (piece[0] == '0') return CellCode::Closed;
    return static_cast<CellCode>(powerOfGridCode(piece[0]));  // Open (0) for a piece that presets nothing
}

// Adds one entry per field, even for a field that is no number, so that entry i always belongs to
// field i. For a target of "500/3" the integers are nothing and 3.
void readNumbers(LevelLine& line) {
    switch (line.key) {
    case LevelKey::Size:
    case LevelKey::Limit:
    case LevelKey::Stars:
        for (const auto& f : line.fields) {
            int v = 0;
            line.integers.push_back(parseInt(f, v) ? std::optional<int>(v) : std::nullopt);
        }
        break;
    case LevelKey::Target:  // the stars; the goal is read by the mode
        for (std::size_t i = 0; i < line.fields.size(); ++i) {
            int v = 0;
            line.integers.push_back(i == 1 && parseInt(line.fields[i], v) ? std::optional<int>(v) : std::nullopt);
        }
        break;
    case LevelKey::Pos:
        for (const auto& f : line.fields) {
            float v = 0;
            line.decimals.push_back(parseFloat(f, v) ? std::optional<float>(v) : std::nullopt);
        }
        break;
    case LevelKey::GridRow:
        for (const auto& piece : line.fields) line.cells.push_back(codeOf(piece));
        break;
    default: break;
    }
}

// What the line adds to the level as a whole.
void summarise(LevelData& level, const LevelLine& line, bool& sizeSeen) {
    switch (line.key) {
    case LevelKey::Mode:
        level.mode = line.value;
        level.hasMode = true;
        break;
    case LevelKey::Pos:
        level.posX = line.decimalOr0(0);
        level.posY = line.decimalOr0(1);
        break;
    case LevelKey::Words:
        level.words = line.fields;
        // The words are replaced by each WORDS line but the letters pile up: CAT-DOG followed by
        // SUN leaves the words SUN and the letters CATDOGSUN.
        for (const auto& w : line.fields) level.letters += w;
        break;
    case LevelKey::Target: level.target = line.target; break;
    case LevelKey::Size:
        if (!sizeSeen && line.integers.size() == 2 && line.integers[0] && line.integers[1]) {
            level.columns = *line.integers[0];
            level.rows = *line.integers[1];
        }
        // Set even when the numbers were unusable: after a first line "SIZE 9", a later "SIZE 9/9"
        // is ignored and the board stays 0 by 0.
        sizeSeen = true;
        break;
    case LevelKey::Limit:
        level.hasLimit = true;
        level.limitKind = line.integerOr0(0) == 1 ? LIMIT::TIME : LIMIT::MOVES;
        // "LIMIT 0/30" gives 30 moves. A line without a second field gives 0, not the default of
        // 99, which holds only when there is no LIMIT line.
        level.moves = line.integerOr0(1);
        break;
    case LevelKey::Stars:
        level.hasStars = true;
        for (std::size_t i = 0; i < 3; ++i) level.stars[i] = line.integerOr0(i);
        break;
    case LevelKey::GridRow: level.grid.push_back(line.cells); break;
    default: break;
    }
}

}  // namespace

LevelTarget levelTargetOf(const std::vector<std::string>& fields) {
    LevelTarget t;
    t.fields = fields;
    t.goal = fields.empty() ? "" : fields[0];
    t.goalParts = splitDroppingEmpty(t.goal, "-");
    t.count = t.goalParts.size() > 0 ? t.goalParts[0] : "";
    t.second = t.goalParts.size() > 1 ? t.goalParts[1] : "";
    t.countValue = intFieldOr0(t.goalParts, 0);
    t.secondValue = intFieldOr0(t.goalParts, 1);
    return t;
}

// The line is tested untrimmed, so an indented key or an unknown word counts as a grid row.
LevelKey levelKeyOf(std::string_view line) {
    for (const KeySpec& spec : kKeys)
        if (line.starts_with(spec.prefix)) return spec.key;
    return LevelKey::GridRow;
}

LevelData parseLevel(std::string_view text) { return parseLevel(text, {}); }

LevelData parseLevel(std::string_view text, std::initializer_list<LevelKey> only) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    LevelData level;
    bool sizeSeen = false;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        // Counted before any line is skipped, so messages name the right line even when `only`
        // leaves keys out.
        ++number;
        const std::string_view raw = text.substr(start, stop - start);
        // A line of nothing but white space (the CR of a blank line in a CR LF file, or stray
        // spaces) is skipped like an empty one: read as a grid row it would shift the rows above.
        const LevelKey key = levelKeyOf(raw);
        if (!trimmed(raw).empty() && (only.size() == 0 || std::find(only.begin(), only.end(), key) != only.end())) {
            LevelLine line;
            line.lineNumber = number;
            line.key = key;
            const auto spec = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeySpec& s) { return s.key == line.key; });
            // Grid rows have no entry in kKeys, so `spec` is the end iterator for them and may be
            // dereferenced only past this branch.
            if (line.key == LevelKey::GridRow) {
                line.value = std::string(raw);
                line.fields = splitDroppingEmpty(raw, " ");
            } else if (!spec->keyWord.empty()) {
                line.value = std::string(trimmed(removeAll(raw, spec->keyWord)));
                line.fields = spec->separator.empty() ? std::vector<std::string>{line.value}
                                                      : splitDroppingEmpty(line.value, spec->separator);
            }
            readNumbers(line);
            if (line.key == LevelKey::Target) line.target = levelTargetOf(line.fields);
            // Needs the numbers and the target already filled in, and must come before the line is
            // moved into the list.
            summarise(level, line, sizeSeen);
            level.lines.push_back(std::move(line));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return level;
}

// Compares the text exactly, so "01" is Other, whatever number it would read as.
GameMode gameModeOf(std::string_view modeText) {
    if (modeText == "0") return GameMode::Score;
    if (modeText == "1") return GameMode::Letter;
    if (modeText == "2") return GameMode::Words;
    return GameMode::Other;
}

CellCode LevelData::cell(int x, int y) const {
    if (y < 0 || x < 0 || y >= static_cast<int>(grid.size())) return CellCode::Open;
    const auto& row = grid[static_cast<std::size_t>(y)];
    return x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : CellCode::Open;
}

int LevelData::openCells() const {
    // Dividing instead of multiplying keeps huge sizes from overflowing, and the test for rows
    // above 0 must come first to avoid a division by zero. With 64 rows the limit is 4096 / 64 =
    // 64 columns; 65 columns give 0 open cells.
    if (columns <= 0 || rows <= 0 || columns > kMaxBoardCells / rows) return 0;
    int open = 0;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (cell(x, y) != CellCode::Closed) ++open;
    return open;
}

std::optional<int> LevelData::modeNumber() const {
    int value = 0;
    // `mode` starts as "0", so only hasMode can tell a missing MODE line from a written 0.
    if (!hasMode || !parseInt(mode, value)) return std::nullopt;
    return value;
}

}  // namespace lg
