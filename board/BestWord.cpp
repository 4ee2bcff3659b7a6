#include "board/BestWord.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <variant>

#include "formats/Powers.h"
#include "formats/Scoring.h"

namespace lg {

namespace {

constexpr std::size_t kMostCells = 256;   // boards are 8 x 8 at most; room to spare
constexpr std::size_t kCommonCells = 64;  // the boards there are: one machine word a set of cells

// How much a tile empties when its word is sent: a cross, a block, a line, then a plain tile.
int worth(const BoardCell& c) {
    const PowerKind* power = powerKind(c.power);
    if (!power) return 0;
    switch (power->area) {
    case PowerArea::Cross: return 3;
    case PowerArea::Block: return 2;
    case PowerArea::Line: return 1;
    }
    return 0;
}

// Whether a power tile fires along a line, its row or its column by chance.
bool firesALine(const BoardCell& c) {
    const PowerKind* power = powerKind(c.power);
    return power && power->area == PowerArea::Line;
}

// What a word asks of the board: each letter's count, and its letters as bits.
struct Needs {
    std::array<int, 26> count;
    std::uint32_t letters = 0;
};

// The board made ready for many words: each letter's tiles, the most emptying first, and the
// areas of its power tiles, as sets of up to kCells cells.
template <std::size_t kCells>
struct Prepared {
    using Cells = std::bitset<kCells>;
    const std::vector<BoardCell>& cells;
    std::array<std::vector<std::size_t>, 26> tilesOf;  // by letter, the most emptying first
    std::vector<std::size_t> wild;                     // the question marks
    Cells plain;                                       // cells a power empties: plain tiles with a letter
    std::vector<Cells> area, row, column;              // a power tile's area, and its area fired each way
    std::uint32_t powerLetters = 0;                    // the letters power tiles show, as bits
    std::uint32_t present = 0;                         // the letters the board shows, as bits
    std::array<Cells, 26> reachOf{};                   // what the power tiles of a letter could empty at most
    // What the power tiles of any letters could empty at most, as three tables (the letters A to I,
    // J to R, S to Z), each by its letters' bits.
    static constexpr unsigned kChunkBits = 9;
    static constexpr std::uint32_t kChunkMask = (1u << kChunkBits) - 1;
    std::array<std::vector<Cells>, 3> reachBy;
    std::array<int, 26> tileCount{};                // each letter's tiles
    std::uint32_t twiceOrMore = 0;                  // the letters of two tiles or more, as bits
    std::uint32_t thriceOrMore = 0;                 // of three or more
    std::array<std::vector<Cells>, 26> firstTiles;  // by letter, its first n tiles as a set, for each n
    std::array<std::size_t, 26> powerTiles{};       // by letter, how many of its tiles (the first) are power tiles
    int letters = 0;
    int mostBonus = 0;  // what all the power tiles could empty at most

    explicit Prepared(const std::vector<BoardCell>& board) : cells(board), area(board.size()), row(board.size()), column(board.size()) {
        Cells reached;
        for (std::size_t i = 0; i < cells.size() && i < kCells; ++i) {
            const BoardCell& c = cells[i];
            if (c.letter == 0) continue;
            ++letters;
            if (c.letter == '&') wild.push_back(i);
            else if (c.letter >= 'A' && c.letter <= 'Z') {
                tilesOf[static_cast<std::size_t>(c.letter - 'A')].push_back(i);
                present |= 1u << (c.letter - 'A');
            }
            if (c.power == 0) plain.set(i);
        }
        for (std::size_t k = 0; k < 26; ++k) {
            auto& tiles = tilesOf[k];
            std::stable_sort(tiles.begin(), tiles.end(), [&](std::size_t a, std::size_t b) { return worth(cells[a]) > worth(cells[b]); });
            tileCount[k] = static_cast<int>(tiles.size());
            if (tiles.size() >= 2) twiceOrMore |= 1u << k;
            if (tiles.size() >= 3) thriceOrMore |= 1u << k;
            firstTiles[k].assign(tiles.size() + 1, Cells{});
            for (std::size_t n = 0; n < tiles.size(); ++n) {
                firstTiles[k][n + 1] = firstTiles[k][n];
                firstTiles[k][n + 1].set(tiles[n]);
                if (worth(cells[tiles[n]]) > 0) powerTiles[k] = n + 1;
            }
        }
        for (std::size_t i = 0; i < cells.size() && i < kCells; ++i) {
            const BoardCell& from = cells[i];
            const PowerKind* power = powerKind(from.power);
            if (!power || from.letter < 'A' || from.letter > 'Z') continue;
            powerLetters |= 1u << (from.letter - 'A');
            // Only a line's two ways differ: the other areas are the same whichever way is asked.
            for (std::size_t j = 0; j < cells.size() && j < kCells; ++j) {
                const BoardCell& c = cells[j];
                if (inPowerArea(power->area, from.x, from.y, c.x, c.y, true)) row[i].set(j);
                if (inPowerArea(power->area, from.x, from.y, c.x, c.y, false)) column[i].set(j);
            }
            area[i] = row[i] | column[i];  // for a line, both ways: the most it could empty
            reachOf[static_cast<std::size_t>(from.letter - 'A')] |= area[i] & plain;
            reached |= area[i] & plain;
        }
        mostBonus = static_cast<int>(reached.count());
        for (std::size_t chunk = 0; chunk < reachBy.size(); ++chunk) {
            auto& table = reachBy[chunk];
            table.assign(std::size_t{1} << kChunkBits, Cells{});
            for (std::size_t bits = 1; bits < table.size(); ++bits) {
                const std::size_t k = chunk * kChunkBits + static_cast<std::size_t>(std::countr_zero(bits));
                table[bits] = table[bits & (bits - 1)] | (k < 26 ? reachOf[k] : Cells{});
            }
        }
    }

