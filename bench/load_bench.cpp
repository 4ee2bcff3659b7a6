// Loads the game scene with a level again and again, as a long session does: each load must cost
// what the first did, in time and in memory.
//   load_bench [DATA_DIR] [LOADS]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if __has_include("engine/runtime/Engine.h")
#include "engine/runtime/Engine.h"
#else
#include "engine/core/Engine.h"
#endif
#include "board/GameController.h"
#include "engine/io/Log.h"
#include "session/GameSession.h"

namespace {

using Clock = std::chrono::steady_clock;

// Resident memory of this process, in MiB.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lg;
    const std::filesystem::path data = argc > 1 ? argv[1] : "data";
    const int loads = argc > 2 ? std::stoi(argv[2]) : 500;
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "lettergrove-load-bench";
    std::filesystem::remove_all(save);
    EngineConfig config;
    config.dataDir = data.string();
    config.saveDir = save.string();
    config.seed = 3;
    GameSession session(SessionSettings{.engine = config});
    Engine& engine = session.engine();
    engine.log().setStderr(false);
    session.start();
    engine.step(1.0 / 60.0);

    GameController::levelNumber() = 1;
    std::vector<double> ms;
    std::printf("load   ms     RSS MiB  shared word list\n");
    for (int i = 1; i <= loads; ++i) {
        const auto start = Clock::now();
        engine.scenes().LoadScene("Game");
        engine.step(1.0 / 60.0);  // the load
        engine.step(1.0 / 60.0);  // the board's start-up
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (i == 1 || i == 2 || i % 100 == 0 || i == loads)
            std::printf("%4d %7.2f %9.1f  %zu words\n", i, ms.back(), residentMiB(), GameController::tileWordList().size());
    }
    std::filesystem::remove_all(save);
    return 0;
}
