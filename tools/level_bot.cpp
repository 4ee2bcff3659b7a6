// Plays levels headless with the three players and reports how they fare:
//   level_bot [--data DIR] [--over DIR] [--levels 1-50] [--bots strong,casual,beginner,good*] [--seeds N]
//             [--first-seed N] [--jobs N] [--json FILE] [--ads SETTINGS [--close-after S] [--think S]]
//             [--progress [--tries N]]
// --data: the built game data, by default the data folder beside this program (build/data).
// --over: a folder of level files (DIR/Levels/N.txt) played instead of the game's own.
// --daily YYYY-MM-DD --days N: the daily puzzles of N dates from that one instead of levels (each
// date's level as the game makes it), then each player's dailies won; with --check, the run fails
// when the strong player loses one.
// --progress: runs through the map instead: each player, from a fresh save, plays level 1 and
// tries each level again until it has a first star (spending what it earned, when it shops), on
// to the last level of --levels or until it has tried one level --tries times (20); --seeds runs
// each. Prints each run, then per player and family the tries per level (median, worst), the
// levels passed only with boosters, and the games it took.
// Per level and player: games won, median, lowest and highest score, stars on average, moves
// whose board held no word the player knows, and the words the player could have played per
// move. --json writes every game as one JSON line.
// --ads SETTINGS: each player and seed plays the levels one after another in one game with the
// simulated ad network (SETTINGS as the game's --ads takes them, "shipped" for the game's own),
// closing each interstitial after --close-after seconds (default 2) and taking --think seconds
// before each move and on each result panel (default 0: the bot's own pace); then the
// interstitials seen, how far apart, and the ads controller's log lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/SimulatedAdNetwork.h"
#include "formats/Daily.h"
#include "tools/bot/GameData.h"
#include "tools/bot/Games.h"
#include "tools/bot/Progress.h"

namespace {

using namespace lg::bot;

// The runs with ads, one line each, then all of them together and the controller's log lines.
void reportRuns(const std::vector<AdRunReport>& runs, const AdRun& run) {
    const auto& a = run.ads;
    std::printf("ads: fill %g, latency %g s, video %g s, interstitial cap %g s; each interstitial closed after %g s, %g s before each move\n",
                a.fillRate, a.latency, a.videoSeconds, a.interstitialCap, run.closeAfter, run.think);
    std::printf("%-16s %5s %6s %6s %8s %13s %9s %13s\n", "player", "seed", "won", "moves", "game s", "interstitials", "moves/ad",
                "shortest gap");
    int moves = 0, shown = 0;
    double seconds = 0, shortest = 0;
    std::map<std::string, int> lines;
    for (const AdRunReport& r : runs) {
        int won = 0;
        for (const auto& level : r.levels) won += level.won ? 1 : 0;
        const int n = static_cast<int>(r.interstitials.size());
        const std::string gap = n > 1 ? std::to_string(static_cast<int>(r.shortestGap())) + " s" : "-";
        std::printf("%-16s %5llu %3d/%-2zu %6d %8.1f %13d %9.1f %13s\n", player(r.player).name, static_cast<unsigned long long>(r.seed),
                    won, r.levels.size(), r.moves(), r.gameSeconds, n, n ? static_cast<double>(r.moves()) / n : 0.0, gap.c_str());
        moves += r.moves();
        shown += n;
        seconds += r.gameSeconds;
        if (n > 1) shortest = shortest == 0 ? r.shortestGap() : std::min(shortest, r.shortestGap());
        for (const auto& [line, count] : r.adLog) lines[line] += count;
    }
    std::printf("%zu runs: %d moves in %.0f s of game time, %d interstitials (%.1f a run): one every %.1f moves, every %.0f s",
                runs.size(), moves, seconds, shown, runs.empty() ? 0.0 : static_cast<double>(shown) / runs.size(),
                shown ? static_cast<double>(moves) / shown : 0.0, shown ? seconds / shown : 0.0);
    if (shortest > 0) std::printf("; two at least %.1f s apart", shortest);
    std::printf("\n");
    std::printf("the ads controller's log lines:\n");
    for (const auto& [line, count] : lines) std::printf("%7d  %s\n", count, line.c_str());
}

bool parseLevels(const std::string& text, std::vector<int>& out) {
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        int a = 0, b = 0;
        if (std::sscanf(part.c_str(), "%d-%d", &a, &b) == 2 && a >= 1 && b >= a) {
            for (int n = a; n <= b; ++n) out.push_back(n);
        } else if (std::sscanf(part.c_str(), "%d", &a) == 1 && a >= 1) {
            out.push_back(a);
        } else {
            return false;
        }
    }
    return !out.empty();
}

std::string levelList(const std::vector<int>& levels) {
    std::string out;
    for (int l : levels) out += (out.empty() ? "" : ",") + std::to_string(l);
    return out.empty() ? "none" : out;
}

