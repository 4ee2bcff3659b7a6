/*
 * Cuts the text of a level file into keyed lines and reports the format rules they break.
 * parseLevelText makes the lines; a Checker then walks them in file order, noting sizes, counts
 * and line numbers in its members, and afterwards judges what needs the whole file, such as a
 * missing key or too few letters. Order matters within the file: a TARGET is read by the mode
 * known so far, and grid rows need a SIZE before them.
 */
#include "board/LevelFile.h"

#include <algorithm>
#include <cctype>

#include "board/GameUtils.h"

namespace lg {

namespace {

struct KeySpec {
    LevelKey key;
    std::string_view prefix;     // what the line begins with
    std::string_view keyWord;    // removed from the whole line; empty: the line is ignored
    std::string_view separator;  // what the value is cut at
};

// The first matching prefix wins. A prefix that ends in a space needs that space in the file: a
// bare "SIZE" is taken for a grid row, while a bare "LIMIT" is still a LIMIT line.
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

// The word must not be empty: find would match it at the same place again and the loop would never
// advance. parseLevelText therefore skips keys without a key word.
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

// The largest board that fits the screen, and the largest one we build at all.
constexpr int kMaxColumns = 12;
constexpr int kMaxRows = 12;
constexpr int kMaxCells = kMaxBoardCells;
// The most points one move can bring: a word over the whole largest board, 10 points a cell.
constexpr int kBestPointsPerMove = 10 * kMaxColumns * kMaxRows;

// One instance checks one text, as run moves the findings out. In the members ending in Line_, 0
// means that the key has not been seen, which works because line numbers start at 1.
class Checker {
public:
    explicit Checker(std::vector<LevelLine> lines) : lines_(std::move(lines)) {}

    std::vector<LevelFault> run() {
        for (const LevelLine& line : lines_) checkLine(line);
        checkWhole();
        // checkWhole adds findings for earlier lines, so they are sorted afterwards; the stable
        // sort keeps findings on the same line in the order they were made.
        std::stable_sort(faults_.begin(), faults_.end(),
                         [](const LevelFault& a, const LevelFault& b) { return a.lineNumber < b.lineNumber; });
        return std::move(faults_);
    }

private:
    void fault(int line, std::string message) { faults_.push_back({line, std::move(message), true}); }
    void warning(int line, std::string message) { faults_.push_back({line, std::move(message), false}); }

    // Callers index the fields only after this returned true; "SIZE 9" has one field and stops
    // here.
    bool fieldCount(const LevelLine& line, std::size_t wanted, std::string_view key) {
        if (line.fields.size() == wanted) return true;
        fault(line.lineNumber, std::string(key) + " needs " + std::to_string(wanted) + " fields, not " +
                                   std::to_string(line.fields.size()) + " ('" + line.value + "')");
        return false;
    }

    // Callers chain the range check behind this with &&, so a text that is not a number gets one
    // message and not a second one about its range.
    bool integer(const LevelLine& line, const std::string& text, std::string_view what, int& out) {
        if (parseInt(text, out)) return true;
        fault(line.lineNumber, std::string(what) + " is not a whole number: '" + text + "'");
        return false;
    }

