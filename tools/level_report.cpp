// The level report: plays the shipped levels with every player (tools/bot), the families' and the
// held-out ones, and writes
//   - the table in docs/levels.md, between its report markers (the rest of the page is kept);
//   - the difficulty curve, a PNG of each family's win rate per level.
//   level_report [--data DIR] [--seeds N] [--first-seed N] [--held-out-seed N] [--jobs N] [--doc FILE] [--plot FILE] [--json FILE]
// --data is the built game data (levels, dictionary, word lists, font; by default the data folder
// beside this program). Seeds 2001 on (7001 on for the held-out players) unless told: seeds the
// level maker never plays. The docs target runs it.
// It names every level whose held-out players' wins are far from their family's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "formats/LevelFile.h"
#include "tools/Raster.h"
#include "tools/bot/Curve.h"
#include "tools/bot/GameData.h"
#include "tools/bot/Games.h"
#include "tools/bot/Progress.h"
#include "formats/Daily.h"

namespace fs = std::filesystem;
using namespace lg::bot;
using lg::tools::Raster;
using lg::tools::Rgb;

namespace {

// This order sets the rows of the run and daily tables and the order in which held-out gaps are
// listed. The per-level table names its families by hand, so a family added here does not gain a
// column there.
constexpr Family kFamilies[] = {Family::Beginner, Family::Casual, Family::Adult, Family::Good, Family::Strong};

// writeDoc finds the old report by searching for these two exact texts, and table() writes both
// back. If either is reworded, a page holding the old wording no longer matches, and the report is
// appended a second time instead of being replaced.
constexpr const char* kBegin = "<!-- level report: written by level_report (cmake --build build --target docs) -->";
constexpr const char* kEnd = "<!-- end of level report -->";

// A level as the report reads it: the number comes from the file name, and powers counts the cells
// that start with a preset power tile.
struct Level {
    int number = 0;
    lg::LevelData data;
    int powers = 0;
};

// Reads 1.txt, 2.txt and so on, and stops at the first number that cannot be read, so a gap hides
// every level after it. The result has no holes: the level at index i has number i + 1, and
// table() relies on this when it uses the size of the list as the last level number.
std::vector<Level> readLevels(const fs::path& folder) {
    std::vector<Level> out;
    for (int n = 1;; ++n) {
        const auto text = lg::readFile(folder / (std::to_string(n) + ".txt"));
        if (!text) break;
        Level l{n, lg::parseLevel(*text), 0};
        for (int y = 0; y < l.data.rows; ++y)
            for (int x = 0; x < l.data.columns; ++x) {
                l.powers += lg::presetPower(l.data.cell(x, y)) > 0 ? 1 : 0;
            }
        out.push_back(std::move(l));
    }
    return out;
}

std::string modeName(const lg::LevelData& d) {
    if (d.gameMode() == lg::GameMode::Letter) return "letters";
    if (d.gameMode() == lg::GameMode::Words) return "words";
    return "score";
}

// Puts the target into words by mode. A letter level with count 12 and second part E reads "12 ×
// E"; a words level needs the same two-part goal. Anything else, including a letter or words level
// whose goal does not have two parts, falls back to the points wording.
std::string targetText(const lg::LevelData& d) {
    const lg::LevelTarget& t = d.target;
    if (t.fields.empty()) return "";
    const bool counted = t.goalParts.size() == 2;
    std::string out;
    if (d.gameMode() == lg::GameMode::Letter && counted) out = t.count + " × " + t.second;
    else if (d.gameMode() == lg::GameMode::Words && counted) out = t.count + " words of " + t.second;
    else out = t.goal + " points";
    // Needing one star is the plain case and stays unsaid; a second field of 2 adds ", 2 stars".
    if (t.fields.size() > 1 && t.fields[1] != "1") out += ", " + t.fields[1] + " stars";
    return out;
}

// Rounds to a whole percent, halves upward: 0.125 gives 13%. A share of 0.996 therefore shows as
// 100%, so a printed 100% does not prove that every game was won.
std::string percent(double share) { return std::to_string(static_cast<int>(std::lround(100 * share))) + "%"; }

std::string wordsName(Words w) {
    // There is no default case, so a compiler that checks switches can point out a new Words value
    // that has no text here. The question mark after the switch covers values outside the
    // enumeration.
    switch (w) {
    case Words::Tiny: return "SCOWL's very most common words";
    case Words::Small: return "SCOWL's most common words";
    case Words::Refill: return "the refill's common words";
    case Words::Common: return "SCOWL's common words";
    case Words::Everyday: return "SCOWL's everyday words";
    case Words::Dictionary: return "the whole dictionary";
    }
    return "?";
}

// Starts with how the player chooses among the words it sees: topK of 0 or less means any word, 1
// means the best, and 3 means one of its 3 best. Each further habit adds its own clause, and only
// when the player has it.
std::string picksText(const Player& p) {
    std::string out = p.topK <= 0  ? std::string("any word it sees, at random")
                      : p.topK > 1 ? "one of its " + std::to_string(p.topK) + " best, at random"
                                   : std::string("the best");
    if (p.targetBlind) out += "; blind to the target";
    if (p.shorter > 0) out += "; a shorter word on " + percent(p.shorter) + " of moves";
    if (p.powerAware) out += "; counts its power tiles";
    if (p.boosters > 0) out += "; places " + std::to_string(p.boosters) + " of each booster";
    if (p.shops) out += "; on the map, buys boosters and watches videos";
    return out;
}

// The families and the held-out players compared, level by level.
struct Groups {
    // Pools all players of one family over levels first to last, both included; pass the same
    // number twice for a single level. The heldOut flag swaps in the family's held-out players,
    // and the two sets are never mixed in one summary.
    Summary of(const std::vector<GameReport>& r, int first, int last, Family f, bool heldOut = false) const {
        return summarize(r, first, last, familyPlayers(f, heldOut));
    }
};

// The levels whose held-out players' win rate is more than the allowed gap from their family's.
std::vector<std::string> heldOutApart(const std::vector<Level>& levels, const std::vector<GameReport>& reports) {
    const Groups g;
    std::vector<std::string> out;
    for (const auto& l : levels)
        for (Family f : kFamilies) {
            // A family without held-out players has no games on that side, and comparing against
            // an empty summary would mean nothing.
            if (familyPlayers(f, true).empty()) continue;
            const Summary fam = g.of(reports, l.number, l.number, f), held = g.of(reports, l.number, l.number, f, true);
            // The gap counts in both directions, and one of exactly kHeldOutGap is still allowed.
            // main prints this same list to the console, so the page and the console agree.
            if (std::fabs(fam.winRate - held.winRate) > kHeldOutGap)
                out.push_back("level " + std::to_string(l.number) + ": held-out " + familyName(f) + " " + percent(held.winRate) + ", family " +
                              percent(fam.winRate));
        }
    return out;
}

// The levels where a held-out player's first star sits within a tenth of its median score, or
// above it: a coin toss or a wall for that player.
std::vector<std::string> coinTosses(const std::vector<Level>& levels, const std::vector<GameReport>& reports) {
    std::vector<std::string> out;
    for (int p : heldOutPlayers()) {
        std::string tosses, walls;
        for (const auto& l : levels) {
            const Summary s = summarize(reports, l.number, p);
            // Without games there is no median to hold the first star against, so the level goes
            // in neither list.
            if (s.games == 0) continue;
            // With a median of 1000, a first star above 1100 counts as a wall, one above 900 and
            // up to 1100 as a coin toss, and 900 or less is not listed. The wall test has to come
            // first, because every wall would also pass the second test.
            const int first = l.data.stars[0];
            if (first > s.medianScore * 1.1) walls += (walls.empty() ? "" : ", ") + std::to_string(l.number);
            else if (first > s.medianScore * 0.9) tosses += (tosses.empty() ? "" : ", ") + std::to_string(l.number);
        }
        // Every held-out player gets a line, even when nothing was found, so that "none" can be
        // told apart from a player who was not looked at.
        out.push_back(std::string(player(p).name) + " (" + familyName(player(p).family) + "): " + (tosses.empty() ? "none" : tosses) +
                      (walls.empty() ? "" : "; first star over its median by more than a tenth on " + walls));
    }
    return out;
}

std::string levelList(const std::vector<int>& levels) {
    std::string out;
    for (int l : levels) out += (out.empty() ? "" : ", ") + std::to_string(l);
    return out.empty() ? "none" : out;
}

// Results of the two optional parts, the runs through the map and the dailies. table() leaves out
// a section whose list is empty, which is what --runs 0 or --days 0 leads to.
struct Extras {
    std::vector<RunReport> runs;
    int runsEach = 0;
    std::vector<GameReport> dailies;
    int days = 0;
    std::string firstDay;
};

// Builds the whole report as Markdown, markers included, so that writeDoc can swap it in as one
// block. The reports argument holds only the per-level games, while wall also covers the runs and
// the dailies, as the opening sentence of the report says.
std::string table(const std::vector<Level>& levels, const std::vector<GameReport>& reports, const Extras& extra, int firstSeed,
                  int heldOutSeed, int seeds, double wall, int jobs) {
    const Groups g;
    const int count = static_cast<int>(levels.size());
    // One entry per level, with level n at index n - 1. Both the per-level rows and the bands look
    // up the hard flag this way.
    const auto kinds = levelKinds(count);
    std::ostringstream out;
    out << kBegin << "\n\n";
    out << "Every player played every level on " << seeds << " seeds the level maker never used (the families' players on seeds "
        << firstSeed << " on, the held-out players on seeds " << heldOutSeed << " on): " << reports.size() << " games in "
        << static_cast<int>(std::lround(wall)) << " s on " << jobs << " threads (with the runs through the map and the dailies below).\n\n";
    // Each column header in this function is a literal apart from the code that fills its rows, so
    // a column added, dropped or moved must be changed in the header, the alignment row and the
    // row code together.
    out << "| player | family | knows | at most | picks |\n|---|---|---|---|---|\n";
    for (const auto& p : players())
        out << "| " << p.name << " | " << familyName(p.family) << (p.heldOut ? ", held out" : "") << " | " << wordsName(p.words)
            << (p.knows < 1 ? " (" + percent(p.knows) + " of them)" : "") << " | "
            << (p.maxLength >= 64 ? std::string("any") : std::to_string(p.maxLength))
            << (p.longShare > 0 ? ", " + std::to_string(reachOf(p)) + " on " + percent(p.longShare) + " of moves" : std::string()) << " | "
            << picksText(p) << " |\n";
    out << "\nPer level, for each family (its players pooled): *won* is the share of its games won at a first try, *1st star* the "
           "share with a star (the next level opens), *3 stars* the share with all three; *hard* levels are those the curve asks the "
           "everyday adults to win in 40% of games. *held out* gives the wins of the held-out players of the beginner / casual / "
           "adult / good families, beside their family's.\n\n";
    out << "| level | mode | board | moves | stars 1 / 2 / 3 | target | kind | beginner 1st star | beginner median | casual won | "
           "adult won | adult median | adult 3 stars | good won | good 3 stars | strong 3 stars | held out won |\n";
    out << "|---:|---|---|---:|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const auto& l : levels) {
        const int n = l.number;
        const Summary be = g.of(reports, n, n, Family::Beginner), ca = g.of(reports, n, n, Family::Casual),
                      ad = g.of(reports, n, n, Family::Adult), go = g.of(reports, n, n, Family::Good), st = summarize(reports, n, kStrong);
        const int open = l.data.openCells();
        const LevelKind k = n <= count ? kinds[static_cast<std::size_t>(n - 1)] : LevelKind{};
        out << "| " << n << " | " << modeName(l.data) << " | " << l.data.columns << "×" << l.data.rows;
        // The count of open cells appears only when the shape closes some; a full board shows just
        // its size.
        if (open < l.data.columns * l.data.rows) out << ", " << open << " open";
        if (l.powers) out << ", " << l.powers << (l.powers == 1 ? " power" : " powers");
        out << " | " << l.data.moves << " | " << l.data.stars[0] << " / " << l.data.stars[1] << " / " << l.data.stars[2] << " | "
            << targetText(l.data) << " | " << (k.hard ? "hard" : "") << " | " << percent(be.firstStarRate) << " | " << be.medianScore
            << " | " << percent(ca.winRate) << " | " << percent(ad.winRate) << " | " << ad.medianScore << " | " << percent(ad.threeStarRate)
            << " | " << percent(go.winRate) << " | " << percent(go.threeStarRate) << " | " << percent(st.threeStarRate) << " | ";
        std::string held;
        // The order must match the "beginner / casual / adult / good" promised in the text above
        // the table, since the four numbers carry no labels of their own.
        for (Family f : {Family::Beginner, Family::Casual, Family::Adult, Family::Good})
            held += (held.empty() ? "" : " / ") + percent(g.of(reports, n, n, f, true).winRate);
        out << held << " |\n";
    }
    // Bands of ten levels.
    out << "\n| levels | curve | adult won | held-out adult won | casual won | held-out casual won | beginner 1st star, lowest | "
           "held-out beginner 1st star, lowest | 3 stars: beginner | adult | held-out adult | good | held-out good | strong |\n"
           "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // The last band may be short: with 47 levels it runs from 41 to 47, and its average is taken
    // over those 7.
    for (int first = 1; first <= count; first += 10) {
        const int last = std::min(count, first + 9);
        // The two minimums start at 1, the highest a share can be, so any level can lower them.
        // They show the worst single level of the band, where a pooled rate would hide one bad
        // level among nine good ones.
        double aim = 0, beginnerFirst = 1, heldBeginnerFirst = 1;
        for (int l = first; l <= last; ++l) {
            // Adds up the mean of the curve over the band, hard levels at their own lower rate.
            // Dividing by the band's real length keeps a short last band right.
            aim += adultWinRate(l, count, kinds[static_cast<std::size_t>(l - 1)].hard) / (last - first + 1);
            beginnerFirst = std::min(beginnerFirst, g.of(reports, l, l, Family::Beginner).firstStarRate);
            heldBeginnerFirst = std::min(heldBeginnerFirst, g.of(reports, l, l, Family::Beginner, true).firstStarRate);
        }
        auto band = [&](Family f, bool heldOut = false) { return g.of(reports, first, last, f, heldOut); };
        out << "| " << first << "–" << last << " | " << percent(aim) << " | " << percent(band(Family::Adult).winRate) << " | "
            << percent(band(Family::Adult, true).winRate) << " | " << percent(band(Family::Casual).winRate) << " | "
            << percent(band(Family::Casual, true).winRate) << " | " << percent(beginnerFirst) << " | " << percent(heldBeginnerFirst) << " | "
            << percent(band(Family::Beginner).threeStarRate) << " | " << percent(band(Family::Adult).threeStarRate) << " | "
            << percent(band(Family::Adult, true).threeStarRate) << " | " << percent(band(Family::Good).threeStarRate) << " | "
            << percent(band(Family::Good, true).threeStarRate) << " | " << percent(summarize(reports, first, last, kStrong).threeStarRate)
            << " |\n";
    }
    const auto apart = heldOutApart(levels, reports);
    out << "\nLevels where a held-out player's wins differ from its family's by more than " << percent(kHeldOutGap)
        << (apart.empty() ? ": none.\n" : ":\n\n");
    for (const auto& a : apart) out << "- " << a << "\n";
    out << "\nThe first star as a coin toss: the levels where a held-out player's median score is less than a tenth above the "
           "first star (it opens the next level only about every other game):\n\n";
    for (const auto& c : coinTosses(levels, reports)) out << "- " << c << "\n";

