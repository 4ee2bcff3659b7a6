// Checks level files against the level format:
//   level_checker [--bot [--seeds N] [--jobs N] [--data DIR]] FILE_OR_FOLDER...
// Prints every broken rule as FILE:LINE: message. With --bot, every level that passes is also
// played by the strong player and the casual players (tools/bot) through the real game on seeds
// 1..N (3 unless told): it fails when the strong player loses on any seed or misses a letters or
// words target, and when it is a wall: the casual players earn its first star (which opens the
// next level) in fewer than half their games, or the beginners in fewer than a third of theirs.
// --data is the built game data (dictionary and word lists), by default the data folder beside
// this program; its word lists of 3 and 4 letters judge whether a level's first board can hold a
// common word. Exit status 1 when any file has a fault (warnings included: a shipped level
// should have none), 2 on a usage error.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "board/GameController.h"
#include "engine/io/Resources.h"
#include "formats/LevelChecker.h"
#include "formats/LevelFile.h"
#include "tools/bot/Curve.h"
#include "tools/bot/GameData.h"
#include "tools/bot/Games.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    bool bot = false;
    int seeds = 3;
    int jobs = lg::bot::defaultJobs();
    fs::path data;
    std::vector<fs::path> files;
};

bool parse(int argc, char** argv, Options& o) {
    o.data = lg::bot::builtGameData();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        try {
            if (a == "--bot") o.bot = true;
            else if (a == "--seeds" && hasValue) o.seeds = std::stoi(argv[++i]);
            else if (a == "--jobs" && hasValue) o.jobs = std::stoi(argv[++i]);
            else if (a == "--data" && hasValue) o.data = argv[++i];
            else if (a.rfind("--", 0) == 0) return false;
            else if (fs::is_directory(a)) {
                for (const auto& entry : fs::directory_iterator(a))
                    if (entry.path().extension() == ".txt") o.files.push_back(entry.path());
            } else {
                o.files.push_back(a);
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    std::sort(o.files.begin(), o.files.end());
    return !o.files.empty() && o.seeds >= 1 && o.jobs >= 1;
}

std::string describeLoss(const lg::bot::GameReport& r, const lg::LevelData& level) {
    if (!r.loaded) return "the game could not play it";
    std::string what = "the strong player ";
    what += r.won ? "won" : "lost";
    what += " on seed " + std::to_string(r.seed) + " with " + std::to_string(r.score) + " points and " + std::to_string(r.stars) +
            (r.stars == 1 ? " star" : " stars");
    if (level.gameMode() != lg::GameMode::Score && !r.targetMet)
        what += "; the target was not met (" + std::to_string(r.goalDone) + " of " +
                std::to_string(level.target.fields.empty() ? 0 : std::atoi(level.target.goal.c_str())) +
                (level.gameMode() == lg::GameMode::Letter ? " letters" : " words") + " in " + std::to_string(r.moves) + " moves)";
    return what;
}

// Plays every level with the strong player, the casual players and the beginners; prints what went wrong.
// Returns how many levels failed.
int playByBot(const Options& o, const std::vector<fs::path>& files, const std::vector<lg::LevelData>& levels) {
    // The levels are numbered 1..n in a folder of their own laid over the game's data.
    const fs::path over = fs::temp_directory_path() / ("lettergrove-checker-" + std::to_string(getpid()));
    fs::create_directories(over / "Levels");
    for (std::size_t i = 0; i < files.size(); ++i) fs::copy_file(files[i], over / "Levels" / (std::to_string(i + 1) + ".txt"));
    const std::vector<int> casual = lg::bot::familyPlayers(lg::bot::Family::Casual), beginner = lg::bot::familyPlayers(lg::bot::Family::Beginner);
    std::vector<lg::bot::GameAsk> asks;
    for (std::size_t i = 0; i < files.size(); ++i) {
        lg::bot::addGames(asks, static_cast<int>(i + 1), {lg::bot::kStrong}, 1, o.seeds);
        lg::bot::addGames(asks, static_cast<int>(i + 1), casual, 1, o.seeds);
        lg::bot::addGames(asks, static_cast<int>(i + 1), beginner, 1, o.seeds);
    }
    const auto reports = lg::bot::playAll(over, asks, o.jobs, {}, o.data);
    std::error_code ec;
    fs::remove_all(over, ec);
    std::vector<bool> bad(files.size(), false);
    int lost = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (const auto& r : reports) {
            if (r.level != static_cast<int>(i + 1) || r.player != lg::bot::kStrong) continue;
            const bool fails = !r.loaded || !r.won || (levels[i].gameMode() != lg::GameMode::Score && !r.targetMet);
            if (fails) std::cout << files[i].string() << ":1: " << describeLoss(r, levels[i]) << "\n";
            bad[i] = bad[i] || fails;
        }
        lost += bad[i] ? 1 : 0;
    }
    std::cout << "level_checker: the strong player won " << files.size() - static_cast<std::size_t>(lost) << " of " << files.size()
              << " levels on " << (o.seeds == 1 ? "seed 1" : "each of " + std::to_string(o.seeds) + " seeds") << "\n";
    // No wall: the first star opens the next level, so the casual players must earn it in at
    // least half their games, the beginners in a third of theirs.
    int walls = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        bool wall = false;
        for (const auto& [who, group, least, leastText] :
             {std::tuple{"casual players", casual, lg::bot::kLeastCasualFirstStars, "half"},
              std::tuple{"beginners", beginner, lg::bot::kLeastBeginnerFirstStars, "a third"}}) {
            const lg::bot::Summary s = lg::bot::summarize(reports, static_cast<int>(i + 1), static_cast<int>(i + 1), group);
            if (s.firstStarRate >= least) continue;
            std::cout << files[i].string() << ":1: a wall: the " << who << " earned the first star in " << s.firstStars << " of " << s.games
                      << " games (" << leastText << " is the least; the first star is at " << levels[i].stars[0] << " points, their median "
                      << s.medianScore << ")\n";
            wall = true;
        }
        bad[i] = bad[i] || wall;
        walls += wall ? 1 : 0;
    }
    std::cout << "level_checker: no wall on " << files.size() - static_cast<std::size_t>(walls) << " of " << files.size()
              << " levels (the casual players' first star in half their games or more, the beginners' in a third)\n";
    return static_cast<int>(std::count(bad.begin(), bad.end(), true));
}

