/*
 * Judges a parsed level and gives back what is wrong with it as a list in line order, each entry
 * either blocking or a mere warning. The checker goes through the level's lines once, and each
 * line's check both reports on that line and stores what later checks need: the mode, the board's
 * size, the letters, the moves. Because of that the order of lines matters: a target is read by
 * the mode known so far, and a grid row needs the size before it. When the lines are done, the
 * stored facts are compared with each other. The functions at the end turn the list into text or a
 * yes or no.
 */
#include "formats/LevelChecker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>

#include "formats/ScreenFit.h"
#include "formats/Text.h"

namespace lg {

namespace {

// No int lies outside these two, so a bound left out refuses nothing. The lower one also tells
// bounded() to word its message "at most N" instead of "from A to B".
constexpr int kNoLowerBound = std::numeric_limits<int>::min();
constexpr int kNoUpperBound = std::numeric_limits<int>::max();

// The most points one move can bring: a word over the whole largest board that fits, 10 a cell.
constexpr std::int64_t kBestPointsPerMove = 10LL * screenfit::kMaxColumns * screenfit::kMaxRows;

std::string format(float v) {
    // std::to_string gives six decimals: 2.500000 becomes "2.5". The zeros stop at the point, so
    // 10.000000 becomes "10." and then "10", not "1".
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

using LetterCounts = std::array<int, 26>;

// Whether some common word of 3 or 4 letters (and no more letters than the board has open cells)
// can be spelled from these letters. Any such word can be part of a first board: the fill deals
// `open` of the level's letters, and the others can make up the rest. With no such word in the
// list at all there is nothing to judge by.
bool someDealHoldsAShortWord(const LetterCounts& letters, int open, const std::vector<std::string>& commonWords) {
    // Becomes true at the first word of the right length made of A to Z alone. If it is still
    // false at the end the answer is true, so a list without such words causes no warning.
    bool judged = false;
    for (const std::string& word : commonWords) {
        if (word.size() < 3 || word.size() > 4) continue;
        LetterCounts need{};
        bool plain = true;
        for (char c : word) {
            const int u = std::toupper(static_cast<unsigned char>(c));
            if (u < 'A' || u > 'Z') plain = false;
            else ++need[static_cast<std::size_t>(u - 'A')];
        }
        if (!plain) continue;
        // Set before the test against the open cells: with 3 open cells and a list of 4-letter
        // words only, the list has been judged and the answer is false.
        judged = true;
        if (static_cast<int>(word.size()) > open) continue;
        bool fits = true;
        // Compared letter by letter, so repeats count: "noon" needs two N and two O, and a level
        // with one N cannot spell it.
        for (std::size_t i = 0; i < 26 && fits; ++i) fits = need[i] <= letters[i];
        if (fits) return true;
    }
    return !judged;
}

// One checker serves one run: its counts are not reset, and it keeps references to the level and
// the word list, so both must outlive it.
class Checker {
public:
    Checker(const LevelData& level, const std::vector<std::string>& commonWords) : level_(level), commonWords_(commonWords) {}

    std::vector<LevelFault> run() {
        for (const LevelLine& line : level_.lines) checkLine(line);
        checkWhole();
        // The checks of the whole level come last but often point at earlier lines, hence the
        // sort. It is stable so that several messages on one line stay in the order they were
        // found.
        std::stable_sort(faults_.begin(), faults_.end(),
                         [](const LevelFault& a, const LevelFault& b) { return a.lineNumber < b.lineNumber; });
        // A member is not moved by a plain return, so the move is spelled out to avoid copying the
        // list.
        return std::move(faults_);
    }

private:
    // The only difference between the two is the last flag, which hasBlockingFault() looks for.
    void fault(int line, std::string message) { faults_.push_back({line, std::move(message), true}); }
    void warning(int line, std::string message) { faults_.push_back({line, std::move(message), false}); }

    // Callers index line.fields only after this has returned true.
    bool fieldCount(const LevelLine& line, std::size_t wanted, std::string_view key) {
        if (line.fields.size() == wanted) return true;
        fault(line.lineNumber, std::string(key) + " needs " + std::to_string(wanted) + " fields, not " +
                                   std::to_string(line.fields.size()) + " ('" + line.value + "')");
        return false;
    }

    // Field i as a whole number from lo to hi; a refused field is reported and nothing is stored.
    bool integer(const LevelLine& line, std::size_t i, std::string_view what, int& out, int lo = kNoLowerBound,
                 int hi = kNoUpperBound) {
        std::optional<int> v;
        // A field that did not parse as a whole number has no value here, and bounded() then
        // reports it with the field's own text.
        if (i < line.integers.size() && line.integers[i]) v = *line.integers[i];
        return bounded(line, v, line.fields[i], what, lo, hi, out);
    }
    // The same check for a piece of text that is not a field of its own, such as the count in a
    // goal "3-H".
    bool integerText(const LevelLine& line, const std::string& text, std::string_view what, int& out, int lo = kNoLowerBound,
                     int hi = kNoUpperBound) {
        int v = 0;
        return bounded(line, parseInt(text, v) ? std::optional<int>(v) : std::nullopt, text, what, lo, hi, out);
    }
    bool bounded(const LevelLine& line, std::optional<int> v, const std::string& text, std::string_view what, int lo, int hi,
                 int& out) {
        // On either refusal out keeps its old value. The members passed in start at 0, and
        // checkWhole() takes 0 as "not known" and skips the comparison, so one bad number does not
        // bring a second message.
        if (!v) {
            fault(line.lineNumber, std::string(what) + " is not a whole number: '" + text + "'");
            return false;
        }
        if (*v < lo || *v > hi) {
            fault(line.lineNumber, std::string(what) + " must be " +
                                       (lo == kNoLowerBound ? "at most " + std::to_string(hi)
                                                            : "from " + std::to_string(lo) + " to " + std::to_string(hi)) +
                                       ", not " + text);
            return false;
        }
        out = *v;
        return true;
    }

    void checkLine(const LevelLine& line) {
        switch (line.key) {
        case LevelKey::Mode:
            mode_ = gameModeOf(line.value);
            modeLine_ = line.lineNumber;
            // After this warning checkTarget() looks only at the field count and the stars, since
            // it cannot tell how to read the goal.
            if (mode_ == GameMode::Other) warning(line.lineNumber, "MODE must be 0, 1 or 2, not '" + line.value + "'");
            break;
        case LevelKey::Pos:
            posLine_ = line.lineNumber;
            if (fieldCount(line, 2, "POS")) {
                for (std::size_t i = 0; i < 2; ++i)
                    if (!line.decimals[i]) fault(line.lineNumber, "POS value is not a number: '" + line.fields[i] + "'");
            }
            break;
        case LevelKey::Words:
            wordsLine_ = line.lineNumber;
            for (const auto& word : line.fields)
                for (char c : word) {
                    if (std::isalpha(static_cast<unsigned char>(c))) {
                        ++letters_;
                        const int u = std::toupper(static_cast<unsigned char>(c));
                        if (u >= 'A' && u <= 'Z') ++letterCounts_[static_cast<std::size_t>(u - 'A')];
                    } else {
                        // The break leaves this word only, so a word gets at most one such
                        // message. Its remaining letters go uncounted: "CA7T" adds two, which can
                        // also make the level short of letters in checkWhole().
                        fault(line.lineNumber, "level word '" + word + "' holds a character that is not a letter A to Z");
                        break;
                    }
                }
            break;
        case LevelKey::Target: checkTarget(line); break;
        case LevelKey::Size: checkSize(line); break;
        case LevelKey::Limit:
            limitLine_ = line.lineNumber;
            if (fieldCount(line, 2, "LIMIT")) {
                int kind = 0;
                integer(line, 0, "LIMIT kind", kind);
                // A number below 1 is still stored and only warned about; the comparisons in
                // checkWhole() ask for moves_ above 0 and so pass it over.
                if (integer(line, 1, "LIMIT moves", moves_, kNoLowerBound, kMaxMoves) && moves_ < 1)
                    warning(line.lineNumber, "LIMIT must give at least one move, not " + line.fields[1]);
            }
            break;
        case LevelKey::Stars:
            starsLine_ = line.lineNumber;
            if (fieldCount(line, 3, "STARS")) {
                bool ok = true;
                // integer() stands before "&& ok" so that all three fields are read and reported;
                // the other way round, the first bad one would hide the rest.
                for (std::size_t i = 0; i < 3; ++i) ok = integer(line, i, "STARS threshold", stars_[i], kNoLowerBound, kMaxScore) && ok;
                if (ok && !(0 < stars_[0] && stars_[0] < stars_[1] && stars_[1] < stars_[2]))
                    warning(line.lineNumber, "STARS thresholds must be above 0 and ascending, not " + line.value);
                // The third threshold may have been stored although another was refused; 0 keeps
                // checkWhole() from judging by it.
                if (!ok) stars_[2] = 0;
            }
            break;
        case LevelKey::ColorLimit:
        case LevelKey::CollectCount:
        case LevelKey::CollectItems: break;
        case LevelKey::GridRow: checkGridRow(line); break;
        }
    }

    void checkSize(const LevelLine& line) {
        // The first size stays in force, because closed_ is already laid out by its width.
        if (sizeLine_ != 0) {
            fault(line.lineNumber, "a second SIZE line (the first is on line " + std::to_string(sizeLine_) + ")");
            return;
        }
        // Noted before the size is judged. A refused SIZE thus leaves sizeLine_ set and columns_
        // at 0, which is how checkGridRow() tells it from a missing one.
        sizeLine_ = line.lineNumber;
        int columns = 0, rows = 0;
        if (!fieldCount(line, 2, "SIZE") || !integer(line, 0, "SIZE columns", columns) || !integer(line, 1, "SIZE rows", rows))
            return;
        // Dividing avoids the overflow that columns * rows could have, and rows < 1 is tested
        // first so there is no division by zero. Were the limit 100, 7 rows would allow 100 / 7 =
        // 14 columns (98 cells) and refuse 15 (105).
        if (columns < 1 || rows < 1 || columns > kMaxBoardCells / rows) {
            fault(line.lineNumber, "SIZE must be at least 1x1 and at most " + std::to_string(kMaxBoardCells) + " cells, not " +
                                       line.value);
            return;
        }
        columns_ = columns;
        rows_ = rows;
        // Row after row, all open until a grid row closes a cell, so a level with no grid rows has
        // a fully open board.
        closed_.assign(static_cast<std::size_t>(columns_ * rows_), false);
        if (columns_ > screenfit::kMaxColumns || rows_ > screenfit::kMaxRows)
            warning(line.lineNumber, "a board of " + line.value + " does not fit the screen (at most " +
                                         std::to_string(screenfit::kMaxColumns) + "x" + std::to_string(screenfit::kMaxRows) +
                                         " cells of a phone's screen)");
    }

    void checkTarget(const LevelLine& line) {
        targetLine_ = line.lineNumber;
        // Only noted here: it becomes a fault in checkWhole() if a MODE line follows. With no MODE
        // at all the target is rightly read as a score.
        if (modeLine_ == 0) targetBeforeMode_ = line.lineNumber;
        if (!fieldCount(line, 2, "TARGET")) return;
        if (integer(line, 1, "TARGET stars", requiredStars_) && (requiredStars_ < 1 || requiredStars_ > 3))
            warning(line.lineNumber, "TARGET stars must be 1, 2 or 3, not " + line.fields[1]);
        const std::string& goal = line.target.goal;
        if (mode_ == GameMode::Score) {
            integerText(line, goal, "TARGET score", targetScore_, kNoLowerBound, kMaxScore);
            return;
        }
        if (mode_ != GameMode::Letter && mode_ != GameMode::Words) return;
        const auto& parts = line.target.goalParts;
        if (parts.size() != 2) {
            fault(line.lineNumber, "TARGET goal must be count-" + std::string(mode_ == GameMode::Letter ? "letter" : "length") + ", not '" + goal + "'");
            return;
        }
        int count = 0;
        // Too large a count is a blocking fault, while one below 1 only gets a warning; the same
        // split holds for the word length below.
        if (integerText(line, parts[0], "TARGET count", count, kNoLowerBound, kMaxTargetCount) && count < 1)
            warning(line.lineNumber, "TARGET count must be at least 1, not " + parts[0]);
        if (mode_ == GameMode::Letter) {
            if (parts[1].size() != 1 || parts[1][0] < 'A' || parts[1][0] > 'Z')
                fault(line.lineNumber, "TARGET letter must be one capital letter A to Z, not '" + parts[1] + "'");
        } else {
            int length = 0;
            if (integerText(line, parts[1], "TARGET word length", length, kNoLowerBound, kMaxWordLength) && length < 3)
                warning(line.lineNumber, "TARGET word length must be 3 or more, not " + parts[1]);
        }
    }

    void checkGridRow(const LevelLine& line) {
        // Counted before the early returns, so a refused row still takes its place and later rows
        // keep their position in the file's grid.
        const int y = gridRow_++;
        if (sizeLine_ == 0) {
            fault(line.lineNumber, "grid row before the SIZE line");
            return;
        }
        if (columns_ == 0) return;  // the SIZE line was refused: said once, there
        for (std::size_t x = 0; x < line.cells.size(); ++x) {
            const CellCode code = line.cells[x];
            const bool inside = static_cast<int>(x) < columns_ && y < rows_;
            // Open codes beyond the board are let through, so rows may be wider or more than the
            // size. Past this test a closed code is surely inside, which keeps the index below in
            // range: row 2, column 3 on a board 7 wide is 2 * 7 + 3 = 17.
            if (code != CellCode::Open && !inside) {
                fault(line.lineNumber, std::string("grid code ") + line.fields[x][0] + " at column " + std::to_string(x) +
                                           ", row " + std::to_string(y) + " lies outside the " + std::to_string(columns_) +
                                           "x" + std::to_string(rows_) + " board");
            } else if (code == CellCode::Closed) {
                closed_[static_cast<std::size_t>(y * columns_ + static_cast<int>(x))] = true;
            }
        }
    }

    void checkFit() {
        // The board's cells stand from POS, one cell apart; each cell is drawn around its position.
        const float half = screenfit::kCellSize * 0.5f;
        const float left = level_.posX - half, bottom = level_.posY - half;
        // POS is the centre of the first cell, so 7 columns put the last centre 6 cells further
        // on, and half a cell on each side makes the full width of 7.
        const float right = level_.posX + static_cast<float>(columns_ - 1) * screenfit::kCellSize + half;
        const float top = level_.posY + static_cast<float>(rows_ - 1) * screenfit::kCellSize + half;
        // Lets a board that exactly touches an edge pass in spite of float rounding.
        constexpr float slack = 0.01f;
        if (left < screenfit::kPlayLeft - slack || right > screenfit::kPlayRight + slack ||
            bottom < screenfit::kPlayBottom - slack || top > screenfit::kPlayTop + slack)
            warning(posLine_ != 0 ? posLine_ : sizeLine_,
                    "the board spans x " + format(left) + " to " + format(right) + ", y " + format(bottom) + " to " + format(top) +
                        ": it is cut off at the screen's edges (the board may use x " + format(screenfit::kPlayLeft) + " to " +
                        format(screenfit::kPlayRight) + ", y " + format(screenfit::kPlayBottom) + " to " +
                        format(screenfit::kPlayTop) + ")");
    }

    void checkWhole() {
        const int last = level_.lines.empty() ? 1 : level_.lines.back().lineNumber;
        if (sizeLine_ == 0) fault(last, "no SIZE line");
        if (targetLine_ == 0) fault(last, "no TARGET line");
        if (wordsLine_ == 0) fault(last, "no WORDS line");
        if (limitLine_ == 0) warning(last, "no LIMIT line (the level gets 99 moves)");
        if (starsLine_ == 0) warning(last, "no STARS line");
        if (modeLine_ == 0) warning(last, "no MODE line (the level is played for a score)");
        if (modeLine_ != 0 && targetBeforeMode_ != 0)
            fault(targetBeforeMode_, "TARGET comes before MODE; the target is read by the mode");
        if (columns_ > 0) {
            // The tests below form a chain, so only the first that applies is reported; the search
            // for a short word makes sense only once there are letters enough to fill the board.
            const int open = static_cast<int>(std::count(closed_.begin(), closed_.end(), false));
            if (open == 0) fault(sizeLine_, "every cell of the board is closed: nothing can be played");
            else if (wordsLine_ != 0 && letters_ < open)
                fault(wordsLine_, "the level words hold " + std::to_string(letters_) + " letters for " +
                                      std::to_string(open) + " open cells");
            else if (wordsLine_ != 0 && !commonWords_.empty() && !someDealHoldsAShortWord(letterCounts_, open, commonWords_))
                warning(wordsLine_, "however its letters are dealt, the first board (" + std::to_string(open) +
                                        " open cells) holds no common word of 3 or 4 letters");
            // A board already warned about as too large is not measured again.
            if (columns_ <= screenfit::kMaxColumns && rows_ <= screenfit::kMaxRows) checkFit();
        }
        // kBestPointsPerMove is 64 bits wide, so the product is too and does not overflow an int.
        // Were the largest board 7 by 8, a move could bring 560 points, and 10 moves no more than
        // 5600.
        if (moves_ > 0 && stars_[2] > 0 && stars_[2] > moves_ * kBestPointsPerMove)
            warning(starsLine_, "three stars need " + std::to_string(stars_[2]) + " points, more than " +
                                    std::to_string(moves_) + " moves can bring");
        if (mode_ == GameMode::Score && targetScore_ > 0 && moves_ > 0 && targetScore_ > moves_ * kBestPointsPerMove)
            warning(targetLine_, "the target score " + std::to_string(targetScore_) + " cannot be reached in " +
                                     std::to_string(moves_) + " moves");
    }

    const LevelData& level_;
    const std::vector<std::string>& commonWords_;
    std::vector<LevelFault> faults_;
    // Score until a MODE line says otherwise, in step with the warning for a level that has none.
    GameMode mode_ = GameMode::Score;
    int targetBeforeMode_ = 0;
    // 0 means that no such line has been seen.
    int modeLine_ = 0, wordsLine_ = 0, targetLine_ = 0, sizeLine_ = 0, limitLine_ = 0, starsLine_ = 0, posLine_ = 0;
    int columns_ = 0, rows_ = 0, gridRow_ = 0, letters_ = 0, moves_ = 0, requiredStars_ = 0, targetScore_ = 0;
    int stars_[3] = {0, 0, 0};
    LetterCounts letterCounts_{};
    std::vector<bool> closed_;
};

}  // namespace

std::vector<LevelFault> checkLevel(const LevelData& level, const std::vector<std::string>& commonWords) {
    return Checker(level, commonWords).run();
}

// Needs only the byte count, so it can be asked before anything is parsed. A file of exactly the
// limit passes.
std::optional<LevelFault> levelFileSizeFault(std::uintmax_t bytes) {
    if (bytes <= kMaxLevelFileBytes) return std::nullopt;
    return LevelFault{1, "the file holds " + std::to_string(bytes) + " bytes; a level file may hold at most " + std::to_string(kMaxLevelFileBytes), true};
}

// False for an empty list and for one that holds warnings only.
bool hasBlockingFault(const std::vector<LevelFault>& faults) {
    return std::any_of(faults.begin(), faults.end(), [](const LevelFault& f) { return f.blocking; });
}

// Gives "name:12: message", with "warning: " before the message when the fault does not block.
std::string describeFault(const std::string& file, const LevelFault& fault) {
    return file + ":" + std::to_string(fault.lineNumber) + ": " + (fault.blocking ? "" : "warning: ") + fault.message;
}

// Each fault ends with a line break, the last one too; no faults give an empty string.
std::string describeFaults(const std::string& file, const std::vector<LevelFault>& faults) {
    std::string out;
    for (const auto& f : faults) out += describeFault(file, f) + "\n";
    return out;
}

}  // namespace lg
