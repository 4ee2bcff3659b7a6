#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "tests/support/TempDir.h"

namespace lg::test {

// A game on the real scenes over a data folder of the test's own: the shipped word lists and
// dictionary, and level files the test writes. The process-wide game state starts fresh.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    // Writes data/Levels/<number>.txt.
    void writeLevel(int number, const std::string& text);
    // Opens a level the way the map does and runs its first frame.
    void playLevel(int number);
    void playLevel(int number, const std::string& text) {
        writeLevel(number, text);
        playLevel(number);
    }
    void frames(int count);
    // Starts the engine (after the test has arranged the data folder).
    Engine& start();

    TempDir data;
    TempDir save;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LogCapture> log;
};

// Back to the state of a fresh process: the game's static fields.
void resetGameStatics();

}  // namespace lg::test