// The common words the first boards are judged by: the game's word lists of 3 and 4 letters.
std::vector<std::string> commonShortWords(const fs::path& data) {
    std::vector<std::string> words;
    for (const char* list : {"3.txt", "4.txt"}) {
        const auto text = lg::readFile(data / "Words" / list);
        if (!text) {
            std::cerr << "level_checker: " << (data / "Words" / list).string()
                      << " cannot be read: whether each first board can hold a common word is not checked\n";
            return {};
        }
        const auto entries = lg::wordListEntries(*text);
        words.insert(words.end(), entries.begin(), entries.end());
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: level_checker [--bot [--seeds N] [--jobs N] [--data DIR]] FILE_OR_FOLDER...\n";
        return 2;
    }
    const std::vector<std::string> commonWords = commonShortWords(o.data);
    int faulty = 0;
    std::vector<fs::path> playable;
    std::vector<lg::LevelData> levels;
    for (const auto& file : o.files) {
        std::error_code sizeError;
        if (const auto tooLarge = lg::levelFileSizeFault(fs::file_size(file, sizeError)); tooLarge && !sizeError) {
            std::cout << lg::describeFault(file.string(), *tooLarge) << "\n";
            ++faulty;
            continue;
        }
        const auto text = lg::readFile(file);
        if (!text) {
            std::cout << file.string() << ":1: cannot be read\n";
            ++faulty;
            continue;
        }
        const auto faults = lg::checkLevelText(*text, commonWords);
        std::cout << lg::describeFaults(file.string(), faults);
        if (!faults.empty()) {
            ++faulty;
            continue;
        }
        playable.push_back(file);
        levels.push_back(lg::parseLevel(*text));
    }
    std::cout << "level_checker: " << o.files.size() << " files, " << faulty << " with faults\n";
    if (o.bot && !playable.empty()) {
        if (!lg::bot::holdsGameData(o.data)) {
            std::cerr << "level_checker: no game data in " << o.data.string() << " (build the game, or give --data)\n";
            return 2;
        }
        faulty += playByBot(o, playable, levels);
    }
    return faulty == 0 ? 0 : 1;
}
