// What drawing one frame costs with SDL's software renderer, per scene (its first frame, which
// makes its textures, and the frames after) and per kind of item, and
// a word card whose gloss is huge (as from a damaged definitions file; its first frame and the next):
//   draw_bench [DATA_DIR] [WIDTHxHEIGHT] [GLOSS_BYTES...]   (default glosses: 64 KB and 1 MB)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "board/GameController.h"
#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlRenderer.h"
#include "session/GameSession.h"
#include "ui/UIController.h"
#include "ui/WordPanels.h"

namespace {

using namespace lg;
using Clock = std::chrono::steady_clock;

double drawMs(sdl::SdlRenderer& drawer, SDL_Renderer* renderer, const DrawList& list, int frames) {
    drawer.draw(list);  // the first frame makes the textures
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        drawer.draw(list);
        SDL_RenderFlush(renderer);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

DrawList only(const DrawList& list, DrawItem::Kind kind) {
    DrawList out = list;
    out.items.clear();
    for (const auto& item : list.items)
        if (item.kind == kind) out.items.push_back(item);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = argc > 1 ? argv[1] : "data";
    int width = 540, height = 960;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    const auto save = std::filesystem::temp_directory_path() / "lettergrove-draw-bench";
    std::filesystem::remove_all(save);
    EngineConfig config;
    config.dataDir = data.string();
    config.saveDir = save.string();
    GameSession session(SessionSettings{.engine = config});
    Engine& engine = session.engine();
    engine.log().setStderr(false);
    session.start();
    engine.application().setScreenSize(width, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        sdl::SdlRenderer drawer(renderer, data / "fonts" / "DejaVuSans-Bold.ttf", engine.log());
        for (const char* scene : {"Menu", "MapMenu", "Game"}) {
            if (std::string(scene) == "MapMenu") engine.scenes().LoadScene("MapMenu");
            if (std::string(scene) == "Game") {
                GameController::levelNumber() = 1;
                engine.scenes().LoadScene("Game");
                engine.step(1.0 / 60.0);
                engine.step(1.0 / 60.0);
                UIController::instance()->PlayMenuPlayPanel();
            }
            engine.step(1.0 / 60.0);
            const DrawList list = buildDrawList(engine.world(), engine.sprites());
            // The scene's first frame, which makes every texture it shows (the median of a few).
            std::vector<double> firsts;
            for (int i = 0; i < 5; ++i) {
                sdl::SdlRenderer fresh(renderer, data / "fonts" / "DejaVuSans-Bold.ttf", engine.log());
                const auto start = Clock::now();
                fresh.draw(list);
                SDL_RenderFlush(renderer);
                firsts.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            std::sort(firsts.begin(), firsts.end());
            std::printf("%-7s %dx%d: %zu items, its first frame %.2f ms, then a frame %.2f ms (sprites %.2f, rectangles %.2f, text %.2f)\n",
                        scene, width, height, list.items.size(), firsts[firsts.size() / 2], drawMs(drawer, renderer, list, 60),
                        drawMs(drawer, renderer, only(list, DrawItem::Kind::Sprite), 60),
                        drawMs(drawer, renderer, only(list, DrawItem::Kind::Rect), 60),
                        drawMs(drawer, renderer, only(list, DrawItem::Kind::Text), 60));
        }
        // The word card over the level, its gloss set straight on the label (the definitions'
        // reader would cut it first): what drawing costs when a label holds far more than its box.
        std::vector<std::size_t> glosses;
        for (int i = 3; i < argc; ++i) glosses.push_back(std::stoul(argv[i]));
        if (glosses.empty()) glosses = {64 << 10, 1 << 20};
        WordPanels& panels = *engine.Find("WordPanels")->GetComponent<WordPanels>();
        panels.showCard("cat");
        for (const std::size_t bytes : glosses) {
            std::string gloss;
            while (gloss.size() < bytes) gloss += "a long gloss ";
            gloss.resize(bytes);
            panels.cardGloss->text = gloss;
            engine.step(1.0 / 60.0);
            const DrawList list = buildDrawList(engine.world(), engine.sprites());
            const auto start = Clock::now();
            drawer.draw(list);
            SDL_RenderFlush(renderer);
            const double first = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::printf("Card with a gloss of %zu bytes: its first frame %.2f ms, then a frame %.2f ms\n", bytes, first,
                        drawMs(drawer, renderer, list, 5));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(save);
    return 0;
}
