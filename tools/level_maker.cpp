// Makes the shipped levels: their boards, modes and moves from a plan, their targets and star
// thresholds from the players' own games (tools/bot), by the rule written in docs/levels.md.
//   level_maker [--data DIR] --out data/Levels [--seeds 16] [--jobs N] [--levels 50]
// --data: the built game data, by default the data folder beside this program (build/data).
// Run by hand; the build only reads its output. Each level is first played with its targets out
// of reach (so the players chase them the whole game), then its goal and thresholds are set
// from how far each player got, and the finished levels are played again on other seeds to
// check the rule holds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formats/LevelChecker.h"
#include "tools/bot/Curve.h"
#include "tools/bot/Fit.h"
#include "tools/bot/GameData.h"
#include "tools/bot/Games.h"
#include "tools/bot/Margins.h"

namespace fs = std::filesystem;
using namespace lg::bot;

namespace {

// ---- the plan: boards, modes, moves ----

struct Plan {
    int number = 0;
    int mode = 0;  // 0 score, 1 letters, 2 words of a length
    int columns = 5, rows = 5;
    std::vector<std::vector<int>> grid;  // [row][column], row 0 at the bottom: 0 closed, 1 open, 2..4 powers
    int moves = 15;
    char letter = 'E';  // mode 1
    int length = 4;     // mode 2
    std::vector<std::string> words;
    std::string shape;
};

// Closed cells by shape, on a board of that size.
std::vector<std::vector<int>> shaped(int c, int r, const std::string& shape) {
    std::vector<std::vector<int>> g(static_cast<std::size_t>(r), std::vector<int>(static_cast<std::size_t>(c), 1));
    auto close = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < c && y < r) g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 0;
    };
    if (shape == "corners") {
        for (auto [x, y] : {std::pair{0, 0}, {c - 1, 0}, {0, r - 1}, {c - 1, r - 1}}) close(x, y);
    } else if (shape == "octagon") {
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {c - 1, 0}, {c - 2, 0}, {c - 1, 1}, {0, r - 1}, {1, r - 1}, {0, r - 2}, {c - 1, r - 1}, {c - 2, r - 1}, {c - 1, r - 2}})
            close(x, y);
    } else if (shape == "holes") {
        for (auto [x, y] : {std::pair{1, 1}, {c - 2, 1}, {1, r - 2}, {c - 2, r - 2}}) close(x, y);
    } else if (shape == "diamond") {
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < c; ++x) {
                const double dx = std::fabs(x - (c - 1) / 2.0) / (c / 2.0), dy = std::fabs(y - (r - 1) / 2.0) / (r / 2.0);
                if (dx + dy > 1.05) close(x, y);
            }
    } else if (shape == "cross") {
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < c; ++x)
                if ((x < 2 || x >= c - 2) && (y < 2 || y >= r - 2) && !((x == 1 || x == c - 2) && (y == 1 || y == r - 2))) close(x, y);
    } else if (shape == "ring") {
        for (int y = r / 2 - 1; y <= r / 2; ++y)
            for (int x = c / 2 - 1; x <= c / 2; ++x) close(x, y);
    } else if (shape == "heart") {
        close(0, 0), close(1, 0), close(c - 1, 0), close(c - 2, 0), close(0, 1), close(c - 1, 1);
        close(c / 2, r - 1);
        if (c % 2 == 0) close(c / 2 - 1, r - 1);
    }
    return g;
}

int openCells(const Plan& p) {
    int n = 0;
    for (const auto& row : p.grid)
        for (int v : row) n += v != 0 ? 1 : 0;
    return n;
}

std::vector<std::string> commonWords(const fs::path& data, int length) {
    std::vector<std::string> out;
    std::ifstream in(data / "Words" / (std::to_string(length) + ".txt"), std::ios::binary);
    for (std::string w; std::getline(in, w);) {
        while (!w.empty() && (w.back() == '\r' || w.back() == '\n')) w.pop_back();
        if (!w.empty()) out.push_back(w);
    }
    return out;
}