    if (!extra.runs.empty()) {
        out << "\n**Runs through the map.** Each player ran " << extra.runsEach
            << " times from a fresh save: level 1 first, each level tried again until it gave a first star, on to level " << count
            << " or until 20 tries on one level; a player who shops (the report's players table says which) watches a video "
               "after each loss and places every booster it owns on the next try.\n\n";
        out << "| family | runs | reached level " << count << " | games to get there, median / most | tries per level, mean | "
                                                              "most tries on a level | levels passed only with boosters | gave up on |\n|---|---:|---:|---|---:|---:|---|---|\n";
        // Each family is followed directly by its held-out players, if it has any. The sums list
        // below is filled in this same order, and the second table depends on that: its header
        // walks groups while its rows walk sums.
        std::vector<std::pair<std::string, std::vector<int>>> groups;
        for (Family f : kFamilies)
            for (bool heldOut : {false, true})
                if (!familyPlayers(f, heldOut).empty())
                    groups.emplace_back(std::string(familyName(f)) + (heldOut ? ", held out" : ""), familyPlayers(f, heldOut));
        std::vector<RunSummary> sums;
        for (const auto& [name, group] : groups) {
            const RunSummary r = summarizeRuns(extra.runs, group, count);
            sums.push_back(r);
            // defaultfloat ends the fixed notation but leaves the precision at 2, so a floating
            // value streamed into out further down would show only two significant digits; the
            // shares and means below are turned into text or whole numbers first. The maximum is
            // safe to dereference because worstTries has an entry per level and main stops when
            // there are no levels.
            out << "| " << name << " | " << r.runs << " | " << r.reachedEnd << " | " << r.medianGames << " / " << r.mostGames << " | "
                << std::fixed << std::setprecision(2) << r.meanTries << std::defaultfloat << " | "
                << *std::max_element(r.worstTries.begin(), r.worstTries.end()) << " | " << levelList(r.boostedLevels) << " | "
                << levelList(r.stuckLevels) << " |\n";
        }
        out << "\nTries per level, median / worst, by family, on the levels where some run needed more than one (every other level "
               "took every run one try):\n\n| level |";
        for (const auto& grp : groups) out << " " << grp.first << " |";
        out << "\n|---:|";
        for (std::size_t i = 0; i < groups.size(); ++i) out << "---|";
        out << "\n";
        for (int l = 1; l <= count; ++l) {
            const auto i = static_cast<std::size_t>(l - 1);
            // A level is skipped only if no group had a run needing a second try, so the table
            // stays short and the sentence above it stays true.
            if (std::all_of(sums.begin(), sums.end(), [&](const RunSummary& r) { return r.worstTries[i] <= 1; })) continue;
            out << "| " << l << " |";
            for (const auto& r : sums) {
                // A worst of 0 means that no run of this group has a try on record for the level,
                // so a dash is shown instead of "0 / 0".
                out << " " << (r.worstTries[i] ? std::to_string(r.medianTries[i]) + " / " + std::to_string(r.worstTries[i]) : "–") << " |";
            }
            out << "\n";
        }
    }
    if (!extra.dailies.empty()) {
        out << "\n**The dailies** (levels 16 to 35 as the daily deals them): every player played the " << extra.days << " dailies from "
            << extra.firstDay << ", one game each.\n\n| family | dailies won | held out won | 1st star | held out 1st star | 3 stars | held out 3 stars |\n"
                                 "|---|---:|---:|---:|---:|---:|---:|\n";
        for (Family f : kFamilies) {
            // In the daily games the level field holds the day's place in the series, 1 to days,
            // not a map level. Summarizing over 1 to days thus pools all the dailies.
            const Summary fam = summarize(extra.dailies, 1, extra.days, familyPlayers(f)),
                          held = summarize(extra.dailies, 1, extra.days, familyPlayers(f, true));
            // A family without held-out players shows dashes, since 0% would read as every game
            // lost.
            out << "| " << familyName(f) << " | " << percent(fam.winRate) << " | " << (held.games ? percent(held.winRate) : "–") << " | "
                << percent(fam.firstStarRate) << " | " << (held.games ? percent(held.firstStarRate) : "–") << " | " << percent(fam.threeStarRate) << " | " << (held.games ? percent(held.threeStarRate) : "–") << " |\n";
        }
    }