    // The points of a word whose letters are known to be there (what `needs` found).
    std::optional<int> points(std::string_view word, const Needs& needs) const {
        const std::array<int, 26>& need = needs.count;
        const std::uint32_t used = needs.letters;
        if ((used & powerLetters) == 0) return static_cast<int>(word.size()) * kPointsACell;  // plain tiles only
        Cells emptied;
        Powers powers;
        for (std::uint32_t letters = used; letters != 0; letters &= letters - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(letters));
            const auto& tiles = tilesOf[k];
            for (int n = 0; n < need[k] && n < static_cast<int>(tiles.size()); ++n) {
                emptied.set(tiles[static_cast<std::size_t>(n)]);
                if (cells[tiles[static_cast<std::size_t>(n)]].power != 0) powers.add(tiles[static_cast<std::size_t>(n)]);
            }
        }
        return (static_cast<int>(word.size()) + bonus(emptied, powers)) * kPointsACell;
    }

    // The same for a word the board spells, from its letters worked out before: each letter's
    // tiles taken are one set, and its power tiles come first among them.
    int points(std::string_view word, const WordLetters& letters) const {
        const std::uint32_t used = letters.once & ~WordLetters::kNotALetter;
        if ((used & powerLetters) == 0) return static_cast<int>(word.size()) * kPointsACell;  // plain tiles only
        const bool counted = (letters.thrice & WordLetters::kMore) != 0;
        std::array<int, 26> count{};
        if (counted)
            for (const char c : word) ++count[static_cast<std::size_t>(c - 'A')];
        Cells emptied;
        Powers powers;
        for (std::uint32_t bits = used; bits != 0; bits &= bits - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(bits));
            const int need = counted ? count[k] : 1 + static_cast<int>((letters.twice >> k) & 1) + static_cast<int>((letters.thrice >> k) & 1);
            const auto taken = static_cast<std::size_t>(std::min(need, tileCount[k]));
            emptied |= firstTiles[k][taken];
            for (std::size_t n = 0; n < taken && n < powerTiles[k]; ++n) powers.add(tilesOf[k][n]);
        }
        return (static_cast<int>(word.size()) + bonus(emptied, powers)) * kPointsACell;
    }

    // The power tiles a word takes, in the order they fire.
    struct Powers {
        std::array<std::size_t, kCells> at;  // only [0, count) is read
        std::size_t count = 0;
        void add(std::size_t i) {
            if (count < at.size()) at[count++] = i;
        }
    };

    // What the power tiles empty beyond the word's own tiles (`emptied`), each after the last.
    int bonus(Cells emptied, const Powers& powers) const {
        int count = 0;
        for (std::size_t p = 0; p < powers.count; ++p) {
            const std::size_t i = powers.at[p];
            Cells take;
            if (firesALine(cells[i])) {
                // The line fires along its row or its column by chance: the shorter one is sure.
                const Cells r = row[i] & plain & ~emptied, c = column[i] & plain & ~emptied;
                take = r.count() <= c.count() ? r : c;
            } else {
                take = area[i] & plain & ~emptied;
            }
            count += static_cast<int>(take.count());
            emptied |= take;
        }
        return count;
    }