int runThroughTheMap(const std::string& data, const std::string& over, const std::vector<int>& bots, int last, int seeds,
                     std::uint64_t firstSeed, int tries, int jobs) {
    std::vector<RunAsk> asks;
    for (int b : bots)
        for (int k = 0; k < seeds; ++k) asks.push_back({b, firstSeed + static_cast<std::uint64_t>(k), last, tries});
    const auto start = std::chrono::steady_clock::now();
    const auto runs = over.empty() ? runAll(data, asks, jobs) : runAll(over, asks, jobs, data);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int games = 0;
    for (const auto& r : runs) {
        games += r.games;
        std::string boosted;
        for (const auto& t : r.levels)
            if (t.boosted) boosted += (boosted.empty() ? "" : ",") + std::to_string(t.level);
        std::printf("run %-16s seed %-4llu %s after %4d games; boosters needed on %s\n", player(r.player).name,
                    static_cast<unsigned long long>(r.seed),
                    r.reachedEnd ? ("reached level " + std::to_string(last)).c_str() : ("gave up on level " + std::to_string(r.stuckAt())).c_str(),
                    r.games, boosted.empty() ? "none" : boosted.c_str());
    }
    auto summary = [&](const std::string& name, const std::vector<int>& group) {
        const RunSummary s = summarizeRuns(runs, group, last);
        if (s.runs == 0) return;
        std::printf("\n%s: %d of %d runs reached level %d (games: median %d, most %d); tries per level passed %.2f on average\n",
                    name.c_str(), s.reachedEnd, s.runs, last, s.medianGames, s.mostGames, s.meanTries);
        std::printf("  tries per level, median/worst:");
        for (int l = 1; l <= last; ++l) std::printf("%s %d:%d/%d", (l - 1) % 10 == 0 ? "\n   " : "", l, s.medianTries[static_cast<std::size_t>(l - 1)],
                                                    s.worstTries[static_cast<std::size_t>(l - 1)]);
        std::printf("\n  boosters needed on levels %s; gave up on levels %s\n", levelList(s.boostedLevels).c_str(), levelList(s.stuckLevels).c_str());
    };
    for (int b : bots) summary(player(b).name, {b});
    for (Family f : {Family::Beginner, Family::Casual, Family::Adult, Family::Good, Family::Strong})
        for (bool heldOut : {false, true}) {
            std::vector<int> group;
            for (int p : familyPlayers(f, heldOut))
                if (std::find(bots.begin(), bots.end(), p) != bots.end()) group.push_back(p);
            if (group.size() > 0) summary(std::string(familyName(f)) + (heldOut ? " family, held out" : " family"), group);
        }
    std::printf("%zu runs, %d games in %.1f s on %d threads\n", runs.size(), games, wall, jobs);
    return 0;
}