    out << "\n| player | moves played | moves on a dead board | words it could play per move (mean) | fewest on any board |\n"
           "|---|---:|---:|---:|---:|\n";
    // A player is known by its index in players(), the same number that the game requests carry,
    // so this index picks both the name and the games.
    for (std::size_t p = 0; p < players().size(); ++p) {
        const Summary all = summarize(reports, 1, count, static_cast<int>(p));
        out << "| " << players()[p].name << " | " << all.moves << " | " << all.deadMoves << " | " << std::lround(all.wordsPerMove) << " | "
            << all.fewestWords << " |\n";
    }
    // The page links the picture by this fixed name whatever --plot says, so the plot has to be
    // saved as levels-curve.png beside the page for the link to work.
    out << "\n![Games won per level by each family](levels-curve.png)\n\n"
        << kEnd;
    return out.str();
}

void writeDoc(const fs::path& file, const std::string& report) {
    // A page that cannot be read counts as empty, and the file written then holds the report
    // alone.
    std::string page = lg::readFile(file).value_or("");
    const auto begin = page.find(kBegin), end = page.find(kEnd);
    // Without both markers in the right order the report goes at the end and the page is otherwise
    // kept. With them, the old block is cut out including its end marker: a start at 100 and an
    // end marker at 500, 28 characters long, replace 428 characters.
    if (begin == std::string::npos || end == std::string::npos || end < begin) page += "\n" + report + "\n";
    else page.replace(begin, end + std::string(kEnd).size() - begin, report);
    std::ofstream(file, std::ios::binary) << page;
}

