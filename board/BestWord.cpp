#include "board/BestWord.h"

#include <algorithm>
#include <array>

namespace lg {

namespace {

// The cells a power at `from` empties besides itself: plain cells with a letter in its area.
int powerArea(const std::vector<BoardCell>& cells, const BoardCell& from, std::vector<bool>& emptied) {
    const auto inBlock = [&](const BoardCell& c) { return std::abs(c.x - from.x) <= 1 && std::abs(c.y - from.y) <= 1; };
    const auto inRow = [&](const BoardCell& c) { return c.y == from.y; };
    const auto inColumn = [&](const BoardCell& c) { return c.x == from.x; };
    const auto mark = [&](auto inArea, bool apply) {
        int count = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const BoardCell& c = cells[i];
            if (c.letter == 0 || c.power != 0 || emptied[i] || !inArea(c)) continue;
            ++count;
            if (apply) emptied[i] = true;
        }
        return count;
    };
    switch (from.power) {
        case 1: return mark(inBlock, true);
        case 2: {
            // The line fires along its row or its column by chance: the shorter one is sure.
            const int row = mark(inRow, false), column = mark(inColumn, false);
            return row <= column ? mark(inRow, true) : mark(inColumn, true);
        }
        case 3: return mark([&](const BoardCell& c) { return inRow(c) || inColumn(c); }, true);
        default: return 0;
    }
}

}  // namespace

std::optional<int> wordPoints(const std::vector<BoardCell>& cells, std::string_view word) {
    std::vector<bool> used(cells.size(), false);
    std::vector<std::size_t> chosen;
    // Each letter takes the tile showing it that empties most (a cross, a block, a line, then a
    // plain tile); a question mark only where no tile shows the letter.
    const auto worth = [](const BoardCell& c) { return c.power == 3 ? 3 : c.power == 1 ? 2 : c.power == 2 ? 1 : 0; };
    for (char letter : word) {
        std::optional<std::size_t> pick;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (used[i] || cells[i].letter != letter) continue;
            if (!pick || worth(cells[i]) > worth(cells[*pick])) pick = i;
        }
        if (!pick)
            for (std::size_t i = 0; i < cells.size() && !pick; ++i)
                if (!used[i] && cells[i].letter == '&') pick = i;
        if (!pick) return std::nullopt;
        used[*pick] = true;
        chosen.push_back(*pick);
    }
    std::vector<bool> emptied = used;
    int count = static_cast<int>(chosen.size());
    for (std::size_t i : chosen)
        if (cells[i].power != 0) count += powerArea(cells, cells[i], emptied);
    return count * 10;
}

std::optional<ScoredWord> bestWordOn(const std::vector<BoardCell>& cells,
                                     const std::function<void(const std::function<void(std::string_view)>&)>& eachWord,
                                     const std::set<std::string>& played) {
    std::array<int, 26> have{};
    int wild = 0, letters = 0;
    for (const BoardCell& c : cells) {
        if (c.letter >= 'A' && c.letter <= 'Z') ++have[static_cast<std::size_t>(c.letter - 'A')];
        else if (c.letter == '&') ++wild;
        if (c.letter != 0) ++letters;
    }
    std::optional<ScoredWord> best;
    eachWord([&](std::string_view word) {
        if (word.size() < 3 || static_cast<int>(word.size()) > letters) return;
        // The letters first (cheap): every missing one takes a question mark.
        std::array<int, 26> need{};
        int short_ = 0;
        for (char c : word) {
            if (c < 'A' || c > 'Z') return;
            const auto k = static_cast<std::size_t>(c - 'A');
            if (++need[k] > have[k]) ++short_;
        }
        if (short_ > wild) return;
        const auto points = wordPoints(cells, word);
        if (!points) return;
        const bool better = !best || *points > best->points ||
                            (*points == best->points && (word.size() > best->word.size() || (word.size() == best->word.size() && word < best->word)));
        if (better && !played.contains(std::string(word))) best = ScoredWord{std::string(word), *points};
    });
    return best;
}

}  // namespace lg
