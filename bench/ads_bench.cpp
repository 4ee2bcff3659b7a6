// How long a frame takes while ads load and show, with the simulated network raising its events
// on its own thread and the frames never waiting for it: levels played a word every few frames,
// a banner and an interstitial every fourth word (closed after a second), rewarded videos
// watched to the end between levels, every load taking 0.3 s.
//   ads_bench [DATA_DIR] [LEVELS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdmobController.h"
#include "ads/SimulatedAdNetwork.h"
#include "PlayWord.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "progress/GUIManager.h"
#include "session/GameSession.h"
#include "ui/UIController.h"

namespace {

using namespace lg;
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = argc > 1 ? argv[1] : "data";
    const int levels = argc > 2 ? std::max(1, std::atoi(argv[2])) : 6;
    const auto save = std::filesystem::temp_directory_path() / "lettergrove-ads-bench";
    std::filesystem::remove_all(save);
    EngineConfig config;
    config.dataDir = data.string();
    config.saveDir = save.string();
    config.seed = 11;
    std::vector<double> frameUs, loadUs;  // frames of play; frames that load a scene
    int interstitials = 0, videos = 0;
    {
        // No interstitial cap: the bench keeps an ad every fourth word to load the frames with.
        GameSession session(SessionSettings{.engine = config,
                                            .audio = nullptr,
                                            .ads = ads::SimulatedAdSettings{
                                                .fillRate = 1, .latency = 0.3, .videoSeconds = 2, .interstitialCap = 0, .settle = false}});
        Engine& engine = session.engine();
        ads::SimulatedAdNetwork& network = *session.adNetwork();
        engine.log().setStderr(false);
        session.start();
        bool wasShowing = false;
        auto step = [&](bool loads = false) {
            const auto t0 = Clock::now();
            engine.step(kFrame);
            (loads ? loadUs : frameUs).push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            const bool showing = network.status().videoShowing;
            videos += showing && !wasShowing ? 1 : 0;
            wasShowing = showing;
        };
        auto closeShowing = [&] {
            if (GameObject* close = engine.Find("closeAd")) close->GetComponent<Button>()->onClick();
        };
        const char* words[] = {"HOUSE", "CAT", "GARDEN", "WORLD", "PLANETS", "DOG"};
        for (int level = 1; level <= levels; ++level) {
            GameController::levelNumber() = level;
            engine.scenes().LoadScene("Game");
            step(true);
            step(true);
            if (UIController::instance()) UIController::instance()->PlayMenuPlayPanel();
            BoardManager* board = BoardManager::instance();
            int round = 0, shownFor = 0;
            for (int frame = 0; frame < 60 * 60 && board && UIController::instance() && UIController::instance()->openPanel().empty();
                 ++frame) {
                if (network.status().interstitialShowing) {
                    if (++shownFor == 60) closeShowing(), ++interstitials, shownFor = 0;
                } else if (!board->IsShifting() && GUIManager::instance()->MoveCounter() > 0 && frame % 6 == 0) {
                    bench::playWord(*board, words[round % 6], round), ++round;
                }
                step();
            }
            closeShowing();
            // Between levels, a rewarded video watched to the end.
            for (int frame = 0; frame < 60 * 4; ++frame) {
                if (frame == 30 && AdmobController::instance()) AdmobController::instance()->ShowRewardBasedVideo();
                step();
            }
            closeShowing();
            step();
        }
        engine.scenes().LoadScene("Menu");
        step(true);
    }
    std::sort(frameUs.begin(), frameUs.end());
    auto pct = [&](double q) { return frameUs[std::min(frameUs.size() - 1, static_cast<std::size_t>(q * frameUs.size()))]; };
    std::printf("%zu frames over %d levels, %d interstitials and %d rewarded videos shown\n", frameUs.size(), levels, interstitials,
                videos);
    std::printf("frame: median %.1f us, p99 %.1f us, p99.9 %.1f us, longest %.1f us (a 60 Hz frame is 16667 us)\n", pct(0.5),
                pct(0.99), pct(0.999), frameUs.back());
    std::sort(loadUs.begin(), loadUs.end());
    std::printf("frames that load a scene (not counted above): longest %.1f us\n", loadUs.empty() ? 0.0 : loadUs.back());
    std::filesystem::remove_all(save);
    return 0;
}