// Games won per level: each family's rate over five levels around each level as a line, the
// single levels as dots, the held-out casual players thin, the curve dashed, on a light grid.
void drawCurve(const fs::path& file, const fs::path& font, const std::vector<Level>& levels, const std::vector<GameReport>& reports) {
    // The margins leave a plot of 1000 by 540 pixels. The wide right margin holds the legend, and
    // the bottom one the level numbers and the axis title.
    const int width = 1440, height = 700, left = 110, right = 330, top = 70, bottom = 90;
    Raster r(width, height, {0.99f, 0.97f, 0.92f});
    const float plotW = static_cast<float>(width - left - right), plotH = static_cast<float>(height - top - bottom);
    const int n = static_cast<int>(levels.size());
    // With 50 levels, level 1 lands at x 110 and level 50 at x 1110. The floor of 1 avoids a
    // division by zero when there is a single level.
    auto px = [&](double level) { return static_cast<float>(left + (level - 1) / std::max(1, n - 1) * plotW); };
    // Pixel rows count downward, so the share is flipped: 1 sits at y 70, 0.5 at 340 and 0 at 610.
    auto py = [&](double share) { return static_cast<float>(top + (1 - share) * plotH); };
    const Rgb ink{0.27f, 0.19f, 0.12f}, grid{0.85f, 0.80f, 0.70f};
    // anchorX says which part of the text sits at x: 0 its left edge, 0.5 its middle, 1 its right
    // edge. y is always the middle of the text's height.
    auto label = [&](float x, float y, const std::string& text, int size, Rgb colour, float anchorX) {
        const auto mask = lg::sdl::textMask(font, size, text);
        r.text(x - anchorX * static_cast<float>(mask.width), y - static_cast<float>(mask.height) / 2, mask, colour);
    };
    for (int p = 0; p <= 100; p += 10) {
        r.stroke(px(1), py(p / 100.0), px(n), py(p / 100.0), p % 50 == 0 ? 2.f : 1.f, grid);
        if (p % 20 == 0) label(static_cast<float>(left - 14), py(p / 100.0), std::to_string(p) + "%", 20, ink, 1);
    }
    // The first step is 4 and the rest are 5, which marks levels 1, 5, 10, 15 and so on.
    for (int level = 1; level <= n; level += level == 1 ? 4 : 5) {
        r.stroke(px(level), py(0), px(level), py(1), 1.f, grid);
        label(px(level), py(0) + 24, std::to_string(level), 20, ink, 0.5f);
    }
    label(px((n + 1) / 2.0), static_cast<float>(height - 28), "level", 22, ink, 0.5f);
    label(static_cast<float>(left), static_cast<float>(top - 36), "Games won per level, by family (lines: five levels around each)", 26,
          ink, 0);
    // The curve, dashed.
    const Rgb aim{0.55f, 0.50f, 0.45f};
    // The curve is defined at whole levels, so points between them are blended: level 3.4 takes
    // 0.6 of level 3 and 0.4 of level 4. The hard flag stays false, which is why the legend says
    // "not hard levels"; the band table's curve does include the hard ones.
    auto aimAt = [&](double level) {
        const int whole = static_cast<int>(std::floor(level));
        const double part = level - whole;
        return (1 - part) * adultWinRate(whole, n, false) + part * adultWinRate(whole + 1, n, false);
    };
    // Each dash covers 0.3 of a level with a gap as wide, and the loop stops before a dash would
    // run past the last level.
    for (double l = 1; l + 0.3 <= n; l += 0.6) r.stroke(px(l), py(aimAt(l)), px(l + 0.3), py(aimAt(l + 0.3)), 2.5f, aim);
    struct Series {
        std::string name;
        std::vector<int> players;
        Rgb colour;
        bool thin = false;
    };
    // This is both the drawing order, with later lines on top of earlier ones, and the order of
    // the legend. A thin series gets a finer line and no dots.
    const std::vector<Series> series = {
        {"strong", {kStrong}, {0.13f, 0.45f, 0.25f}},
        {"good", familyPlayers(Family::Good), {0.55f, 0.25f, 0.60f}},
        {"adult", familyPlayers(Family::Adult), {0.80f, 0.20f, 0.20f}},
        {"casual", familyPlayers(Family::Casual), {0.85f, 0.45f, 0.10f}},
        {"beginner", familyPlayers(Family::Beginner), {0.20f, 0.40f, 0.75f}},
        {"held-out adult", familyPlayers(Family::Adult, true), {0.55f, 0.10f, 0.10f}, true},
    };
    const float lx = static_cast<float>(width - right + 30);
    float ly = static_cast<float>(top + 30);
    for (const auto& s : series) {
        std::vector<double> rates;
        rates.reserve(levels.size());
        for (const auto& l : levels) rates.push_back(summarize(reports, l.number, l.number, s.players).winRate);
        std::vector<std::pair<float, float>> line;
        for (int i = 0; i < n; ++i) {
            double sum = 0;
            int k = 0;
            // The window is cut at both ends of the map, and k counts what is left in it: the
            // first level averages levels 1 to 3, the eleventh levels 9 to 13. Dividing by a fixed
            // 5 would pull the ends of every line down.
            for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j) sum += rates[static_cast<std::size_t>(j)], ++k;
            line.emplace_back(px(levels[static_cast<std::size_t>(i)].number), py(sum / k));
        }
        r.polyline(line, s.thin ? 1.5f : 3.f, s.colour);
        // The dots show the unsmoothed rates, half transparent so that overlapping families stay
        // visible.
        if (!s.thin)
            for (std::size_t i = 0; i < levels.size(); ++i) r.disc(px(levels[i].number), py(rates[i]), 4.f, s.colour, 0.45f);
        r.stroke(lx, ly, lx + 40, ly, s.thin ? 1.5f : 3.f, s.colour);
        if (!s.thin) r.disc(lx + 20, ly, 4.f, s.colour, 0.45f);
        label(lx + 54, ly, s.name, 22, ink, 0);
        ly += 40;
    }
    // Two short strokes stand for the dashed line. The loop has already moved ly below the last
    // series, so this entry follows on by itself.
    r.stroke(lx, ly, lx + 14, ly, 2.5f, aim);
    r.stroke(lx + 26, ly, lx + 40, ly, 2.5f, aim);
    label(lx + 54, ly, "the curve (adult,", 22, ink, 0);
    label(lx + 54, ly + 28, "not hard levels)", 22, ink, 0);
    r.save(file);
}

}  // namespace

