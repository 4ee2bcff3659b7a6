/*
 * Plays whole runs through the levels with a bot and boils their reports down to figures by level.
 * For each ask, run clears the worker's save folder once and then plays level after level in it,
 * so what one game saves is there for the next. A level that stays unpassed ends the run, and its
 * entry is the last in the report. summarizeRuns needs only the finished reports and the player
 * numbers to pick out.
 */
#include "tools/bot/Progress.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

#include "tools/bot/LevelBot.h"
#include "tools/bot/ShareOut.h"

namespace lg::bot {

// Run seed 1, level 2, attempt 3 gives 100003 + 202 + 3 = 100208. Within a run seeds stay apart
// while attempts are below 101: attempt 101 of level 1 would equal attempt 0 of level 2.
std::uint64_t runGameSeed(std::uint64_t runSeed, int level, int attempt) {
    return runSeed * 100003 + static_cast<std::uint64_t>(level) * 101 + static_cast<std::uint64_t>(attempt);
}

namespace {

RunReport run(LevelBot& bot, const std::filesystem::path& folder, const RunAsk& ask) {
    RunReport out;
    out.player = ask.player;
    out.seed = ask.seed;
    const Player& who = player(ask.player);
    removeSave(folder);
    for (int level = 1; level <= ask.levels; ++level) {
        LevelTries t;
        t.level = level;
        bool lostBefore = false;
        while (!t.passed && t.tries < ask.maxTries) {
            const bool place = who.shops && lostBefore;
            const GameReport g = bot.play(level, ask.player, runGameSeed(ask.seed, level, t.tries), -1, Visit{.keepSave = true, .placeOwned = place});
            ++t.tries;
            ++out.games;
            t.boostersPlaced += g.boostersPlaced;
            // A level that does not load still counts as a try, but is not tried again: it stays
            // unpassed, which ends the run below.
            if (!g.loaded) break;
            if (g.stars >= 1) {
                t.passed = true;
                t.boosted = g.boostersPlaced > 0;
                break;
            }
            lostBefore = true;
            // No shopping after the last allowed try, as no game is left to use the boosters. The
            // tries are already counted up here, so the seed is the next game's, altered by the
            // XOR to differ from it.
            if (who.shops && t.tries < ask.maxTries) {
                // A loss: a video for nuts, and the nuts spent on boosters for the next try.
                const ShopReport s = bot.shop(runGameSeed(ask.seed, level, t.tries) ^ 0x5eed, true, true);
                t.videos += s.videoNuts > 0 ? 1 : 0;
            }
        }
        out.levels.push_back(t);
        // The unpassed level is already in the list, so stuckAt finds it at the back.
        if (!t.passed) return out;
    }
    out.reachedEnd = true;
    return out;
}

// Takes a copy to sort. An even count gives the upper of the two middle values: 2, 4, 6, 8 gives
// 6.
int median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

std::vector<RunReport> runAll(const std::filesystem::path& dataDir, const std::vector<RunAsk>& asks, int jobs,
                              const std::filesystem::path& baseDir) {
    return shareOut<RunReport>(
        dataDir, baseDir, asks.size(), jobs,
        [&asks](LevelBot& bot, const std::filesystem::path& folder, std::size_t i) { return run(bot, folder, asks[i]); }, {});
}

RunSummary summarizeRuns(const std::vector<RunReport>& runs, const std::vector<int>& group, int levels) {
    RunSummary s;
    std::vector<std::vector<int>> tries(static_cast<std::size_t>(levels));
    std::vector<int> games;
    double triesSum = 0;
    int passed = 0;
    for (const auto& r : runs) {
        if (std::find(group.begin(), group.end(), r.player) == group.end()) continue;
        ++s.runs;
        if (r.reachedEnd) ++s.reachedEnd, games.push_back(r.games);
        for (const auto& t : r.levels) {
            if (t.level < 1 || t.level > levels) continue;
            tries[static_cast<std::size_t>(t.level - 1)].push_back(t.tries);
            if (t.passed) triesSum += t.tries, ++passed;
            if (t.passed && t.boosted && std::find(s.boostedLevels.begin(), s.boostedLevels.end(), t.level) == s.boostedLevels.end())
                s.boostedLevels.push_back(t.level);
        }
        // stuckAt gives 0 for a run that reached the end, which counts as no level here.
        if (const int stuck = r.stuckAt(); stuck && std::find(s.stuckLevels.begin(), s.stuckLevels.end(), stuck) == s.stuckLevels.end())
            s.stuckLevels.push_back(stuck);
    }
    for (const auto& t : tries) {
        s.medianTries.push_back(median(t));
        s.worstTries.push_back(t.empty() ? 0 : *std::max_element(t.begin(), t.end()));
    }
    std::sort(s.boostedLevels.begin(), s.boostedLevels.end());
    std::sort(s.stuckLevels.begin(), s.stuckLevels.end());
    s.medianGames = median(games);
    s.mostGames = games.empty() ? 0 : *std::max_element(games.begin(), games.end());
    // Tries on levels that were given up are left out of both the sum and the count.
    s.meanTries = passed ? triesSum / passed : 0;
    return s;
}

}  // namespace lg::bot
