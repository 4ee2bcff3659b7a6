#include "tools/bot/Games.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lg::bot {

namespace {

GameReport fromJson(const std::string& line) {
    const auto j = nlohmann::json::parse(line);
    GameReport r;
    r.level = j["level"];
    strategyFromName(j["bot"], r.strategy);
    r.seed = j["seed"];
    r.loaded = j["loaded"];
    r.score = j["score"];
    r.stars = j["stars"];
    r.won = j["won"];
    r.targetMet = j["targetMet"];
    r.goalDone = j["goalDone"];
    r.moves = j["moves"];
    r.deadMoves = j["deadMoves"];
    r.wordsPerMove = j["wordsPerMove"];
    r.fewestWords = j["fewestWords"];
    r.words = j["words"].get<std::vector<std::string>>();
    r.seconds = j["seconds"];
    return r;
}

}  // namespace

std::vector<GameReport> playAll(const std::filesystem::path& dataDir, const std::vector<GameAsk>& asks, int jobs,
                                const std::function<void(const GameReport&)>& done, const std::filesystem::path& baseDir) {
    jobs = std::max(1, std::min<int>(jobs, static_cast<int>(asks.size())));
    const auto root = std::filesystem::temp_directory_path() / ("lettergrove-bot-" + std::to_string(getpid()));
    struct Worker {
        pid_t pid;
        FILE* out;
    };
    std::vector<Worker> workers;
    for (int w = 0; w < jobs; ++w) {
        int fd[2];
        if (pipe(fd) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            FILE* out = fdopen(fd[1], "w");
            LevelBot player(dataDir, root / std::to_string(w), baseDir);
            std::filesystem::create_directories(root / std::to_string(w));
            for (std::size_t i = static_cast<std::size_t>(w); i < asks.size(); i += static_cast<std::size_t>(jobs)) {
                const GameReport r = player.play(asks[i].level, asks[i].strategy, asks[i].seed);
                std::fprintf(out, "%zu %s\n", i, toJson(r).c_str());
                std::fflush(out);
            }
            std::fclose(out);
            _exit(0);
        }
        close(fd[1]);
        workers.push_back({pid, fdopen(fd[0], "r")});
    }
    // Every worker's lines as its games end, whichever worker speaks first.
    std::vector<GameReport> reports(asks.size());
    std::vector<std::string> pending(workers.size());
    std::vector<pollfd> fds;
    for (const auto& w : workers) fds.push_back({fileno(w.out), POLLIN, 0});
    std::size_t open = workers.size();
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[8192];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                fds[i].fd = -1;
                --open;
                continue;
            }
            pending[i].append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending[i].find('\n')) != std::string::npos; pending[i].erase(0, end + 1)) {
                const std::string text = pending[i].substr(0, end);
                const auto space = text.find(' ');
                const std::size_t index = std::stoul(text.substr(0, space));
                reports[index] = fromJson(text.substr(space + 1));
                if (done) done(reports[index]);
            }
        }
    }
    for (auto& w : workers) {
        std::fclose(w.out);
        int status = 0;
        waitpid(w.pid, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return reports;
}

void addGames(std::vector<GameAsk>& asks, int level, const std::vector<Strategy>& players, std::uint64_t firstSeed, int seeds) {
    for (Strategy s : players)
        for (int k = 0; k < seeds; ++k) asks.push_back({level, s, firstSeed + static_cast<std::uint64_t>(k)});
}

int defaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

Summary summarize(const std::vector<GameReport>& reports, int level, Strategy strategy) {
    return summarize(reports, level, level, strategy);
}

Summary summarize(const std::vector<GameReport>& reports, int firstLevel, int lastLevel, Strategy strategy) {
    Summary s;
    std::vector<int> scores;
    double stars = 0, words = 0;
    s.fewestWords = -1;
    for (const auto& r : reports) {
        if (r.level < firstLevel || r.level > lastLevel || r.strategy != strategy) continue;
        ++s.games;
        s.wins += r.won ? 1 : 0;
        s.targetsMet += r.targetMet ? 1 : 0;
        scores.push_back(r.score);
        stars += r.stars;
        s.threeStars += r.stars == 3 ? 1 : 0;
        words += r.wordsPerMove;
        s.deadMoves += r.deadMoves;
        s.moves += r.moves;
        s.fewestWords = s.fewestWords < 0 ? r.fewestWords : std::min(s.fewestWords, r.fewestWords);
        s.seconds = std::max(s.seconds, r.seconds);
    }
    if (s.games == 0) return s;
    std::sort(scores.begin(), scores.end());
    s.winRate = static_cast<double>(s.wins) / s.games;
    s.medianScore = scores[scores.size() / 2];
    s.lowestScore = scores.front();
    s.highestScore = scores.back();
    s.stars = stars / s.games;
    s.wordsPerMove = words / s.games;
    return s;
}

}  // namespace lg::bot
