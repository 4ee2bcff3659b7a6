// The memory of a long run: a level played to its end many times over (words until the moves run
// out, the result panel, back to the map), or only opened and left, with the memory the process
// holds printed every so often. What each level end costs for good shows as the slope.
//   level_end_bench [DATA_DIR] [PLAYS] [end|leave] [silent|sdl]
// silent (the default) plays the sounds nowhere, as headless runs do; sdl through SDL's mixer, as
// a window does (SDL_AUDIODRIVER=dummy runs it without a sound card).
// Columns: plays so far, the resident set (RSS) and the heap in use (malloc's count of the bytes
// it handed out and has not had back), both in MB.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PlayWord.h"
#include "ads/SimulatedAdNetwork.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlAudio.h"
#include "progress/GUIManager.h"
#include "session/GameSession.h"
#include "ui/UIController.h"

namespace {

using namespace lg;
constexpr double kFrame = 1.0 / 60.0;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = argc > 1 ? argv[1] : "data";
    const int plays = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;
    const bool toTheEnd = !(argc > 3 && std::string(argv[3]) == "leave");
    const bool sdlSound = argc > 4 && std::string(argv[4]) == "sdl";
    const auto save = std::filesystem::temp_directory_path() / ("lettergrove-level-end-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(save);
    EngineConfig config;
    config.dataDir = data.string();
    config.saveDir = save.string();
    config.seed = 3;
    int ended = 0;
    double firstHeap = 0, firstRss = 0, lastHeap = 0, lastRss = 0;
    const int warmUp = std::min(50, plays / 4);
    {
        GameSession session(SessionSettings{
            .engine = config, .audio = nullptr, .ads = ads::SimulatedAdSettings{.fillRate = 1, .latency = 0, .videoSeconds = 2, .settle = true}});
        Engine& engine = session.engine();
        engine.log().setStderr(false);
        if (sdlSound) engine.setAudio(std::make_unique<sdl::SdlAudio>(data / "Sounds", engine.log()));
        session.start();
        const auto step = [&] {
            engine.step(kFrame);
            if (GameObject* close = engine.Find("closeAd")) close->GetComponent<Button>()->onClick();
        };
        for (int i = 0; i < 3; ++i) step();
        const char* words[] = {"HOUSE", "CAT", "GARDEN", "WORLD", "PLANETS", "DOG"};
        std::printf("%s level 1 %d times, sounds %s\n%6s %9s %9s\n", toTheEnd ? "playing to the end" : "opening and leaving", plays,
                    sdlSound ? "through SDL's mixer" : "silent", "plays",
                    "RSS MB", "heap MB");
        for (int play = 1; play <= plays; ++play) {
            GameController::levelNumber() = 1;
            engine.scenes().LoadScene("Game");
            step();
            step();
            if (UIController::instance()) UIController::instance()->PlayMenuPlayPanel();
            if (toTheEnd) {
                int round = 0;
                for (int frame = 0; frame < 60 * 120 && UIController::instance() && UIController::instance()->openPanel().empty();
                     ++frame) {
                    BoardManager* board = BoardManager::instance();
                    if (board && !board->IsShifting() && GUIManager::instance()->MoveCounter() > 0 && frame % 4 == 0)
                        bench::playWord(*board, words[round % 6], round), ++round;
                    step();
                }
                if (UIController::instance() && !UIController::instance()->openPanel().empty()) ++ended;
                for (int frame = 0; frame < 30; ++frame) step();  // the panel in, its interstitial closed
            }
            engine.scenes().LoadScene("MapMenu");
            step();
            step();
            if (play == warmUp) firstHeap = heapMb(), firstRss = residentMb();
            if (play % 50 == 0 || play == plays) {
                lastHeap = heapMb(), lastRss = residentMb();
                std::printf("%6d %9.1f %9.3f\n", play, lastRss, lastHeap);
                std::fflush(stdout);
            }
        }
    }
    const int counted = plays - warmUp;
    if (counted > 0)
        std::printf("%d of %d plays reached the result panel; from play %d on: %+.2f KB of heap and %+.2f KB of RSS a play\n", ended,
                    plays, warmUp, (lastHeap - firstHeap) * 1024 / counted, (lastRss - firstRss) * 1024 / counted);
    std::filesystem::remove_all(save);
    return 0;
}
