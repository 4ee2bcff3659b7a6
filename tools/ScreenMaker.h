#pragma once
// A game played by a tool to draw pictures of it (the tutorial's pages, the pictures in docs/):
// a session of its own over the built data, with a level file of the tool's own laid over it,
// a fixed seed, and moves made as a player's would be (letters put on the board, then touched).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/BoardManager.h"
#include "board/Tile.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"
#include "session/GameSession.h"
#include "ui/UIController.h"

namespace lg::tools {

class ScreenMaker {
public:
    // data: the built game data; work: a folder of the tool's own (its levels and its save).
    ScreenMaker(const std::filesystem::path& data, const std::filesystem::path& work, std::uint64_t seed, int width = 1080,
                int height = 1920, std::optional<ads::SimulatedAdSettings> ads = std::nullopt)
        : work_(work) {
        std::filesystem::create_directories(work_ / "data" / "Levels");
        EngineConfig config;
        config.dataDir = (work_ / "data").string();
        config.baseDataDir = data.string();
        config.saveDir = (work_ / "save").string();
        config.seed = seed;
        session_ = std::make_unique<GameSession>(SessionSettings{.engine = config, .audio = nullptr, .ads = ads});
        engine().log().setStderr(false);
        engine().application().setScreenSize(width, height);
    }

    [[nodiscard]] Engine& engine() { return session_->engine(); }
    [[nodiscard]] GameSession& session() { return *session_; }
    void start() {
        session_->start();
        frames(2);
    }
    // A level file of the tool's own, played instead of the game's level of that number.
    void writeLevel(int number, const std::string& text) {
        std::ofstream(work_ / "data" / "Levels" / (std::to_string(number) + ".txt")) << text;
    }
    // Opens a level as the map does; with pressPlay, past its start panel.
    void open(int number, bool pressPlay) {
        session_->openLevel(number);
        frames(2);
        if (pressPlay && UIController::instance()) UIController::instance()->PlayMenuPlayPanel();
    }
    BoardManager& board() { return *BoardManager::instance(); }
    void letters(const std::vector<std::tuple<int, int, char>>& cells) {
        for (const auto& [x, y, c] : cells) board().tileAt(x, y)->showSprite(board().spriteForCharacter(c));
    }
    void touch(int x, int y) { board().tileAt(x, y)->OnMouseDown(); }
    // Puts the word's letters on the cells, touches them in order and the first again to send it.
    void spell(const std::string& word, const std::vector<std::pair<int, int>>& cells) {
        for (std::size_t i = 0; i < word.size() && i < cells.size(); ++i) letters({{cells[i].first, cells[i].second, word[i]}});
        for (std::size_t i = 0; i < word.size() && i < cells.size(); ++i) touch(cells[i].first, cells[i].second);
        touch(cells.front().first, cells.front().second);
    }
    void frames(int n) { session_->frames(n); }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

private:
    std::filesystem::path work_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace lg::tools
