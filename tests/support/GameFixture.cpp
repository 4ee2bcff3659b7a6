#include "tests/support/GameFixture.h"

#include <filesystem>
#include <fstream>

#include "app/DatabaseController1.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "ui/UIController.h"

namespace lg::test {

namespace fs = std::filesystem;

GameFixture::GameFixture() {
    const fs::path shipped = LG_TEST_DATA_DIR;
    fs::copy(shipped / "Words", data / "Words", fs::copy_options::recursive);
    fs::copy(shipped / "Map", data / "Map", fs::copy_options::recursive);
    fs::copy_file(shipped / DatabaseController1::kDatabaseName, data / DatabaseController1::kDatabaseName);
    fs::create_directories(data / "Levels");
}

GameFixture::~GameFixture() { stop(); }

void GameFixture::stop() {
    log.reset();
    session.reset();
    engine = nullptr;
    adNetwork = nullptr;
    audio = nullptr;
}

Engine& GameFixture::start() {
    if (session) return *engine;
    EngineConfig config;
    config.dataDir = data.path().string();
    config.saveDir = save.path().string();
    config.seed = 1;
    auto recorder = std::make_unique<RecordingAudio>();
    audio = recorder.get();
    session = std::make_unique<GameSession>(SessionSettings{.engine = config, .audio = std::move(recorder), .ads = adSettings});
    engine = &session->engine();
    adNetwork = session->adNetwork();
    engine->log().setStderr(false);
    log = std::make_unique<LogCapture>(engine->log());
    engine->resources().setArrivals(arrivals);
    session->start();
    return *engine;
}

void GameFixture::writeLevel(int number, const std::string& text) {
    std::ofstream(data / ("Levels/" + std::to_string(number) + ".txt"), std::ios::binary) << text;
}

void GameFixture::openLevel(int number) {
    start();
    session->openLevel(number);
    frames(2);
}

void GameFixture::playLevel(int number) {
    openLevel(number);
    if (UIController::instance() && UIController::instance()->menuPlayPanel && UIController::instance()->menuPlayPanel->activeSelf())
        UIController::instance()->PlayMenuPlayPanel();
}

BoardManager& GameFixture::board() {
    EXPECT_NE(BoardManager::instance(), nullptr);
    return *BoardManager::instance();
}

Tile& GameFixture::tile(int x, int y) {
    Tile* t = board().tileAt(x, y);
    EXPECT_NE(t, nullptr) << x << "," << y;
    return *t;
}

void GameFixture::setLetters(const std::vector<std::tuple<int, int, char>>& cells) {
    for (const auto& [x, y, c] : cells)
        tile(x, y).showSprite(c == '&' ? board().characters[26] : board().spriteForCharacter(c));
}

void GameFixture::touch(int x, int y) { tile(x, y).OnMouseDown(); }

void GameFixture::spell(const std::vector<std::pair<int, int>>& cells) {
    for (const auto& [x, y] : cells) touch(x, y);
    touch(cells.front().first, cells.front().second);
}

void GameFixture::finishRefill() {
    for (int i = 0; i < 600 && board().IsShifting(); ++i) frames(1);
    EXPECT_FALSE(board().IsShifting());
}

std::vector<std::string> GameFixture::sounds() const {
    std::vector<std::string> out;
    for (const auto& play : audio->plays())
        if (!play.loop) out.push_back(play.clip);  // the effects; the looping music is not one
    return out;
}

void GameFixture::frames(int count) { session->frames(count); }

}  // namespace lg::test
