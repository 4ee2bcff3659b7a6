// A whole level played headless at fixed 1/60 s frames: a word every few frames until the moves
// run out, several times over (the machine is shared: the best and the median play say more than
// one). Reports how much faster than real time a play runs, what a frame costs while a refill runs
// on the largest shipped board, and the level end's frames: from the last move to the result
// panel, with the saved writes they make and the frames those writes are in.
//   play_bench [DATA_DIR] [PLAYS]
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayWord.h"
#include "app/DatabaseController1.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/store/Store.h"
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

double pct(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

struct Play {
    int frames = 0, words = 0, score = 0;
    double wall = 0, cpu = 0;      // seconds
    std::vector<double> refill;    // frame times during a refill, us
    std::vector<double> other;     // the other frames before the level end, us
    std::vector<double> levelEnd;  // from the last move to the result panel, us
    std::vector<double> saving;    // the frames that made a saved write, us
    int endWrites = 0;             // saved writes from the last move to the result panel
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = argc > 1 ? argv[1] : "data";
    const int plays = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "lettergrove-play-bench";
    std::filesystem::remove_all(save);
    EngineConfig config;
    config.dataDir = data.string();
    config.saveDir = save.string();
    config.seed = 7;
    GameSession session(SessionSettings{.engine = config});
    Engine& engine = session.engine();
    engine.log().setStderr(false);
    int writes = 0;
    engine.prefs().setOnWritten([&writes] { ++writes; });
    session.start();
    // A second on the menu, as a player spends at least, and longer while the dictionary is still
    // made from its word list at a first start: its words are then read into memory over the
    // next second, ahead of the level's end. What is timed is the level alone.
    int menuFrames = 0;
    for (; menuFrames < 60 * 60; ++menuFrames) {
        const DatabaseController1* dictionary = DatabaseController1::service(engine);
        if (menuFrames >= 60 && dictionary && dictionary->ready()) break;
        engine.step(kFrame);
    }
    for (int i = 0; i < 60; ++i) engine.step(kFrame);

    const int level = largestLevel(engine);
    const char* words[] = {"HOUSE", "CAT", "GARDEN", "WORLD", "PLANETS", "DOG"};
    std::vector<Play> results;
    for (int p = 0; p < plays; ++p) {
        GameController::levelNumber() = level;
        engine.scenes().LoadScene("Game");
        engine.step(kFrame);
        engine.step(kFrame);
        if (UIController::instance()) UIController::instance()->PlayMenuPlayPanel();  // past the level's start panel
        BoardManager& board = *BoardManager::instance();
        GUIManager& gui = *GUIManager::instance();
        if (p == 0)
            std::printf("level %d: %dx%d board, %d moves (after %d frames on the menu)\n", level, board.xSize, board.ySize,
                        gui.MoveCounter(), menuFrames + 60);
        Play play;
        int round = 0;
        const auto start = Clock::now();
        const std::clock_t cpuStart = std::clock();
        while (UIController::instance() && UIController::instance()->openPanel().empty() && play.frames < 100000) {
            if (!board.IsShifting() && gui.MoveCounter() > 0 && play.frames % 6 == 0) bench::playWord(board, words[round % 6], round), ++round;
            const bool refilling = board.IsShifting();
            const bool ending = gui.MoveCounter() == 0;
            const int writesBefore = writes;
            const auto t0 = Clock::now();
            engine.step(kFrame);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            (ending ? play.levelEnd : refilling ? play.refill
                                                : play.other)
                .push_back(us);
            if (writes != writesBefore) play.saving.push_back(us);
            if (ending) play.endWrites += writes - writesBefore;
            ++play.frames;
        }
        play.wall = std::chrono::duration<double>(Clock::now() - start).count();
        play.cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        play.words = gui.count4Ads;
        play.score = gui.Score();
        results.push_back(std::move(play));
        engine.scenes().LoadScene("MapMenu");
        engine.step(kFrame);
    }

    std::vector<double> times, cpuTimes, refill, other, levelEnd, saving, endMax;
    for (std::size_t p = 0; p < results.size(); ++p) {
        const Play& r = results[p];
        const double played = r.frames * kFrame;
        std::printf(
            "play %zu: %d words, score %d, %d frames = %.1f s of play in %.4f s: %.0f times real time (%.0f of the processor's time); "
            "level end %zu frames, longest %.2f ms, %d saved writes\n",
            p + 1, r.words, r.score, r.frames, played, r.wall, played / r.wall, played / r.cpu, r.levelEnd.size(),
            pct(r.levelEnd, 1.0) / 1000, r.endWrites);
        times.push_back(played / r.wall);
        cpuTimes.push_back(played / r.cpu);
        refill.insert(refill.end(), r.refill.begin(), r.refill.end());
        other.insert(other.end(), r.other.begin(), r.other.end());
        levelEnd.insert(levelEnd.end(), r.levelEnd.begin(), r.levelEnd.end());
        saving.insert(saving.end(), r.saving.begin(), r.saving.end());
        endMax.push_back(pct(r.levelEnd, 1.0));
    }
    std::printf("times real time: best %.0f, median %.0f; of the processor's time: best %.0f, median %.0f (%d plays)\n", pct(times, 1.0),
                pct(times, 0.5), pct(cpuTimes, 1.0), pct(cpuTimes, 0.5), plays);
    std::printf(
        "frame during a refill: median %.1f us, p99 %.1f us, max %.1f us (%zu frames); other frames of play: median %.1f us, "
        "max %.1f us; a 60 Hz frame is 16667 us\n",
        pct(refill, 0.5), pct(refill, 0.99), pct(refill, 1.0), refill.size(), pct(other, 0.5), pct(other, 1.0));
    std::printf(
        "level end (last move to result panel): median %.1f us, p90 %.1f us, max %.2f ms (a play's longest: median %.2f ms), "
        "%zu frames; frames with a saved write: median %.2f ms, max %.2f ms (%zu)\n",
        pct(levelEnd, 0.5), pct(levelEnd, 0.9), pct(levelEnd, 1.0) / 1000, pct(endMax, 0.5) / 1000, levelEnd.size(),
        pct(saving, 0.5) / 1000, pct(saving, 1.0) / 1000, saving.size());
    std::filesystem::remove_all(save);
    return 0;
}