    void checkLine(const LevelLine& line) {
        switch (line.key) {
        case LevelKey::Mode:
            mode_ = line.value;
            modeLine_ = line.lineNumber;
            // Only a warning, but checkTarget then leaves the goal unread, since it cannot tell
            // which form it should have.
            if (mode_ != "0" && mode_ != "1" && mode_ != "2")
                warning(line.lineNumber, "MODE must be 0, 1 or 2, not '" + mode_ + "'");
            break;
        case LevelKey::Pos:
            if (fieldCount(line, 2, "POS")) {
                for (const auto& f : line.fields) {
                    float v = 0;
                    if (!parseFloat(f, v)) fault(line.lineNumber, "POS value is not a number: '" + f + "'");
                }
            }
            break;
        case LevelKey::Words:
            wordsLine_ = line.lineNumber;
            for (const auto& word : line.fields)
                for (char c : word) {
                    // The cast matters: isalpha is undefined for negative values, which a plain
                    // char can hold for bytes above 127. The letters add up over all words and all
                    // WORDS lines, for comparison with the open cells.
                    if (std::isalpha(static_cast<unsigned char>(c))) {
                        ++letters_;
                    } else {
                        fault(line.lineNumber, "level word '" + word + "' holds a character that is not a letter A to Z");
                        // Leaves only this word, so it gets a single message and its remaining
                        // letters are not counted: "CA7S" adds 2.
                        break;
                    }
                }
            break;
        case LevelKey::Target: checkTarget(line); break;
        case LevelKey::Size:
            if (sizeLine_ != 0) fault(line.lineNumber, "a second SIZE line (the first is on line " + std::to_string(sizeLine_) + ")");
            // Keeps the first SIZE line for messages, although the values of a second one still
            // replace the dimensions.
            if (sizeLine_ == 0) sizeLine_ = line.lineNumber;
            if (fieldCount(line, 2, "SIZE") && integer(line, line.fields[0], "SIZE columns", columns_) &&
                integer(line, line.fields[1], "SIZE rows", rows_)) {
                // Dividing avoids the overflow that columns times rows could cause, and rows below
                // 1 are ruled out before the division. With 64 rows the limit is 4096 / 64 = 64
                // columns, so 65x64 is refused.
                if (columns_ < 1 || rows_ < 1 || columns_ > kMaxCells / rows_) {
                    fault(line.lineNumber, "SIZE must be at least 1x1 and at most " + std::to_string(kMaxCells) +
                                               " cells, not " + line.value);
                    // A zero size makes checkWhole skip the cell count and puts every special grid
                    // code outside the board.
                    columns_ = rows_ = 0;
                } else {
                    if (columns_ > kMaxColumns || rows_ > kMaxRows)
                        warning(line.lineNumber, "a board of " + line.value + " does not fit the screen (at most " +
                                                     std::to_string(kMaxColumns) + "x" + std::to_string(kMaxRows) + ")");
                    // Every cell starts open, so cells that no grid row mentions count as open
                    // too.
                    closed_.assign(static_cast<std::size_t>(columns_ * rows_), false);
                }
            }
            break;
        case LevelKey::Limit:
            limitLine_ = line.lineNumber;
            if (fieldCount(line, 2, "LIMIT")) {
                int kind = 0;
                // The kind only has to be a number; its value is not used here.
                integer(line, line.fields[0], "LIMIT kind", kind);
                if (integer(line, line.fields[1], "LIMIT moves", moves_) && moves_ < 1)
                    warning(line.lineNumber, "LIMIT must give at least one move, not " + line.fields[1]);
            }
            break;
        case LevelKey::Stars:
            starsLine_ = line.lineNumber;
            if (fieldCount(line, 3, "STARS")) {
                bool ok = true;
                // The call stands before "&& ok" so that each unreadable threshold is reported,
                // not just the first.
                for (int i = 0; i < 3; ++i) ok = integer(line, line.fields[static_cast<std::size_t>(i)], "STARS threshold", stars_[i]) && ok;
                if (ok && !(0 < stars_[0] && stars_[0] < stars_[1] && stars_[1] < stars_[2]))
                    warning(line.lineNumber, "STARS thresholds must be above 0 and ascending, not " + line.value);
                // Zero switches off the test in checkWhole whether three stars can be reached.
                if (!ok) stars_[2] = 0;
            }
            break;
        // These lines are accepted unchecked; the parser gives them neither value nor fields.
        case LevelKey::ColorLimit:
        case LevelKey::CollectCount:
        case LevelKey::CollectItems: break;
        case LevelKey::GridRow: checkGridRow(line); break;
        }
    }

