#include "board/BestWord.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace lg {

namespace {

constexpr std::size_t kMostCells = 256;  // boards are 8 x 8 at most; room to spare
using Cells = std::bitset<kMostCells>;

// How much a tile empties when its word is sent: a cross, a block, a line, then a plain tile.
int worth(const BoardCell& c) { return c.power == 3 ? 3 : c.power == 1 ? 2 : c.power == 2 ? 1 : 0; }

// The board made ready for many words: each letter's tiles, the most emptying first, and the
// areas of its power tiles.
struct Prepared {
    const std::vector<BoardCell>& cells;
    std::array<std::vector<std::size_t>, 26> tilesOf;  // by letter, the most emptying first
    std::vector<std::size_t> wild;                     // the question marks
    Cells plain;                                       // cells a power empties: plain tiles with a letter
    std::vector<Cells> area, row, column;              // a power tile's area, and a line's two ways
    std::uint32_t powerLetters = 0;                    // the letters power tiles show, as bits
    int letters = 0;
    int mostBonus = 0;                                 // what all the power tiles could empty at most

    explicit Prepared(const std::vector<BoardCell>& board) : cells(board), area(board.size()), row(board.size()), column(board.size()) {
        for (std::size_t i = 0; i < cells.size() && i < kMostCells; ++i) {
            const BoardCell& c = cells[i];
            if (c.letter == 0) continue;
            ++letters;
            if (c.letter == '&') wild.push_back(i);
            else if (c.letter >= 'A' && c.letter <= 'Z') tilesOf[static_cast<std::size_t>(c.letter - 'A')].push_back(i);
            if (c.power == 0) plain.set(i);
        }
        for (auto& tiles : tilesOf)
            std::stable_sort(tiles.begin(), tiles.end(), [&](std::size_t a, std::size_t b) { return worth(cells[a]) > worth(cells[b]); });
        for (std::size_t i = 0; i < cells.size() && i < kMostCells; ++i) {
            const BoardCell& from = cells[i];
            if (from.power == 0 || from.letter < 'A' || from.letter > 'Z') continue;
            powerLetters |= 1u << (from.letter - 'A');
            for (std::size_t j = 0; j < cells.size() && j < kMostCells; ++j) {
                const BoardCell& c = cells[j];
                if (c.y == from.y) row[i].set(j);
                if (c.x == from.x) column[i].set(j);
                if (std::abs(c.x - from.x) <= 1 && std::abs(c.y - from.y) <= 1) area[i].set(j);
            }
            if (from.power == 3) area[i] = row[i] | column[i];
            mostBonus += static_cast<int>(((from.power == 2 ? (row[i] | column[i]) : area[i]) & plain).count());
        }
    }

    // The points of a word whose letters are known to be there (`need` each letter's count).
    std::optional<int> points(std::string_view word, const std::array<int, 26>& need) const {
        std::uint32_t used = 0;
        for (char ch : word) used |= 1u << (ch - 'A');
        if ((used & powerLetters) == 0) return static_cast<int>(word.size()) * 10;  // plain tiles only
        Cells emptied;
        std::vector<std::size_t> powers;
        for (std::size_t k = 0; k < 26; ++k) {
            const auto& tiles = tilesOf[k];
            for (int n = 0; n < need[k] && n < static_cast<int>(tiles.size()); ++n) {
                emptied.set(tiles[static_cast<std::size_t>(n)]);
                if (cells[tiles[static_cast<std::size_t>(n)]].power != 0) powers.push_back(tiles[static_cast<std::size_t>(n)]);
            }
        }
        int count = static_cast<int>(word.size());
        for (std::size_t i : powers) {
            Cells take;
            if (cells[i].power == 2) {
                // The line fires along its row or its column by chance: the shorter one is sure.
                const Cells r = row[i] & plain & ~emptied, c = column[i] & plain & ~emptied;
                take = r.count() <= c.count() ? r : c;
            } else {
                take = area[i] & plain & ~emptied;
            }
            count += static_cast<int>(take.count());
            emptied |= take;
        }
        return count * 10;
    }

    // Each letter's count in the word; nothing when the board cannot spell it.
    std::optional<std::array<int, 26>> needs(std::string_view word) const {
        std::array<int, 26> need{};
        int missing = 0;
        for (char c : word) {
            if (c < 'A' || c > 'Z') return std::nullopt;
            const auto k = static_cast<std::size_t>(c - 'A');
            if (++need[k] > static_cast<int>(tilesOf[k].size())) ++missing;
        }
        if (missing > static_cast<int>(wild.size())) return std::nullopt;
        return need;
    }
};

}  // namespace

std::optional<int> wordPoints(const std::vector<BoardCell>& cells, std::string_view word) {
    const Prepared board(cells);
    const auto need = board.needs(word);
    if (!need) return std::nullopt;
    return board.points(word, *need);
}

WordSource onlyWordsIn(WordSource source, const std::unordered_set<std::string>& only) {
    return [source = std::move(source), &only](const std::function<bool(std::string_view)>& each) {
        source([&](std::string_view word) { return !only.contains(std::string(word)) || each(word); });
    };
}

std::optional<ScoredWord> bestWordOn(const std::vector<BoardCell>& cells, const WordSource& eachWord,
                                     const std::set<std::string>& played) {
    const Prepared board(cells);
    std::optional<ScoredWord> best;
    eachWord([&](std::string_view word) {
        // Longest first: once no word this short could pay as much, none after it can.
        if (best && 10 * (static_cast<int>(word.size()) + board.mostBonus) < best->points) return false;
        if (word.size() < 3 || static_cast<int>(word.size()) > board.letters) return true;
        const auto need = board.needs(word);
        if (!need) return true;
        const auto points = board.points(word, *need);
        if (!points) return true;
        const bool better = !best || *points > best->points ||
                            (*points == best->points && (word.size() > best->word.size() || (word.size() == best->word.size() && word < best->word)));
        if (better && !played.contains(std::string(word))) best = ScoredWord{std::string(word), *points};
        return true;
    });
    return best;
}

}  // namespace lg