    // The most a word of these letters could pay: its own tiles and all that the power tiles
    // of its letters could empty, each cell once.
    int mostPoints(std::size_t size, std::uint32_t used) const {
        const Cells reached = reachBy[0][used & kChunkMask] | reachBy[1][(used >> kChunkBits) & kChunkMask] |
                              reachBy[2][(used >> (2 * kChunkBits)) & kChunkMask];
        return kPointsACell * (static_cast<int>(size) + static_cast<int>(reached.count()));
    }

    // Each letter's count in the word; nothing when the board cannot spell it.
    std::optional<Needs> needs(std::string_view word) const {
        // Letters the board does not show at all need a question mark each: most words are
        // refused on these bits alone.
        std::uint32_t used = 0;
        for (char c : word) {
            if (c < 'A' || c > 'Z') return std::nullopt;
            used |= 1u << (c - 'A');
        }
        const std::uint32_t absent = used & ~present;
        if (absent != 0 && (wild.empty() || std::popcount(absent) > static_cast<int>(wild.size()))) return std::nullopt;
        Needs needs{{}, used};
        int missing = 0;
        for (char c : word) {
            const auto k = static_cast<std::size_t>(c - 'A');
            if (++needs.count[k] > tileCount[k]) ++missing;
        }
        if (missing > static_cast<int>(wild.size())) return std::nullopt;
        return needs;
    }

    // Whether the board spells a word, from its letters worked out before: each of a letter's
    // first, second and third beyond the board's tiles of it needs a question mark. A word with a
    // letter four times is counted from its text.
    bool spells(std::string_view word, const WordLetters& letters) const {
        if ((letters.once & WordLetters::kNotALetter) != 0) return false;
        if ((letters.thrice & WordLetters::kMore) != 0) return needs(word).has_value();
        const std::uint32_t one = letters.once & ~present, two = letters.twice & ~twiceOrMore, three = letters.thrice & ~thriceOrMore;
        if ((one | two | three) == 0) return true;
        return std::popcount(one) + std::popcount(two) + std::popcount(three) <= static_cast<int>(wild.size());
    }
};

// A board of up to 64 cells in sets of one machine word, any other in the largest sets.
using AnyPrepared = std::variant<Prepared<kCommonCells>, Prepared<kMostCells>>;

AnyPrepared prepare(const std::vector<BoardCell>& cells) {
    if (cells.size() <= kCommonCells) return AnyPrepared(std::in_place_index<0>, cells);
    return AnyPrepared(std::in_place_index<1>, cells);
}

}  // namespace

std::optional<int> wordPoints(const std::vector<BoardCell>& cells, std::string_view word) {
    return std::visit(
        [&](const auto& board) -> std::optional<int> {
            const auto need = board.needs(word);
            if (!need) return std::nullopt;
            return board.points(word, *need);
        },
        prepare(cells));
}

namespace {

constexpr std::uint64_t kSieveBits = std::uint64_t{1} << 19;  // 64 KB

std::uint64_t sieveHash(std::string_view word) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h ^ (h >> 29);
}

}  // namespace

WordSet::WordSet(std::unordered_set<std::string> words) : words_(std::move(words)), bits_(kSieveBits / 64, 0) {
    for (const std::string& w : words_) {
        const std::uint64_t h = sieveHash(w) % kSieveBits;
        bits_[h / 64] |= std::uint64_t{1} << (h % 64);
        longest_ = std::max(longest_, w.size());
    }
}

bool WordSet::mayHold(std::string_view word) const {
    if (word.size() > longest_) return false;
    const std::uint64_t h = sieveHash(word) % kSieveBits;
    return (bits_[h / 64] >> (h % 64)) & 1;
}

struct BestWordSearch::Board {
    explicit Board(const std::vector<BoardCell>& cells) : prepared(prepare(cells)) {}
    AnyPrepared prepared;
};

BestWordSearch::BestWordSearch(std::vector<BoardCell> cells, std::set<std::string> played, const WordSet* only)
    : cells_(std::move(cells)), played_(std::move(played)), only_(only), board_(std::make_unique<Board>(cells_)) {}

BestWordSearch::~BestWordSearch() = default;