std::vector<Plan> makePlans(const fs::path& data, int count) {
    std::mt19937_64 rng(20261223);
    std::vector<std::vector<std::string>> common(8);
    for (int n = 4; n <= 7; ++n) common[static_cast<std::size_t>(n)] = commonWords(data, n);
    const std::vector<std::pair<int, int>> sizes = {{5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}, {7, 8}, {8, 8}};
    const std::vector<std::string> shapes = {"corners", "full", "octagon", "holes", "diamond", "cross", "heart", "ring", "full"};
    const int modes[6] = {0, 1, 2, 0, 1, 0};
    const std::string easyLetters = "EAROTSIN", hardLetters = "LDUCMPHGB";
    std::vector<Plan> plans;
    for (int i = 1; i <= count; ++i) {
        Plan p;
        p.number = i;
        const double d = (i - 1) / std::max(1.0, count - 1.0);
        // Boards grow with the map, with a smaller one every seventh level for a breather.
        std::size_t size = std::min<std::size_t>(sizes.size() - 1, static_cast<std::size_t>(std::lround(d * 7.5)));
        if (i % 7 == 0 && size > 1) size -= 2;
        std::tie(p.columns, p.rows) = sizes[size];
        p.shape = i <= 2 ? "full" : shapes[static_cast<std::size_t>(i) % shapes.size()];
        p.grid = shaped(p.columns, p.rows, p.shape);
        // Preset power tiles: none at first, up to four late.
        const int powers = i <= 2 ? 0 : 1 + static_cast<int>(d * 3.4);
        std::vector<std::pair<int, int>> cells;
        for (int y = 0; y < p.rows; ++y)
            for (int x = 0; x < p.columns; ++x)
                if (p.grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 1) cells.emplace_back(x, y);
        std::shuffle(cells.begin(), cells.end(), rng);
        for (int k = 0; k < powers && k < static_cast<int>(cells.size()); ++k)
            p.grid[static_cast<std::size_t>(cells[static_cast<std::size_t>(k)].second)][static_cast<std::size_t>(cells[static_cast<std::size_t>(k)].first)] =
                2 + static_cast<int>(rng() % 3);
        p.mode = modes[(i - 1) % 6];
        p.moves = 12 + static_cast<int>(std::lround(d * 14)) + static_cast<int>(rng() % 3);
        const std::string& letters = d < 0.4 ? easyLetters : (i % 2 ? easyLetters : hardLetters);
        p.letter = letters[rng() % letters.size()];
        p.length = d < 0.4 ? 4 : 5;
        // The level words: common words whose letters fill every open cell at the start.
        int have = 0;
        while (have < openCells(p)) {
            const int n = 4 + static_cast<int>(rng() % 4);
            const auto& pool = common[static_cast<std::size_t>(n)];
            std::string w = pool[rng() % pool.size()];
            if (p.mode == 1 && rng() % 2 == 0) {
                for (int tries = 0; tries < 50 && w.find(p.letter) == std::string::npos; ++tries) w = pool[rng() % pool.size()];
            }
            p.words.push_back(w);
            have += static_cast<int>(w.size());
        }
        plans.push_back(std::move(p));
    }
    return plans;
}

// ---- the level files ----

struct Targets {
    int goal = 0;  // mode 0: the score; modes 1 and 2: the count
    int stars[3] = {1, 2, 3};
    int starsNeeded = 1;
};

std::string levelText(const Plan& p, const Targets& t) {
    std::ostringstream out;
    char pos[64];
    std::snprintf(pos, sizeof pos, "POS %.3f %.3f", -(p.columns - 1) * 0.475, -(p.rows - 1) * 0.475 + 0.15);
    out << "MODE " << p.mode << "\n"
        << pos << "\nSIZE " << p.columns << "/" << p.rows << "\nLIMIT 0/" << p.moves << "\nSTARS "
        << t.stars[0] << "/" << t.stars[1] << "/" << t.stars[2] << "\nTARGET ";
    if (p.mode == 0) out << t.goal;
    else if (p.mode == 1) out << t.goal << "-" << p.letter;
    else out << t.goal << "-" << p.length;
    out << "/" << t.starsNeeded << "\nWORDS ";
    for (std::size_t i = 0; i < p.words.size(); ++i) out << (i ? "-" : "") << p.words[i];
    out << "\n";
    for (const auto& row : p.grid) {
        for (std::size_t x = 0; x < row.size(); ++x) out << (x ? " " : "") << row[x];
        out << "\n";
    }
    return out.str();
}

