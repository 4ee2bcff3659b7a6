#include "tools/bot/Games.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace lg::bot {

namespace {

// Shares `count` jobs out over `jobs` worker threads, each with a player of its own (its own
// save folder, one game session at a time): the jobs are dealt out in turn, and every report
// lands in its place.
template <class Report, class Play>
std::vector<Report> shareOut(const std::filesystem::path& dataDir, const std::filesystem::path& baseDir, std::size_t count, int jobs,
                             Play play, const std::function<void(const Report&)>& done) {
    jobs = std::max(1, std::min<int>(jobs, static_cast<int>(count)));
    // A folder of this call's own (calls may overlap in one process).
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "lettergrove-bot-XXXXXX").string();
    if (!mkdtemp(folderTemplate.data())) throw std::runtime_error("level bot: no folder for the games' saved data");
    const std::filesystem::path root = folderTemplate;
    std::vector<Report> reports(count);
    std::mutex heard;
    auto work = [&](int w) {
        const auto folder = root / std::to_string(w);
        std::filesystem::create_directories(folder);
        LevelBot player(dataDir, folder, baseDir);
        for (std::size_t i = static_cast<std::size_t>(w); i < count; i += static_cast<std::size_t>(jobs)) {
            Report r = play(player, i);
            const std::lock_guard lock(heard);
            reports[i] = std::move(r);
            if (done) done(reports[i]);
        }
    };
    // One worker plays on the calling thread.
    if (jobs == 1) {
        work(0);
    } else {
        std::vector<std::thread> workers;
        for (int w = 0; w < jobs; ++w) workers.emplace_back(work, w);
        for (auto& t : workers) t.join();
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return reports;
}

}  // namespace

std::vector<GameReport> playAll(const std::filesystem::path& dataDir, const std::vector<GameAsk>& asks, int jobs,
                                const std::function<void(const GameReport&)>& done, const std::filesystem::path& baseDir) {
    return shareOut<GameReport>(
        dataDir, baseDir, asks.size(), jobs,
        [&asks](LevelBot& player, std::size_t i) { return player.play(asks[i].level, asks[i].player, asks[i].seed, asks[i].dailyDay); },
        done);
}

std::vector<AdRunReport> playRuns(const std::filesystem::path& dataDir, const std::vector<int>& levels, const std::vector<GameAsk>& asks,
                                const AdRun& run, int jobs, const std::filesystem::path& baseDir) {
    return shareOut<AdRunReport>(
        dataDir, baseDir, asks.size(), jobs,
        [&](LevelBot& player, std::size_t i) { return player.playRun(levels, asks[i].player, asks[i].seed, run); }, {});
}

void addGames(std::vector<GameAsk>& asks, int level, const std::vector<int>& players, std::uint64_t firstSeed, int seeds) {
    for (int p : players)
        for (int k = 0; k < seeds; ++k) asks.push_back({level, p, firstSeed + static_cast<std::uint64_t>(k)});
}

int defaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

Summary summarize(const std::vector<GameReport>& reports, int level, int player) { return summarize(reports, level, level, {player}); }

Summary summarize(const std::vector<GameReport>& reports, int firstLevel, int lastLevel, int player) {
    return summarize(reports, firstLevel, lastLevel, std::vector<int>{player});
}

Summary summarize(const std::vector<GameReport>& reports, int firstLevel, int lastLevel, const std::vector<int>& group) {
    Summary s;
    std::vector<int> scores;
    double stars = 0, words = 0;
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
    s.medianScore = scores[scores.size() / 2];
    s.lowestScore = scores.front();
    s.highestScore = scores.back();
    s.stars = stars / s.games;
    s.wordsPerMove = words / s.games;
    return s;
}

std::vector<int> scoresOf(const std::vector<GameReport>& reports, int level, const std::vector<int>& group, bool goal) {
    std::vector<int> out;
    for (const auto& r : reports)
        if (r.level == level && std::find(group.begin(), group.end(), r.player) != group.end()) out.push_back(goal ? r.goalDone : r.score);
    return out;
}

}  // namespace lg::bot
