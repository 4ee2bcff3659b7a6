// One headless frame: 1,000 objects that update every frame and 100 routines waiting on timers;
// and the level map of 50 nodes while the character walks and a finger drags the camera.
//   frame_bench [benchmark options]   run from the build folder (it reads data/)
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/store/Store.h"
#include "map/LevelsMap.h"
#include "map/MapLevel.h"
#include "map/WaypointsMover.h"
#include "session/GameSession.h"

namespace {

using namespace lg;

constexpr double kFrame = 1.0 / 60.0;

struct Drifter : Behaviour {
    LG_COMPONENT(Drifter)
    float speed = 0.5f;
    void Update() override {
        Vec3 p = gameObject().localPosition;
        p.x += speed * static_cast<float>(engine().time().deltaTime);
        if (p.x > 5.f) p.x = -5.f;
        gameObject().localPosition = p;
    }
};

struct Ticker : Behaviour {
    LG_COMPONENT(Ticker)
    int ticks = 0;
    Routine tick(double seconds) {
        for (;;) {
            co_await WaitForSeconds{seconds};
            ++ticks;
        }
    }
    void Start() override { StartCoroutine(tick(0.25 + 0.01 * (ticks % 50))); }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Engine engine(EngineConfig{.dataDir = "data", .baseDataDir = "", .saveDir = "/nonexistent", .seed = 1});
    engine.scenes().add("Bench", [](Engine& e) {
        for (int i = 0; i < 1000; ++i) {
            GameObject& o = e.CreateObject("Drifter" + std::to_string(i));
            const int row = i / 10;
            o.localPosition = {static_cast<float>(i % 10), static_cast<float>(row), 0};
            o.AddComponent<Drifter>();
        }
        for (int i = 0; i < 100; ++i) {
            auto& t = e.CreateObject("Ticker" + std::to_string(i)).AddComponent<Ticker>();
            t.ticks = i;
        }
    });
    engine.scenes().loadNow(0);
    for (int i = 0; i < 5; ++i) engine.step(kFrame);
    for (auto _ : state) engine.step(kFrame);
    state.SetLabel("1000 updating objects, 100 timer routines");
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The map with levels 1 to 30 open: every frame the finger moves up or down the screen, and the
// character walks between levels 30 and 22 without a break (its arrival starts no level).
// With `drawList` the frame also builds what the renderer would draw.
void mapFrame(benchmark::State& state, bool drawList) {
    const auto save = std::filesystem::temp_directory_path() / "lettergrove-frame-bench";
    std::filesystem::remove_all(save);
    GameSession session(SessionSettings{.engine = EngineConfig{.dataDir = "data", .baseDataDir = "", .saveDir = save.string(), .seed = 1}});
    Engine& engine = session.engine();
    engine.log().setStderr(false);
    for (int level = 1; level < 30; ++level) engine.prefs().SetInt(KeyValueMapProgressManager::key(level), 2);
    engine.scenes().loadNow(1);
    for (int i = 0; i < 5; ++i) engine.step(kFrame);
    LevelsMap* map = LevelsMap::_instance();
    if (!map || map->GetMapLevels().size() < 50) {
        state.SkipWithError("no level map of 50 nodes in data/");
        return;
    }
    for (MapLevel* node : map->GetMapLevels()) node->SceneName.clear();
    int target = 22;
    engine.input().push({InputEvent::Type::Press, {540, 900}});
    int frame = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        if (!map->WaypointsMover->isRunning()) {
            map->WalkToLevelInternal(target);
            target = target == 22 ? 30 : 22;
        }
        const float y = 900 + 300 * static_cast<float>((frame++ / 60) % 2 == 0 ? frame % 60 : 60 - frame % 60) / 60;
        engine.input().push({InputEvent::Type::Move, {540, y}});
        engine.step(kFrame);
        if (drawList) items = buildDrawList(engine.world(), engine.sprites()).items.size();
    }
    state.SetLabel(drawList ? "50 nodes, walking and dragging, with the draw list (" + std::to_string(items) + " items)"
                            : "50 nodes, walking and dragging");
    std::filesystem::remove_all(save);
}
void BM_MapFrame(benchmark::State& state) { mapFrame(state, false); }
void BM_MapFrameWithDrawList(benchmark::State& state) { mapFrame(state, true); }
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MapFrameWithDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
