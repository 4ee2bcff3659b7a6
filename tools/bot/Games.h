#pragma once
// Many bot games at once: the games are shared out over worker threads, each playing one game
// session at a time with a save folder of its own, and their reports gathered in the order asked.
#include <filesystem>
#include <functional>
#include <vector>

#include "tools/bot/LevelBot.h"

namespace lg::bot {

struct GameAsk {
    int level = 0;
    int player = kStrong;  // by number
    std::uint64_t seed = 0;
    long dailyDay = -1;  // from 0: the daily puzzle of that day (days since 1970-01-01) instead of a level
};

// Adds a level's games: each player on `seeds` seeds from `firstSeed` on.
void addGames(std::vector<GameAsk>& asks, int level, const std::vector<int>& players, std::uint64_t firstSeed, int seeds);

// The worker threads to use unless told: one a core.
int defaultJobs();

// Plays every game asked for on `jobs` threads; `done` hears each report as it comes (one at a
// time, in no particular order). Returns the reports in the order of `asks`.
std::vector<GameReport> playAll(const std::filesystem::path& dataDir, const std::vector<GameAsk>& asks, int jobs,
                                const std::function<void(const GameReport&)>& done = {}, const std::filesystem::path& baseDir = {});

// Runs of levels played in turn in one game with ads, one run per ask (its player and seed; its
// level is not used), on `jobs` threads. Returns the reports in the order of `asks`.
std::vector<AdRunReport> playRuns(const std::filesystem::path& dataDir, const std::vector<int>& levels, const std::vector<GameAsk>& asks,
                                  const AdRun& run, int jobs, const std::filesystem::path& baseDir = {});

// A level's games by one player, summed up.
struct Summary {
    int games = 0, wins = 0, targetsMet = 0;
    double winRate = 0;
    int medianScore = 0, lowestScore = 0, highestScore = 0;
    double stars = 0;    // on average
    int threeStars = 0;  // games with all three
    int firstStars = 0;  // games with a star at least (the next level opens)
    double firstStarRate = 0;
    double threeStarRate = 0;
    int deadMoves = 0, moves = 0;
    int fewestWords = 0;
    double wordsPerMove = 0;
    double seconds = 0;  // longest game
};
Summary summarize(const std::vector<GameReport>& reports, int level, int player);
// The same over levels first to last, and for a group of players (a family) together.
Summary summarize(const std::vector<GameReport>& reports, int firstLevel, int lastLevel, int player);
Summary summarize(const std::vector<GameReport>& reports, int firstLevel, int lastLevel, const std::vector<int>& group);
// The scores (or the goal's counts) of one level's games by a group of players.
std::vector<int> scoresOf(const std::vector<GameReport>& reports, int level, const std::vector<int>& group, bool goal = false);

}  // namespace lg::bot
