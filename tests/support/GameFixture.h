#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/SimulatedAdNetwork.h"
#include "engine/io/AudioDevice.h"
#include "engine/io/DataArrivals.h"
#include "engine/runtime/Engine.h"
#include "engine/io/Log.h"
#include "session/GameSession.h"
#include "tests/support/TempDir.h"

namespace lg {
class BoardManager;
class Tile;
}  // namespace lg

namespace lg::test {

// A game on the real scenes over a data folder of its own: the shipped word lists and
// dictionary, and level files the test writes. Each game starts from nothing: a session of its own,
// so a test can hold several; each is played while it is the current one on its thread (start
// and frames make it so, or its session's makeCurrent).
class TestGame {
public:
    TestGame();
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    // Writes data/Levels/<number>.txt.
    void writeLevel(int number, const std::string& text);
    // Opens a level the way the map does and runs its first frame: its start panel shows.
    void openLevel(int number);
    void openLevel(int number, const std::string& text) {
        writeLevel(number, text);
        openLevel(number);
    }
    // Opens a level and presses play on its start panel, as the player does.
    void playLevel(int number);
    void playLevel(int number, const std::string& text) {
        writeLevel(number, text);
        playLevel(number);
    }
    void frames(int count);
    // Starts the game (after the test has arranged the data folder).
    Engine& start();
    // Ends the game as a player closing it would; start() begins a new one on the same folders.
    void stop();

    // The board of the level being played, and its cells.
    BoardManager& board();
    Tile& tile(int x, int y);
    // Puts letters on cells ("&" is the question mark), as if the board had dealt them.
    void setLetters(const std::vector<std::tuple<int, int, char>>& cells);
    // A touch on a tile, as the player's finger gives it.
    void touch(int x, int y);
    // Touches the cells in order, then the first one again to submit.
    void spell(const std::vector<std::pair<int, int>>& cells);
    // Puts the word's letters on the bottom row from the left, then spells it there.
    void spellOnTheBottomRow(const std::string& word);
    // Runs frames until the refill has finished (a few seconds at most).
    void finishRefill();
    // Runs frames until the level has its result (ten seconds at most).
    void playUntilTheEnd();
    // The sound effects played so far, by clip name (not the music).
    [[nodiscard]] std::vector<std::string> sounds() const;

    // The simulated ad network, as the game has one: set the settings before start(). Loads take
    // no time and every frame waits for the network's events, so tests repeat exactly; the
    // interstitial has no frequency cap, so every ad the game asks for is there to show.
    ads::SimulatedAdSettings adSettings{.fillRate = 1, .latency = 0, .videoSeconds = 15, .interstitialCap = 0, .settle = true};
    [[nodiscard]] ads::SimulatedAdNetwork::Status adStatus() const { return adNetwork->status(); }

    std::uint64_t seed = 1;  // the game's random numbers: set before start()

    TempDir data;
    TempDir save;
    DataArrivals* arrivals = nullptr;  // files still on their way, as a web page has them: set before start()
    RecordingAudio* audio = nullptr;
    std::unique_ptr<GameSession> session;
    Engine* engine = nullptr;                      // the session's
    ads::SimulatedAdNetwork* adNetwork = nullptr;  // the session's
    std::unique_ptr<LogCapture> log;
};

// A test of one game: the game is the fixture's own (a test may make more TestGames beside it).
class GameFixture : public ::testing::Test, public TestGame {};

}  // namespace lg::test
