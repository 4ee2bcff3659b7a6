// One headless frame with 1,000 objects that update every frame and 100 routines waiting on timers.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"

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
    Engine engine(EngineConfig{.dataDir = "data", .saveDir = "/nonexistent", .seed = 1});
    engine.scenes().add("Bench", [](Engine& e) {
        for (int i = 0; i < 1000; ++i) {
            GameObject& o = e.CreateObject("Drifter" + std::to_string(i));
            o.localPosition = {static_cast<float>(i % 10), static_cast<float>(i / 10), 0};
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

}  // namespace

BENCHMARK_MAIN();
