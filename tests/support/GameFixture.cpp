#include "tests/support/GameFixture.h"

#include <filesystem>
#include <fstream>

#include "app/DatabaseController1.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "scenes/Scenes.h"

namespace lg::test {

namespace fs = std::filesystem;

void resetGameStatics() {
    GameController::resetProcessState();
    BoardManager::word.clear();
}

GameFixture::GameFixture() {
    resetGameStatics();
    const fs::path shipped = LG_TEST_DATA_DIR;
    fs::copy(shipped / "Words", data / "Words", fs::copy_options::recursive);
    fs::copy_file(shipped / DatabaseController1::kDatabaseName, data / DatabaseController1::kDatabaseName);
    fs::create_directories(data / "Levels");
}

GameFixture::~GameFixture() {
    log.reset();
    engine.reset();
    resetGameStatics();
}

Engine& GameFixture::start() {
    if (engine) return *engine;
    EngineConfig config;
    config.dataDir = data.path().string();
    config.saveDir = save.path().string();
    config.seed = 1;
    engine = std::make_unique<Engine>(config);
    engine->log().setStderr(false);
    log = std::make_unique<LogCapture>(engine->log());
    registerScenes(engine->scenes());
    engine->scenes().loadNow(0);
    return *engine;
}

void GameFixture::writeLevel(int number, const std::string& text) {
    std::ofstream(data / ("Levels/" + std::to_string(number) + ".txt"), std::ios::binary) << text;
}

void GameFixture::playLevel(int number) {
    start();
    GameController::levelNumber = number;
    engine->scenes().LoadScene("Game");
    frames(2);
}

void GameFixture::frames(int count) {
    for (int i = 0; i < count; ++i) engine->step(1.0 / 60.0);
}

}  // namespace lg::test