bool BestWordSearch::step(const WordSource& eachWord, std::size_t words) {
    if (done_) return true;
    std::size_t looked = 0;
    bool ended = true;  // the source ran out of words, or no word after could do better
    std::visit(
        [&](const auto& board) {
            eachWord(next_, [&](std::string_view word, const WordLetters& letters) {
                if (looked == words) {
                    ended = false;
                    return false;
                }
                ++looked;
                // Longest first: once no word this short could pay as much, none after it can.
                if (best_ && kPointsACell * (static_cast<int>(word.size()) + board.mostBonus) < best_->points) return false;
                if (word.size() < 3 || static_cast<int>(word.size()) > board.letters) return true;
                // The cheapest refusals first: a word longer than the set's, the most it could pay,
                // then the set, then the letters.
                if (only_ && word.size() > only_->longest()) return true;
                if (best_ && board.mostPoints(word.size(), letters.once) < best_->points) return true;
                if (only_ && !only_->mayHold(word)) return true;
                if (!board.spells(word, letters)) return true;
                consider(word, board.points(word, letters));
                return true;
            });
        },
        board_->prepared);
    next_ += looked;
    done_ = ended;
    return done_;
}

void BestWordSearch::consider(std::string_view word, int points) {
    const bool better = !best_ || points > best_->points ||
                        (points == best_->points &&
                         (word.size() > best_->word.size() || (word.size() == best_->word.size() && word < best_->word)));
    // The look-ups last, for the few words that would do better.
    if (!better) return;
    const std::string text(word);
    if ((!only_ || only_->contains(text)) && !played_.contains(text)) best_ = ScoredWord{text, points};
}

bool BestWordSearch::stepBoth(BestWordSearch& first, BestWordSearch& second, const WordSource& eachWord, std::size_t words) {
    if (first.done_ || second.done_ || first.next_ != second.next_ || first.cells_ != second.cells_) {
        const bool a = first.step(eachWord, words);
        const bool b = second.step(eachWord, words);
        return a && b;
    }
    BestWordSearch* const searches[] = {&first, &second};
    std::size_t lookedOf[] = {0, 0};  // the words each looked at in this step
    bool over[] = {false, false};     // no word after could do better for it
    std::size_t looked = 0;
    bool ended = true;
    std::visit(
        [&](const auto& board) {
            eachWord(first.next_, [&](std::string_view word, const WordLetters& letters) {
                if (looked == words) {
                    ended = false;
                    return false;
                }
                ++looked;
                const int size = static_cast<int>(word.size());
                bool open[2];
                for (int i = 0; i < 2; ++i) {
                    if (over[i]) {
                        open[i] = false;
                        continue;
                    }
                    lookedOf[i] = looked;
                    const auto& best = searches[i]->best_;
                    // Longest first: once no word this short could pay as much, none after it can.
                    over[i] = best && kPointsACell * (size + board.mostBonus) < best->points;
                    open[i] = !over[i];
                }
                if (over[0] && over[1]) return false;
                if (size < 3 || size > board.letters) return true;
                // The cheapest refusals first: a word longer than the set's, the most it could pay,
                // then the set, then the letters.
                for (int i = 0; i < 2; ++i)
                    if (open[i] && searches[i]->only_ && word.size() > searches[i]->only_->longest()) open[i] = false;
                if (!open[0] && !open[1]) return true;
                const int most = board.mostPoints(word.size(), letters.once);
                for (int i = 0; i < 2; ++i)
                    if (open[i] && searches[i]->best_ && most < searches[i]->best_->points) open[i] = false;
                for (int i = 0; i < 2; ++i)
                    if (open[i] && searches[i]->only_ && !searches[i]->only_->mayHold(word)) open[i] = false;
                if (!open[0] && !open[1]) return true;
                if (!board.spells(word, letters)) return true;
                const int points = board.points(word, letters);
                for (int i = 0; i < 2; ++i)
                    if (open[i]) searches[i]->consider(word, points);
                return true;
            });
        },
        first.board_->prepared);
    for (int i = 0; i < 2; ++i) {
        searches[i]->next_ += over[i] ? lookedOf[i] : looked;
        searches[i]->done_ = over[i] || ended;
    }
    return first.done_ && second.done_;
}

std::optional<ScoredWord> bestWordOn(const std::vector<BoardCell>& cells, const WordSource& eachWord,
                                     const std::set<std::string>& played) {
    BestWordSearch search(cells, played);
    search.step(eachWord, static_cast<std::size_t>(-1));
    return search.best();
}

}  // namespace lg
