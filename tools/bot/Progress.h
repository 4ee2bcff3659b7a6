#pragma once
// A run through the map as a player meets it: from a fresh save, level 1 first, each level tried
// again until it gives a first star (which opens the next), on to the last level or until one
// level has been tried too often. A player who shops spends what it earned on the way: after a
// loss it watches a video for nuts and buys boosters, and places all it owns on the next try.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/bot/Players.h"

namespace lg::bot {

struct RunAsk {
    int player = kCasual;
    std::uint64_t seed = 1;
    int levels = 50;    // the last level of the run
    int maxTries = 20;  // tries on one level before the player gives up
};

struct LevelTries {
    int level = 0;
    int tries = 0;         // games played on it, the one with the first star included
    bool passed = false;   // a first star
    bool boosted = false;  // the first star came on a try with boosters placed
    int boostersPlaced = 0;
    int videos = 0;  // watched after its losses
};

struct RunReport {
    int player = kCasual;
    std::uint64_t seed = 0;
    std::vector<LevelTries> levels;  // in the order played
    int games = 0;
    bool reachedEnd = false;  // a first star on the run's last level
    [[nodiscard]] int stuckAt() const { return reachedEnd || levels.empty() ? 0 : levels.back().level; }
};

// The game's seed of a level's try in a run: every run, level and try its own.
std::uint64_t runGameSeed(std::uint64_t runSeed, int level, int attempt);

// Plays every run, a run at a time on each of `jobs` threads (each with a save folder of its own).
std::vector<RunReport> runAll(const std::filesystem::path& dataDir, const std::vector<RunAsk>& asks, int jobs,
                              const std::filesystem::path& baseDir = {});

// One family's runs (or any group's), summed up.
struct RunSummary {
    int runs = 0, reachedEnd = 0;
    int medianGames = 0, mostGames = 0;        // over the runs that reached the end
    std::vector<int> medianTries, worstTries;  // by level, from level 1 (0: no run got there)
    double meanTries = 0;                      // over every level passed
    std::vector<int> boostedLevels;            // levels some run passed only with boosters
    std::vector<int> stuckLevels;              // where runs gave up
};
RunSummary summarizeRuns(const std::vector<RunReport>& runs, const std::vector<int>& group, int levels);

}  // namespace lg::bot
