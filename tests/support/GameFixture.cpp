/*
 * Drives a whole game session from a test, over temporary data and save folders. The constructor
 * fills the data folder, start() builds the session and borrows pointers into it, and the level
 * helpers write files, open levels and touch tiles through that session. The waiting helpers step
 * one frame at a time and look at the game's state before each.
 */
#include "tests/support/GameFixture.h"

#include <filesystem>
#include <fstream>

#include "app/DatabaseController1.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "progress/GUIManager.h"
#include "ui/UIController.h"

namespace lg::test {

namespace fs = std::filesystem;

TestGame::TestGame() {
    const fs::path shipped = LG_TEST_DATA_DIR;
    fs::copy(shipped / "Words", data / "Words", fs::copy_options::recursive);
    fs::copy(shipped / "Map", data / "Map", fs::copy_options::recursive);
    fs::copy_file(shipped / DatabaseController1::kDatabaseName, data / DatabaseController1::kDatabaseName);
    // Starts empty, so the levels here are the ones the test writes.
    fs::create_directories(data / "Levels");
}

TestGame::~TestGame() { stop(); }

void TestGame::stop() {
    // The capture was made on the engine's log, so it goes before the session that holds the
    // engine.
    log.reset();
    session.reset();
    engine = nullptr;
    adNetwork = nullptr;
    audio = nullptr;
}

Engine& TestGame::start() {
    // A running game is returned as it is: a new seed, adSettings or arrivals takes effect after
    // stop() and another start().
    if (session) return *engine;
    EngineConfig config;
    config.dataDir = data.path().string();
    config.saveDir = save.path().string();
    config.seed = seed;
    auto recorder = std::make_unique<RecordingAudio>();
    // Taken before the move below, which leaves recorder empty and hands ownership to the session.
    audio = recorder.get();
    session = std::make_unique<GameSession>(SessionSettings{.engine = config, .audio = std::move(recorder), .ads = adSettings});
    engine = &session->engine();
    adNetwork = session->adNetwork();
    engine->log().setStderr(false);
    log = std::make_unique<LogCapture>(engine->log());
    // Set before session->start(), so the arrivals are in place for whatever the start asks of the
    // resources.
    engine->resources().setArrivals(arrivals);
    session->start();
    return *engine;
}

void TestGame::writeLevel(int number, const std::string& text) {
    // The unnamed stream closes as the statement ends, so the file is complete on return; an
    // earlier level of that number is overwritten.
    std::ofstream(data / ("Levels/" + std::to_string(number) + ".txt"), std::ios::binary) << text;
}

void TestGame::openLevel(int number) {
    start();
    session->openLevel(number);
    frames(2);
}

void TestGame::playLevel(int number) {
    openLevel(number);
    if (UIController::instance() && UIController::instance()->menuPlayPanel && UIController::instance()->menuPlayPanel->activeSelf())
        UIController::instance()->PlayMenuPlayPanel();
}

BoardManager& TestGame::board() {
    EXPECT_NE(BoardManager::instance(), nullptr);
    return *BoardManager::instance();
}

Tile& TestGame::tile(int x, int y) {
    Tile* t = board().tileAt(x, y);
    EXPECT_NE(t, nullptr) << x << "," << y;
    return *t;
}

void TestGame::setLetters(const std::vector<std::tuple<int, int, char>>& cells) {
    for (const auto& [x, y, c] : cells)
        tile(x, y).showSprite(c == '&' ? board().characters[26] : board().spriteForCharacter(c));
}

void TestGame::touch(int x, int y) { tile(x, y).OnMouseDown(); }

// Needs at least one cell, since the first is touched again at the end.
void TestGame::spell(const std::vector<std::pair<int, int>>& cells) {
    for (const auto& [x, y] : cells) touch(x, y);
    touch(cells.front().first, cells.front().second);
}

// "CAT" puts letters on (0,0), (1,0) and (2,0), then makes four touches, the last on (0,0) again.
void TestGame::spellOnTheBottomRow(const std::string& word) {
    std::vector<std::tuple<int, int, char>> letters;
    std::vector<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < word.size(); ++i) {
        letters.emplace_back(static_cast<int>(i), 0, word[i]);
        cells.emplace_back(static_cast<int>(i), 0);
    }
    setLetters(letters);
    spell(cells);
}

void TestGame::finishRefill() {
    // The limit of 600 frames turns a board that never settles into a failed expectation instead
    // of a hang.
    for (int i = 0; i < 600 && board().IsShifting(); ++i) frames(1);
    EXPECT_FALSE(board().IsShifting());
}

void TestGame::playUntilTheEnd() {
    for (int i = 0; i < 600 && !GUIManager::instance()->result().known; ++i) frames(1);
    EXPECT_TRUE(GUIManager::instance()->result().known);
}

// Reads the recorder, so it needs a started game: stop() clears audio.
std::vector<std::string> TestGame::sounds() const {
    std::vector<std::string> out;
    for (const auto& play : audio->plays())
        if (!play.loop) out.push_back(play.clip);  // the effects; the looping music is not one
    return out;
}

void TestGame::frames(int count) { session->frames(count); }

}  // namespace lg::test