    // The goal's form follows the mode: points in mode 0, count-letter in mode 1, count-length in
    // mode 2. In mode 1, "TARGET 5-A/2" has the fields "5-A" and "2", and the goal splits into 5
    // and A.
    void checkTarget(const LevelLine& line) {
        targetLine_ = line.lineNumber;
        // Only noted here. It becomes a fault if a MODE line follows; without one the level is
        // played for a score and the order does not matter.
        if (modeLine_ == 0) targetBeforeMode_ = line.lineNumber;
        if (!fieldCount(line, 2, "TARGET")) return;
        if (integer(line, line.fields[1], "TARGET stars", requiredStars_) && (requiredStars_ < 1 || requiredStars_ > 3))
            warning(line.lineNumber, "TARGET stars must be 1, 2 or 3, not " + line.fields[1]);
        const std::string& goal = line.fields[0];
        if (mode_ == "0") {
            integer(line, goal, "TARGET score", targetScore_);
            return;
        }
        if (mode_ != "1" && mode_ != "2") return;
        const auto parts = splitDroppingEmpty(goal, "-");
        if (parts.size() != 2) {
            fault(line.lineNumber, "TARGET goal must be count-" + std::string(mode_ == "1" ? "letter" : "length") + ", not '" + goal + "'");
            return;
        }
        int count = 0;
        if (integer(line, parts[0], "TARGET count", count) && count < 1)
            warning(line.lineNumber, "TARGET count must be at least 1, not " + parts[0]);
        if (mode_ == "1") {
            if (parts[1].size() != 1 || parts[1][0] < 'A' || parts[1][0] > 'Z')
                fault(line.lineNumber, "TARGET letter must be one capital letter A to Z, not '" + parts[1] + "'");
        } else {
            int length = 0;
            if (integer(line, parts[1], "TARGET word length", length) && length < 3)
                warning(line.lineNumber, "TARGET word length must be 3 or more, not " + parts[1]);
        }
    }

    void checkGridRow(const LevelLine& line) {
        // Counts rejected rows as well, so the row numbers in messages match the position among
        // the grid rows.
        const int y = gridRow_++;
        if (sizeLine_ == 0) {
            fault(line.lineNumber, "grid row before the SIZE line");
            return;
        }
        for (std::size_t x = 0; x < line.fields.size(); ++x) {
            // Fields are never empty, because the parser drops empty pieces, so the first
            // character exists.
            const char code = line.fields[x][0];
            const bool special = code == '0' || code == '2' || code == '3' || code == '4';
            const bool inside = static_cast<int>(x) < columns_ && y < rows_;
            // Only the four special codes are faulted outside the board; other entries beyond its
            // edge pass without a message.
            if (special && !inside) {
                fault(line.lineNumber, std::string("grid code ") + code + " at column " + std::to_string(x) + ", row " +
                                           std::to_string(y) + " lies outside the " + std::to_string(columns_) + "x" +
                                           std::to_string(rows_) + " board");
            } else if (code == '0' && inside) {
                // Cells are stored row by row: column 2 of row 1 on a board 9 wide is index 1 * 9
                // + 2 = 11.
                closed_[static_cast<std::size_t>(y * columns_ + static_cast<int>(x))] = true;
            }
        }
    }

    void checkWhole() {
        const int last = lines_.empty() ? 1 : lines_.back().lineNumber;
        if (sizeLine_ == 0) fault(last, "no SIZE line");
        if (targetLine_ == 0) fault(last, "no TARGET line");
        if (wordsLine_ == 0) fault(last, "no WORDS line");
        if (limitLine_ == 0) warning(last, "no LIMIT line (the level gets 99 moves)");
        if (starsLine_ == 0) warning(last, "no STARS line");
        if (modeLine_ == 0) warning(last, "no MODE line (the level is played for a score)");
        if (modeLine_ != 0 && targetBeforeMode_ != 0)
            fault(targetBeforeMode_, "TARGET comes before MODE; the target is read by the mode");
        if (columns_ > 0) {
            const int open = static_cast<int>(std::count(closed_.begin(), closed_.end(), false));
            if (open == 0) warning(sizeLine_, "every cell of the board is closed");
            // A 9x9 board with 3 closed cells has 78 open ones, so 77 letters are a fault; surplus
            // letters are not reported.
            if (wordsLine_ != 0 && letters_ < open)
                fault(wordsLine_, "the level words hold " + std::to_string(letters_) + " letters for " +
                                      std::to_string(open) + " open cells");
        }
        // The limit is 10 * 12 * 12 = 1440 points a move, so with 5 moves a third star above 7200
        // is reported. Values left at 0 skip the test.
        if (moves_ > 0 && stars_[2] > 0 && stars_[2] > moves_ * kBestPointsPerMove)
            warning(starsLine_, "three stars need " + std::to_string(stars_[2]) + " points, more than " +
                                  std::to_string(moves_) + " moves can bring");
        if (mode_ == "0" && targetScore_ > 0 && moves_ > 0 && targetScore_ > moves_ * kBestPointsPerMove)
            warning(targetLine_, "the target score " + std::to_string(targetScore_) + " cannot be reached in " +
                                   std::to_string(moves_) + " moves");
    }

