// The level report: plays the shipped levels with the three players (tools/bot) and writes
//   - the table in docs/levels.md, between its report markers (the rest of the page is kept);
//   - the difficulty curve, a PNG of each player's win rate per level.
//   level_report [--data DIR] [--seeds N] [--first-seed N] [--jobs N] [--doc FILE] [--plot FILE] [--json FILE]
// --data is the built game data (levels, dictionary, word lists, font). Seeds 2001 on unless
// told: seeds the level maker never plays. The docs target runs it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "formats/LevelFile.h"
#include "tools/Raster.h"
#include "tools/bot/Curve.h"
#include "tools/bot/Games.h"

namespace fs = std::filesystem;
using namespace lg::bot;
using lg::tools::Raster;
using lg::tools::Rgb;

namespace {

constexpr const char* kBegin = "<!-- level report: written by level_report (cmake --build build --target docs) -->";
constexpr const char* kEnd = "<!-- end of level report -->";

struct Level {
    int number = 0;
    lg::LevelData data;
    int powers = 0;
};

std::vector<Level> readLevels(const fs::path& folder) {
    std::vector<Level> out;
    for (int n = 1;; ++n) {
        const auto text = lg::readFile(folder / (std::to_string(n) + ".txt"));
        if (!text) break;
        Level l{n, lg::parseLevel(*text), 0};
        for (int y = 0; y < l.data.rows; ++y)
            for (int x = 0; x < l.data.columns; ++x) {
                const auto code = l.data.cell(x, y);
                l.powers += code != lg::CellCode::Closed && code != lg::CellCode::Open ? 1 : 0;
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

std::string targetText(const lg::LevelData& d) {
    if (d.targets.empty()) return "";
    const std::string& t = d.targets[0];
    const auto dash = t.find('-');
    std::string out;
    if (d.gameMode() == lg::GameMode::Letter && dash != std::string::npos) out = t.substr(0, dash) + " × " + t.substr(dash + 1);
    else if (d.gameMode() == lg::GameMode::Words && dash != std::string::npos) out = t.substr(0, dash) + " words of " + t.substr(dash + 1);
    else out = t + " points";
    if (d.targets.size() > 1 && d.targets[1] != "1") out += ", " + d.targets[1] + " stars";
    return out;
}

std::string percent(double share) { return std::to_string(static_cast<int>(std::lround(100 * share))) + "%"; }
double threeStarShare(const Summary& s) { return static_cast<double>(s.threeStars) / std::max(1, s.games); }

std::string table(const std::vector<Level>& levels, const std::vector<GameReport>& reports, int firstSeed, int seeds, double wall,
                  int jobs) {
    std::ostringstream out;
    out << kBegin << "\n\n";
    out << "Each player played every level on seeds " << firstSeed << " to " << firstSeed + seeds - 1
        << " (seeds the level maker never used; " << reports.size() << " games in " << static_cast<int>(std::lround(wall)) << " s on " << jobs << " processes). *won* is the share of games won, *median* the "
        << "median score; *aim* is the casual player's share the level was made for.\n\n";
    out << "| level | mode | board | moves | stars 1 / 2 / 3 | target | aim | casual won | casual median | beginner won | beginner median "
           "| strong won | strong median | casual 3 stars | strong 3 stars |\n";
    out << "|---:|---|---|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& l : levels) {
        const Summary st = summarize(reports, l.number, Strategy::Strong), ca = summarize(reports, l.number, Strategy::Casual),
                      be = summarize(reports, l.number, Strategy::Beginner);
        const int open = l.data.openCells();
        out << "| " << l.number << " | " << modeName(l.data) << " | " << l.data.columns << "×" << l.data.rows;
        if (open < l.data.columns * l.data.rows) out << ", " << open << " open";
        if (l.powers) out << ", " << l.powers << (l.powers == 1 ? " power" : " powers");
        out << " | " << l.data.moves << " | " << l.data.stars[0] << " / " << l.data.stars[1] << " / " << l.data.stars[2] << " | "
            << targetText(l.data) << " | " << percent(casualWinRate(l.number, static_cast<int>(levels.size()))) << " | "
            << percent(ca.winRate) << " | " << ca.medianScore << " | " << percent(be.winRate) << " | " << be.medianScore << " | "
            << percent(st.winRate) << " | " << st.medianScore << " | " << percent(threeStarShare(ca)) << " | "
            << percent(threeStarShare(st)) << " |\n";
    }
    // Bands of ten levels, and the boards.
    out << "\n| levels | aim | casual won | beginner won | strong won | casual 3 stars | strong 3 stars |\n"
           "|---|---:|---:|---:|---:|---:|---:|\n";
    const int count = static_cast<int>(levels.size());
    for (int first = 1; first <= count; first += 10) {
        const int last = std::min(count, first + 9);
        const Summary st = summarize(reports, first, last, Strategy::Strong), ca = summarize(reports, first, last, Strategy::Casual),
                      be = summarize(reports, first, last, Strategy::Beginner);
        double aim = 0;
        for (int l = first; l <= last; ++l) aim += casualWinRate(l, count) / (last - first + 1);
        out << "| " << first << "–" << last << " | " << percent(aim) << " | " << percent(ca.winRate) << " | " << percent(be.winRate)
            << " | " << percent(st.winRate) << " | " << percent(threeStarShare(ca)) << " | " << percent(threeStarShare(st)) << " |\n";
    }
    out << "\n| player | moves played | moves on a dead board | words it could play per move (mean) | fewest on any board |\n"
           "|---|---:|---:|---:|---:|\n";
    for (Strategy s : kAllPlayers) {
        const Summary all = summarize(reports, 1, count, s);
        out << "| " << strategyName(s) << " | " << all.moves << " | " << all.deadMoves << " | " << std::lround(all.wordsPerMove) << " | "
            << all.fewestWords << " |\n";
    }
    out << "\n![Win rate per level for each player](levels-curve.png)\n\n" << kEnd;
    return out.str();
}

void writeDoc(const fs::path& file, const std::string& report) {
    std::string page = lg::readFile(file).value_or("");
    const auto begin = page.find(kBegin), end = page.find(kEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) page += "\n" + report + "\n";
    else page.replace(begin, end + std::string(kEnd).size() - begin, report);
    std::ofstream(file, std::ios::binary) << page;
}

// Win rate per level: a line and dots per player, the casual aim dashed, on a light grid.
void drawCurve(const fs::path& file, const fs::path& font, const std::vector<Level>& levels, const std::vector<GameReport>& reports) {
    const int width = 1440, height = 700, left = 110, right = 300, top = 70, bottom = 90;
    Raster r(width, height, {0.99f, 0.97f, 0.92f});
    const float plotW = static_cast<float>(width - left - right), plotH = static_cast<float>(height - top - bottom);
    const int n = static_cast<int>(levels.size());
    auto px = [&](double level) { return static_cast<float>(left + (level - 1) / std::max(1, n - 1) * plotW); };
    auto py = [&](double share) { return static_cast<float>(top + (1 - share) * plotH); };
    const Rgb ink{0.27f, 0.19f, 0.12f}, grid{0.85f, 0.80f, 0.70f};
    auto label = [&](float x, float y, const std::string& text, int size, Rgb colour, float anchorX) {
        const auto mask = lg::sdl::textMask(font, size, text);
        r.text(x - anchorX * static_cast<float>(mask.width), y - static_cast<float>(mask.height) / 2, mask, colour);
    };
    for (int p = 0; p <= 100; p += 10) {
        r.stroke(px(1), py(p / 100.0), px(n), py(p / 100.0), p % 50 == 0 ? 2.f : 1.f, grid);
        if (p % 20 == 0) label(static_cast<float>(left - 14), py(p / 100.0), std::to_string(p) + "%", 20, ink, 1);
    }
    for (int level = 1; level <= n; level += level == 1 ? 4 : 5) {
        r.stroke(px(level), py(0), px(level), py(1), 1.f, grid);
        label(px(level), py(0) + 24, std::to_string(level), 20, ink, 0.5f);
    }
    label(px((n + 1) / 2.0), static_cast<float>(height - 28), "level", 22, ink, 0.5f);
    label(static_cast<float>(left), static_cast<float>(top - 36), "Games won per level, by player", 26, ink, 0);
    // The aim, dashed.
    const Rgb aim{0.55f, 0.50f, 0.45f};
    auto aimAt = [&](double level) {
        const int whole = static_cast<int>(std::floor(level));
        const double part = level - whole;
        return (1 - part) * casualWinRate(whole, n) + part * casualWinRate(whole + 1, n);
    };
    for (double l = 1; l + 0.3 <= n; l += 0.6) r.stroke(px(l), py(aimAt(l)), px(l + 0.3), py(aimAt(l + 0.3)), 2.5f, aim);
    const Rgb colours[3] = {{0.13f, 0.45f, 0.25f}, {0.85f, 0.45f, 0.10f}, {0.20f, 0.40f, 0.75f}};
    // Each player's rate per level, worked out once.
    std::vector<std::vector<double>> rates;
    for (Strategy s : kAllPlayers) {
        rates.emplace_back();
        for (const auto& l : levels) rates.back().push_back(summarize(reports, l.number, s).winRate);
    }
    // The casual player's rate over five levels around each, a broad band under the lines: the
    // curve the single levels scatter about.
    const auto& casual = rates[static_cast<std::size_t>(Strategy::Casual)];
    auto meanAround = [&](int i) {
        double sum = 0;
        int count = 0;
        for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j) sum += casual[static_cast<std::size_t>(j)], ++count;
        return sum / count;
    };
    std::vector<std::pair<float, float>> band;
    for (int i = 0; i < n; ++i) band.emplace_back(px(i + 1), py(meanAround(i)));
    r.polyline(band, 12.f, colours[1], 0.25f);
    for (Strategy s : kAllPlayers) {
        const Rgb c = colours[static_cast<std::size_t>(s)];
        std::vector<std::pair<float, float>> line;
        for (std::size_t i = 0; i < levels.size(); ++i)
            line.emplace_back(px(levels[i].number), py(rates[static_cast<std::size_t>(s)][i]));
        r.polyline(line, 3.f, c);
        for (const auto& [x, y] : line) r.disc(x, y, 5.f, c);
    }
    // The legend.
    const float lx = static_cast<float>(width - right + 30);
    float ly = static_cast<float>(top + 30);
    for (Strategy s : kAllPlayers) {
        const Rgb c = colours[static_cast<std::size_t>(s)];
        r.stroke(lx, ly, lx + 40, ly, 3.f, c);
        r.disc(lx + 20, ly, 5.f, c);
        label(lx + 54, ly, strategyName(s), 22, ink, 0);
        ly += 40;
    }
    r.stroke(lx, ly, lx + 40, ly, 12.f, colours[1], 0.25f);
    label(lx + 54, ly, "casual, 5 levels", 22, ink, 0);
    ly += 40;
    r.stroke(lx, ly, lx + 14, ly, 2.5f, aim);
    r.stroke(lx + 26, ly, lx + 40, ly, 2.5f, aim);
    label(lx + 54, ly, "casual aim", 22, ink, 0);
    r.save(file);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path data = fs::absolute(argv[0]).parent_path() / "data", doc, plot, json;
    int seeds = 5, firstSeed = 2001, jobs = defaultJobs();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "level_report: " << a << " needs a value\n";
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--data") data = v;
        else if (a == "--seeds") seeds = std::max(1, std::atoi(v.c_str()));
        else if (a == "--first-seed") firstSeed = std::max(1, std::atoi(v.c_str()));
        else if (a == "--jobs") jobs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--doc") doc = v;
        else if (a == "--plot") plot = v;
        else if (a == "--json") json = v;
        else {
            std::cerr << "usage: level_report [--data DIR] [--seeds N] [--first-seed N] [--jobs N] [--doc FILE] [--plot FILE] [--json FILE]\n";
            return 2;
        }
    }
    const auto levels = readLevels(data / "Levels");
    if (levels.empty()) {
        std::cerr << "level_report: no levels in " << (data / "Levels").string() << "\n";
        return 2;
    }
    std::vector<GameAsk> asks;
    for (const auto& l : levels) addGames(asks, l.number, kAllPlayers, static_cast<std::uint64_t>(firstSeed), seeds);
    const auto start = std::chrono::steady_clock::now();
    const auto reports = playAll(data, asks, jobs);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double longest = 0;
    for (const auto& r : reports) longest = std::max(longest, r.seconds);
    std::printf("level_report: %zu games in %.1f s on %d processes; the longest game took %.3f s\n", reports.size(), wall, jobs,
                longest);
    if (!json.empty()) {
        std::ofstream out(json);
        for (const auto& r : reports) out << toJson(r) << "\n";
    }
    try {
        if (!doc.empty()) writeDoc(doc, table(levels, reports, firstSeed, seeds, wall, jobs));
        if (!plot.empty()) drawCurve(plot, data / "fonts" / "DejaVuSans-Bold.ttf", levels, reports);
    } catch (const std::exception& e) {
        std::cerr << "level_report: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