int playAndReport(int argc, char** argv) {
    std::string data = builtGameData().string(), over, levelsText = "1-50", botsText = "strong,casual,beginner", json, dailyText;
    int seeds = 5, firstSeed = 1, jobs = defaultJobs(), days = 0;
    bool check = false, progress = false;
    int tries = 20;
    std::optional<AdRun> adRun;
    double closeAfter = 2, think = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--data") data = value();
            else if (a == "--over") over = value();
            else if (a == "--levels") levelsText = value();
            else if (a == "--bots") botsText = value();
            else if (a == "--seeds") seeds = std::stoi(value());
            else if (a == "--first-seed") firstSeed = std::stoi(value());
            else if (a == "--jobs") jobs = std::stoi(value());
            else if (a == "--json") json = value();
            else if (a == "--daily") dailyText = value();
            else if (a == "--days") days = std::stoi(value());
            else if (a == "--check") check = true;
            else if (a == "--ads") {
                const std::string text = value();
                std::string why;
                const auto settings = lg::ads::parseAdSettings(text == "shipped" ? "" : text, {}, why);
                if (!settings) throw std::runtime_error("--ads " + text + ": " + why);
                adRun = AdRun{.ads = *settings};
            } else if (a == "--close-after") closeAfter = std::stod(value());
            else if (a == "--think") think = std::stod(value());
            else if (a == "--progress") progress = true;
            else if (a == "--tries") tries = std::stoi(value());
            else throw std::runtime_error("unknown option " + a);
        } catch (const std::exception& e) {
            std::cerr << "level_bot: " << e.what() << "\n"
                      << "usage: level_bot [--data DIR] [--over DIR] [--levels 1-50] [--bots strong,casual,beginner] [--seeds N] "
                         "[--first-seed N] [--jobs N] [--json FILE] [--daily YYYY-MM-DD --days N [--check]] "
                         "[--ads SETTINGS|shipped [--close-after S] [--think S]] [--progress [--tries N]]\n";
            return 2;
        }
    }
    std::vector<int> levels;
    std::vector<int> bots;
    std::stringstream in(botsText);
    for (std::string name; std::getline(in, name, ',');) {
        // A name, or a name's beginning and * for every player whose name begins so (casual*: the family).
        const bool prefix = !name.empty() && name.back() == '*';
        const std::string stem = prefix ? name.substr(0, name.size() - 1) : name;
        const auto before = bots.size();
        for (std::size_t i = 0; i < players().size(); ++i)
            if (prefix ? std::string(players()[i].name).rfind(stem, 0) == 0 : stem == players()[i].name) bots.push_back(static_cast<int>(i));
        if (bots.size() == before) {
            std::cerr << "level_bot: no player called '" << name << "'; the players:";
            for (const auto& p : players()) std::cerr << " " << p.name;
            std::cerr << "\n";
            return 2;
        }
    }
    if (!parseLevels(levelsText, levels) || seeds < 1 || firstSeed < 1 || jobs < 1 || bots.empty()) {
        std::cerr << "level_bot: --levels like 1-50 or 3,7,9; --seeds, --first-seed and --jobs 1 or more\n";
        return 2;
    }
    if (progress) return runThroughTheMap(data, over, bots, *std::max_element(levels.begin(), levels.end()), seeds,
                                          static_cast<std::uint64_t>(firstSeed), std::max(1, tries), jobs);
    if (adRun) {
        if (closeAfter < 0 || think < 0 || !dailyText.empty()) {
            std::cerr << "level_bot: --close-after and --think take 0 or more seconds; --ads plays levels, not dailies\n";
            return 2;
        }
        adRun->closeAfter = closeAfter;
        adRun->think = think;
        std::vector<GameAsk> runs;
        addGames(runs, 0, bots, static_cast<std::uint64_t>(firstSeed), seeds);
        reportRuns(over.empty() ? playRuns(data, levels, runs, *adRun, jobs) : playRuns(over, levels, runs, *adRun, jobs, data), *adRun);
        return 0;
    }
    std::optional<lg::Date> daily;
    if (!dailyText.empty()) {
        daily = lg::Date::parse(dailyText);
        if (!daily || days < 1) {
            std::cerr << "level_bot: --daily takes a date (YYYY-MM-DD) and --days 1 or more\n";
            return 2;
        }
        levels.clear();
        for (int d = 1; d <= days; ++d) levels.push_back(d);  // a date's games are reported as its number from the first
    }
    if (!holdsGameData(data)) {
        std::cerr << "level_bot: no game data in " << data << " (build the game, or give --data)\n";
        return 2;
    }
    std::vector<GameAsk> asks;
    for (int level : levels) addGames(asks, level, bots, static_cast<std::uint64_t>(firstSeed), seeds);
    if (daily)
        for (GameAsk& ask : asks) ask.dailyDay = daily->dayNumber() + ask.level - 1;
    const auto start = std::chrono::steady_clock::now();
    const auto reports = over.empty() ? playAll(data, asks, jobs) : playAll(over, asks, jobs, {}, data);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (!json.empty()) {
        std::ofstream out(json);
        for (const auto& r : reports) out << toJson(r) << "\n";
    }
    std::printf("%5s %-16s %5s %6s %6s %6s %5s %5s %9s %6s %6s\n", "level", "player", "won", "median", "low", "high", "stars",
                "dead", "words/mv", "fewest", "sec");
    double longest = 0;
    int unloaded = 0;
    for (int level : levels)
        for (int s : bots) {
            const Summary m = summarize(reports, level, s);
            std::printf("%5d %-16s %2d/%-2d %6d %6d %6d %5.2f %5d %9.0f %6d %6.3f\n", level, player(s).name, m.wins, m.games,
                        m.medianScore, m.lowestScore, m.highestScore, m.stars, m.deadMoves, m.wordsPerMove, m.fewestWords,
                        m.seconds);
            longest = std::max(longest, m.seconds);
        }
    for (const auto& r : reports) unloaded += r.loaded ? 0 : 1;
    if (daily) {
        // Each player's dailies won, and the dates the strong player lost.
        int strongLost = 0;
        for (int s : bots) {
            const Summary m = summarize(reports, 1, days, s);
            std::printf("dailies %s to %s, %-16s won %d of %d (%.0f%%)\n", daily->text().c_str(), daily->plusDays(days - 1).text().c_str(),
                        player(s).name, m.wins, m.games, 100.0 * m.winRate);
        }
        for (const auto& r : reports)
            if (r.player == kStrong && r.loaded && !r.won) {
                ++strongLost;
                std::printf("the strong player lost the daily of %s (seed %llu, score %d)\n", daily->plusDays(r.level - 1).text().c_str(),
                            static_cast<unsigned long long>(r.seed), r.score);
            }
        if (check && strongLost) return 1;
    }
    std::printf("%zu games in %.1f s on %d threads; the longest game took %.3f s\n", reports.size(), wall, jobs, longest);
    if (unloaded) std::printf("%d games could not load their level\n", unloaded);
    return unloaded ? 1 : 0;
}

}  // namespace

// What stops the games (a file that cannot be read or written) is an error, not a crash.
int main(int argc, char** argv) {
    try {
        return playAndReport(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "level_bot: " << e.what() << "\n";
        return 1;
    }
}
