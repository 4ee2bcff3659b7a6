/*
 * Turns lists of asked games into reports and reports into figures. Both players of games hand
 * shareOut a small job that looks up its ask by index and plays it on the LevelBot it is given.
 * The summaries then filter the flat list of reports by level and player, so one batch can hold
 * many levels and players and be summed up in different ways.
 */
#include "tools/bot/Games.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/bot/ShareOut.h"

namespace lg::bot {

std::vector<GameReport> playAll(const std::filesystem::path& dataDir, const std::vector<GameAsk>& asks, int jobs,
                                const std::function<void(const GameReport&)>& done, const std::filesystem::path& baseDir) {
    return shareOut<GameReport>(
        dataDir, baseDir, asks.size(), jobs,
        [&asks](LevelBot& player, const std::filesystem::path&, std::size_t i) {
            return player.play(asks[i].level, asks[i].player, asks[i].seed, asks[i].dailyDay);
        },
        done);
}

std::vector<AdRunReport> playRuns(const std::filesystem::path& dataDir, const std::vector<int>& levels, const std::vector<GameAsk>& asks,
                                  const AdRun& run, int jobs, const std::filesystem::path& baseDir) {
    return shareOut<AdRunReport>(
        dataDir, baseDir, asks.size(), jobs,
        [&](LevelBot& player, const std::filesystem::path&, std::size_t i) { return player.playRun(levels, asks[i].player, asks[i].seed, run); }, {});
}

// Each player gets the same seeds, so players meet a level with the same session randomness:
// firstSeed 100 and seeds 3 give 100, 101 and 102 to each.
void addGames(std::vector<GameAsk>& asks, int level, const std::vector<int>& players, std::uint64_t firstSeed, int seeds) {
    for (int p : players)
        for (int k = 0; k < seeds; ++k) asks.push_back({level, p, firstSeed + static_cast<std::uint64_t>(k)});
}

// hardware_concurrency may return 0 when the count is unknown; one worker is then used.
int defaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

Summary summarize(const std::vector<GameReport>& reports, int level, int player) { return summarize(reports, level, level, player); }

Summary summarize(const std::vector<GameReport>& reports, int firstLevel, int lastLevel, int player) {
    return summarize(reports, firstLevel, lastLevel, std::vector<int>{player});
}

Summary summarize(const std::vector<GameReport>& reports, int firstLevel, int lastLevel, const std::vector<int>& group) {
    Summary s;
    std::vector<int> scores;
    double stars = 0, words = 0;
    // -1 means no game counted yet, as 0 is a real result; it stays -1 when nothing matches.
    s.fewestWords = -1;
    for (const auto& r : reports) {
        if (r.level < firstLevel || r.level > lastLevel || std::find(group.begin(), group.end(), r.player) == group.end()) continue;
        ++s.games;
        s.wins += r.won ? 1 : 0;
        s.targetsMet += r.targetMet ? 1 : 0;
        scores.push_back(r.score);
        stars += r.stars;
        s.threeStars += r.stars == 3 ? 1 : 0;
        s.firstStars += r.stars >= 1 ? 1 : 0;
        // Adds up each game's own average, so a short game weighs as much as a long one in the
        // final figure.
        words += r.wordsPerMove;
        s.deadMoves += r.deadMoves;
        s.moves += r.moves;
        s.fewestWords = s.fewestWords < 0 ? r.fewestWords : std::min(s.fewestWords, r.fewestWords);
        s.seconds = std::max(s.seconds, r.seconds);
    }
    if (s.games == 0) return s;
    std::sort(scores.begin(), scores.end());
    s.winRate = static_cast<double>(s.wins) / s.games;
    s.firstStarRate = static_cast<double>(s.firstStars) / s.games;
    s.threeStarRate = static_cast<double>(s.threeStars) / s.games;
    // For an even count this is the upper of the two middle scores: 10, 20, 30, 40 gives 30.
    s.medianScore = scores[scores.size() / 2];
    s.lowestScore = scores.front();
    s.highestScore = scores.back();
    s.stars = stars / s.games;
    s.wordsPerMove = words / s.games;
    return s;
}

// Values keep the order of the reports, unsorted, and the list is empty when no game matches.
std::vector<int> scoresOf(const std::vector<GameReport>& reports, int level, const std::vector<int>& group, bool goal) {
    std::vector<int> out;
    for (const auto& r : reports)
        if (r.level == level && std::find(group.begin(), group.end(), r.player) != group.end()) out.push_back(goal ? r.goalDone : r.score);
    return out;
}

}  // namespace lg::bot