// Plays everything first, then writes whichever of the page, picture and JSON were asked for; with
// none of them it only prints to the console. It returns 2 for a bad command line or no levels,
// and 1 when making the page or picture throws.
int main(int argc, char** argv) {
    fs::path data = lg::bot::builtGameData(), doc, plot, json;
    // The report's text says that the level maker never used these seeds. The maker starts its own
    // at 1, 1001 and 5001, so a different first seed, or a very large count, can make that
    // sentence untrue.
    int seeds = 5, firstSeed = 2001, heldOutSeed = 7001, jobs = defaultJobs(), runs = 3, days = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so a last argument standing alone is refused before its name
        // is even looked at.
        if (i + 1 >= argc) {
            std::cerr << "level_report: " << a << " needs a value\n";
            return 2;
        }
        const std::string v = argv[++i];
        // Numbers are read with atoi, which gives 0 for text that is not a number, and are then
        // raised to the lowest allowed value: "--seeds x" plays one seed. Only --runs and --days
        // accept 0, which switches their part off.
        if (a == "--data") data = v;
        else if (a == "--seeds") seeds = std::max(1, std::atoi(v.c_str()));
        else if (a == "--first-seed") firstSeed = std::max(1, std::atoi(v.c_str()));
        else if (a == "--held-out-seed") heldOutSeed = std::max(1, std::atoi(v.c_str()));
        else if (a == "--jobs") jobs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--runs") runs = std::max(0, std::atoi(v.c_str()));
        else if (a == "--days") days = std::max(0, std::atoi(v.c_str()));
        else if (a == "--doc") doc = v;
        else if (a == "--plot") plot = v;
        else if (a == "--json") json = v;
        else {
            std::cerr << "usage: level_report [--data DIR] [--seeds N] [--first-seed N] [--held-out-seed N] [--jobs N] [--runs N] [--days N] "
                         "[--doc FILE] [--plot FILE] [--json FILE]\n";
            return 2;
        }
    }
    const auto levels = readLevels(data / "Levels");
    if (levels.empty()) {
        std::cerr << "level_report: no levels in " << (data / "Levels").string() << "\n";
        return 2;
    }
    std::vector<GameAsk> asks;
    for (const auto& l : levels) {
        addGames(asks, l.number, makerPlayers(), static_cast<std::uint64_t>(firstSeed), seeds);
        addGames(asks, l.number, heldOutPlayers(), static_cast<std::uint64_t>(heldOutSeed), seeds);
    }
    const auto start = std::chrono::steady_clock::now();
    const auto reports = playAll(data, asks, jobs);
    // Runs through the map (seeds 9001 on), and the dailies of the days from 2027-01-01.
    Extras extra;
    extra.runsEach = runs;
    std::vector<RunAsk> runAsks;
    // All players run on the same seeds, so their runs can be compared. The 20 is the limit of
    // tries on one level; table() repeats it in its text, so the two must change together.
    for (std::size_t p = 0; p < players().size(); ++p)
        for (int k = 0; k < runs; ++k) runAsks.push_back({static_cast<int>(p), 9001 + static_cast<std::uint64_t>(k), static_cast<int>(levels.size()), 20});
    if (!runAsks.empty()) extra.runs = runAll(data, runAsks, jobs);
    if (days > 0) {
        // The literal is a valid day, so the parsed value can be taken without a check.
        const lg::Date first = *lg::Date::parse("2027-01-01");
        extra.days = days;
        extra.firstDay = first.text();
        std::vector<GameAsk> dailyAsks;
        for (int d = 1; d <= days; ++d) {
            std::vector<int> everyone;
            for (std::size_t p = 0; p < players().size(); ++p) everyone.push_back(static_cast<int>(p));
            addGames(dailyAsks, d, everyone, 1, 1);
        }
        // addGames has only a level to carry the day's place, so the real day is worked out from
        // it here: place 1 is the first day itself, place 60 is 59 days later.
        for (GameAsk& ask : dailyAsks) ask.dailyDay = first.dayNumber() + ask.level - 1;
        extra.dailies = playAll(data, dailyAsks, jobs);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Looks at the per-level games only, although the time printed beside it also includes the
    // runs and the dailies.
    double longest = 0;
    for (const auto& r : reports) longest = std::max(longest, r.seconds);
    std::printf("level_report: %zu games in %.1f s on %d threads; the longest game took %.3f s\n", reports.size(), wall, jobs,
                longest);
    for (const auto& a : heldOutApart(levels, reports)) std::printf("level_report: %s\n", a.c_str());
    if (!json.empty()) {
        // One JSON object per line and per game, for the per-level games; runs and dailies are not
        // in it.
        std::ofstream out(json);
        for (const auto& r : reports) out << toJson(r) << "\n";
    }
    try {
        // The page is written before the picture is drawn, so if drawing throws, for example over
        // the font, the new page is already in place.
        if (!doc.empty()) writeDoc(doc, table(levels, reports, extra, firstSeed, heldOutSeed, seeds, wall, jobs));
        if (!plot.empty()) drawCurve(plot, data / "fonts" / "DejaVuSans-Bold.ttf", levels, reports);
    } catch (const std::exception& e) {
        std::cerr << "level_report: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