    std::vector<LevelLine> lines_;
    std::vector<LevelFault> faults_;
    std::string mode_ = "0";
    int targetBeforeMode_ = 0;
    int modeLine_ = 0, wordsLine_ = 0, targetLine_ = 0, sizeLine_ = 0, limitLine_ = 0, starsLine_ = 0;
    int columns_ = 0, rows_ = 0, gridRow_ = 0, letters_ = 0, moves_ = 0, requiredStars_ = 0, targetScore_ = 0;
    int stars_[3] = {0, 0, 0};
    std::vector<bool> closed_;
};

}  // namespace

// Text that matches no key counts as a grid row, including a misspelled key or one with a space in
// front, and so moves the row count in the checker.
LevelKey levelKeyOf(std::string_view line) {
    for (const KeySpec& spec : kKeys)
        if (line.starts_with(spec.prefix)) return spec.key;
    return LevelKey::GridRow;
}

std::vector<LevelLine> parseLevelText(std::string_view text) {
    std::vector<LevelLine> lines;
    int number = 0;
    std::size_t start = 0;
    // The bound includes the end of the text: after a final line feed one last empty piece is
    // read, dropped, and ends the loop.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        // Counted before the test for an empty line, so that numbers match what an editor shows.
        ++number;
        const std::string_view raw = text.substr(start, stop - start);
        if (!raw.empty()) {
            LevelLine line;
            line.lineNumber = number;
            line.key = levelKeyOf(raw);
            // For a grid row this finds nothing and returns the end, so the grid row branch has to
            // come before spec is dereferenced.
            const auto spec = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeySpec& s) { return s.key == line.key; });
            if (line.key == LevelKey::GridRow) {
                line.value = std::string(raw);
                line.fields = splitDroppingEmpty(raw, " ");
            } else if (!spec->keyWord.empty()) {
                line.value = std::string(trimmed(removeAll(raw, spec->keyWord)));
                // "SIZE 9/8" leaves "9/8" as the value and 9 and 8 as fields. A key without a
                // separator, as MODE, gets its whole value as one field, even when that is empty.
                line.fields = spec->separator.empty() ? std::vector<std::string>{line.value}
                                                      : splitDroppingEmpty(line.value, spec->separator);
            }
            lines.push_back(std::move(line));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<LevelFault> checkLevelText(std::string_view text) { return Checker(parseLevelText(text)).run(); }

// False for an empty list and for one that holds only warnings.
bool hasBlockingFault(const std::vector<LevelFault>& faults) {
    return std::any_of(faults.begin(), faults.end(), [](const LevelFault& f) { return f.blocking; });
}

std::string describeFault(const std::string& file, const LevelFault& fault) {
    return file + ":" + std::to_string(fault.lineNumber) + ": " + (fault.blocking ? "" : "warning: ") + fault.message;
}

std::string describeFaults(const std::string& file, const std::vector<LevelFault>& faults) {
    std::string out;
    for (const auto& f : faults) out += describeFault(file, f) + "\n";
    return out;
}

}  // namespace lg