void writeLevels(const fs::path& folder, const std::vector<Plan>& plans, const std::vector<Targets>& targets) {
    fs::create_directories(folder);
    for (std::size_t i = 0; i < plans.size(); ++i)
        std::ofstream(folder / (std::to_string(plans[i].number) + ".txt"), std::ios::binary) << levelText(plans[i], targets[i]);
}

// ---- the rule (tools/bot/Fit.h) ----

std::vector<int> both(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Targets rule(const Plan& p, int goal, const LevelKind& kind, const std::vector<GameReport>& games, int count) {
    const FittedStars f = fitStars(p.number, count, p.mode, kind.hard, games);
    Targets t;
    for (int i = 0; i < 3; ++i) t.stars[i] = f.stars[i];
    t.starsNeeded = f.needed;
    t.goal = p.mode != 0 ? goal : f.stars[f.needed - 1];
    return t;
}

// ---- the check ----

struct Check {
    std::vector<std::string> faults;
    void fail(int level, const std::string& what) { faults.push_back("level " + std::to_string(level) + ": " + what); }
};

std::string share(double v) { return std::to_string(static_cast<int>(std::lround(100 * v))) + "%"; }

// The finished levels against the goals, by every player, held out or not.
Check check(const std::vector<Plan>& plans, const std::vector<LevelKind>& kinds, const std::vector<GameReport>& games, int count) {
    Check c;
    const auto beginner = both(familyPlayers(Family::Beginner), familyPlayers(Family::Beginner, true));
    const auto adult = familyPlayers(Family::Adult), good = familyPlayers(Family::Good);
    std::printf("level mode kind  strong  adult won  held-out adult won  beginner 1st star  adult 3 stars  good 3 stars  beginner 3 stars\n");
    for (const auto& p : plans) {
        const int l = p.number;
        const Summary st = summarize(games, l, kStrong), ad = summarize(games, l, l, adult), be = summarize(games, l, l, beginner),
                      go = summarize(games, l, l, good), ha = summarize(games, l, l, familyPlayers(Family::Adult, true));
        const std::size_t before = c.faults.size();
        if (st.wins < st.games) c.fail(l, "the strong player lost " + std::to_string(st.games - st.wins) + " games");
        if (be.firstStarRate < 0.5) c.fail(l, "the beginners' first star in " + share(be.firstStarRate));
        if (be.threeStars > 0) c.fail(l, "a beginner earned three stars");
        const LevelKind& k = kinds[static_cast<std::size_t>(l - 1)];
        std::printf("%5d %4d %-4s  %3d/%-3d %9s %19s %18s %14s %13s %17s%s\n", l, p.mode, k.hard ? "hard" : "", st.wins, st.games,
                    share(ad.winRate).c_str(), share(ha.winRate).c_str(), share(be.firstStarRate).c_str(), share(ad.threeStarRate).c_str(),
                    share(go.threeStarRate).c_str(), share(be.threeStarRate).c_str(), c.faults.size() > before ? "  <- off the goals" : "");
    }
    for (int first = 1; first <= count; first += 10) {
        const int last = std::min(count, first + 9);
        double aim = 0;
        for (int l = first; l <= last; ++l) aim += adultWinRate(l, count, kinds[static_cast<std::size_t>(l - 1)].hard) / (last - first + 1);
        const double won = summarize(games, first, last, adult).winRate;
        std::printf("levels %d-%d: the adults won %s, the curve %s; 3 stars: adults %s, good %s\n", first, last, share(won).c_str(),
                    share(aim).c_str(), share(summarize(games, first, last, adult).threeStarRate).c_str(),
                    share(summarize(games, first, last, good).threeStarRate).c_str());
        if (std::fabs(won - aim) > kBandGap)
            c.fail(first, "the adults won " + share(won) + " of levels " + std::to_string(first) + "-" + std::to_string(last) + ", the curve " + share(aim));
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path data = builtGameData(), out = "data/Levels";
    int seeds = 16, count = 50, checkSeeds = 5;
    int jobs = defaultJobs();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--data") data = v;
        else if (a == "--out") out = v;
        else if (a == "--seeds") seeds = std::stoi(v);
        else if (a == "--check-seeds") checkSeeds = std::stoi(v);
        else if (a == "--jobs") jobs = std::stoi(v);
        else if (a == "--levels") count = std::stoi(v);
        else {
            std::cerr << "usage: level_maker [--data DIR] [--out DIR] [--seeds N] [--check-seeds N] [--jobs N] [--levels N]\n";
            return 2;
        }
    }
    const std::vector<Plan> plans = makePlans(data, count);
    const std::vector<LevelKind> kinds = levelKinds(count);
    // The players the rule reads: the beginners (the first star), the everyday adults (the win
    // and the third star), the good players (the third star) and the strong one (the goal's cap).
    std::vector<int> rulePlayers = {kStrong};
    for (Family f : {Family::Beginner, Family::Adult, Family::Good})
        for (int p : familyPlayers(f)) rulePlayers.push_back(p);
    const fs::path trial = fs::temp_directory_path() / "lettergrove-level-trial";
    fs::remove_all(trial);

    // 1. Targets out of reach: how far each player gets, playing for them the whole game.
    std::vector<Targets> open(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i) {
        open[i].goal = plans[i].mode == 0 ? 1 : 999;
        open[i].stars[0] = 1, open[i].stars[1] = 2, open[i].stars[2] = 3;
    }
    writeLevels(trial / "Levels", plans, open);
    std::vector<GameAsk> asks;
    for (const auto& p : plans) addGames(asks, p.number, rulePlayers, 1, seeds);
    std::fprintf(stderr, "level_maker: %zu trial games\n", asks.size());
    const auto trialReports = playAll(trial, asks, jobs, {}, data);

    // 2. The goals, then games with the goals in place and the stars open: the scores the
    //    thresholds come from (a player who has met the goal plays for points).
    std::vector<int> goals(plans.size(), 1);
    std::vector<Targets> withGoals = open;
    asks.clear();
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (plans[i].mode == 0) continue;
        goals[i] = withGoals[i].goal = fitGoal(plans[i].number, count, plans[i].mode, kinds[i].hard, trialReports);
        addGames(asks, plans[i].number, rulePlayers, 1, seeds);
    }
    writeLevels(trial / "Levels", plans, withGoals);
    std::fprintf(stderr, "level_maker: %zu games with the goals in place\n", asks.size());
    std::vector<GameReport> scored = playAll(trial, asks, jobs, {}, data);
    for (const auto& r : trialReports)
        if (plans[static_cast<std::size_t>(r.level - 1)].mode == 0) scored.push_back(r);

    std::vector<Targets> targets;
    for (std::size_t i = 0; i < plans.size(); ++i) targets.push_back(rule(plans[i], goals[i], kinds[i], scored, count));
    writeLevels(out, plans, targets);
    for (const auto& p : plans) {
        const auto faults = lg::checkLevelText(levelText(p, targets[static_cast<std::size_t>(p.number - 1)]));
        if (!faults.empty()) std::cerr << lg::describeFaults((out / (std::to_string(p.number) + ".txt")).string(), faults);
    }

    // 3. The finished levels on other seeds, by every player, held out or not.
    asks.clear();
    for (const auto& p : plans) {
        addGames(asks, p.number, makerPlayers(), 1001, checkSeeds);
        addGames(asks, p.number, heldOutPlayers(), 5001, checkSeeds);
    }
    const Check result = check(plans, kinds, playAll(out.parent_path(), asks, jobs, {}, data), count);
    for (const auto& f : result.faults) std::printf("off the rule: %s\n", f.c_str());
    const auto broken = result.faults.size();
    fs::remove_all(trial);
    std::printf("%zu levels written to %s; %zu faults\n", plans.size(), out.string().c_str(), broken);
    return broken ? 1 : 0;
}
