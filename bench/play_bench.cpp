// A whole level played headless at fixed 1/60 s frames: a word every few frames until the moves
// run out. Reports how much faster than real time it runs, and what a frame costs while a refill
// runs on the largest shipped board.
//   play_bench [DATA_DIR]
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayWord.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "progress/GUIManager.h"
#include "session/GameSession.h"
#include "ui/UIController.h"

namespace {

using namespace lg;
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

// The shipped level with the most cells.
int largestLevel(Engine& engine) {
    int best = 1, bestCells = 0;
    for (int n = 1; n < 1000; ++n) {
        const auto text = engine.resources().LoadText("Levels/" + std::to_string(n));
        if (!text) break;
        const auto at = text->find("SIZE ");
        if (at == std::string::npos) continue;
        int columns = 0, rows = 0;
        std::sscanf(text->c_str() + at, "SIZE %d/%d", &columns, &rows);
        if (columns * rows > bestCells) bestCells = columns * rows, best = n;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = argc > 1 ? argv[1] : "data";
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "lettergrove-play-bench";
    std::filesystem::remove_all(save);
    EngineConfig config;
    config.dataDir = data.string();
    config.saveDir = save.string();
    config.seed = 7;
    GameSession session(SessionSettings{.engine = config});
    Engine& engine = session.engine();
    engine.log().setStderr(false);
    session.start();
    // A second on the menu, as a player spends at least: the dictionary's words are read into
    // memory over those frames, ahead of the level's end.
    for (int i = 0; i < 60; ++i) engine.step(kFrame);

    GameController::levelNumber() = largestLevel(engine);
    engine.scenes().LoadScene("Game");
    engine.step(kFrame);
    engine.step(kFrame);
    if (UIController::instance()) UIController::instance()->PlayMenuPlayPanel();  // past the level's start panel
    BoardManager& board = *BoardManager::instance();
    GUIManager& gui = *GUIManager::instance();
    std::printf("level %d: %dx%d board, %d moves\n", GameController::levelNumber(), board.xSize, board.ySize, gui.MoveCounter());

    const char* words[] = {"HOUSE", "CAT", "GARDEN", "WORLD", "PLANETS", "DOG"};
    std::vector<double> refillFrames, otherFrames;
    int frames = 0, round = 0;
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    while (UIController::instance() && UIController::instance()->openPanel().empty() && frames < 100000) {
        if (!board.IsShifting() && gui.MoveCounter() > 0 && frames % 6 == 0) bench::playWord(board, words[round % 6], round), ++round;
        const bool refilling = board.IsShifting();
        const auto t0 = Clock::now();
        engine.step(kFrame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        (refilling ? refillFrames : otherFrames).push_back(us);
        ++frames;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double played = frames * kFrame;
    std::sort(refillFrames.begin(), refillFrames.end());
    std::sort(otherFrames.begin(), otherFrames.end());
    auto pct = [](const std::vector<double>& v, double q) {
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    };
    std::printf("%d words, score %d, %d frames = %.1f s of play in %.3f s: %.0f times faster than real time\n", gui.count4Ads,
                gui.Score(), frames, played, wall, played / wall);
    // The saved data's writes wait for the disk (a level's end is two synced transactions): the
    // processor's own time says what the game's work costs apart from that wait.
    std::printf("  the processor's time %.3f s: %.0f times real time without the disk's waits\n", cpu, played / cpu);
    std::printf("frame during a refill: median %.1f us, p99 %.1f us, max %.1f us (%zu frames); a 60 Hz frame is 16667 us\n",
                pct(refillFrames, 0.5), pct(refillFrames, 0.99), refillFrames.empty() ? 0 : refillFrames.back(),
                refillFrames.size());
    std::printf("other frames: median %.1f us, p99 %.1f us, max %.1f us (the level end's among them)\n", pct(otherFrames, 0.5),
                pct(otherFrames, 0.99), otherFrames.empty() ? 0 : otherFrames.back());
    std::filesystem::remove_all(save);
    return 0;
}
