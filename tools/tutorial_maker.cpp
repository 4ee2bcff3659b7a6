// Makes the tutorial's pages from the game's own screens: a level set up for each lesson, drawn
// offscreen, a part of the screen with a short caption under it.
//   tutorial_maker DATA_DIR
// DATA_DIR is the built game data; the pages go to DATA_DIR/Tutorial/1.png .. 5.png.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/Screenshot.h"
#include "engine/store/Store.h"
#include "formats/LevelFile.h"
#include "formats/Text.h"
#include "session/GameSession.h"
#include "ui/UIController.h"

namespace fs = std::filesystem;
using namespace lg;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Lesson {
    std::string level;    // the level file the lesson plays
    std::string caption;  // what it teaches
    sdl::CaptionedPicture page;
};

class Maker {
public:
    Maker(const fs::path& data, const fs::path& work) : data_(data), work_(work) {
        fs::create_directories(work_ / "data" / "Levels");
        EngineConfig config;
        config.dataDir = (work_ / "data").string();
        config.baseDataDir = data.string();
        config.saveDir = (work_ / "save").string();
        config.seed = 11;
        session_ = std::make_unique<GameSession>(SessionSettings{.engine = config});
        engine_ = &session_->engine();
        engine_->log().setStderr(false);
        session_->start();
        frames(2);
    }

    void open(const std::string& levelText, bool pressPlay) {
        std::ofstream(work_ / "data" / "Levels" / "1.txt") << levelText;
        session_->openLevel(1);
        frames(2);
        if (pressPlay) UIController::instance()->PlayMenuPlayPanel();
    }
    BoardManager& board() { return *BoardManager::instance(); }
    void letters(const std::vector<std::tuple<int, int, char>>& cells) {
        for (const auto& [x, y, c] : cells) board().tileAt(x, y)->showSprite(board().spriteForCharacter(c));
    }
    void touch(int x, int y) { board().tileAt(x, y)->OnMouseDown(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step(kFrame);
    }
    void save(const fs::path& file, sdl::CaptionedPicture page) {
        sdl::saveCaptionedPicture(*engine_, file, page, data_ / "fonts" / "DejaVuSans-Bold.ttf");
    }
    Engine& engine() { return *engine_; }

private:
    fs::path data_, work_;
    std::unique_ptr<GameSession> session_;
    Engine* engine_ = nullptr;
};

// The lessons play the shipped level 1, as a new player meets it (its target and stars on the
// start panel are the game's own); the power-tile lesson gives its board a grid of power tiles.
std::string lessonLevel(const fs::path& data, const std::string& grid = "") {
    const auto text = readFile(data / "Levels" / "1.txt");
    if (!text) throw std::runtime_error((data / "Levels" / "1.txt").string() + " cannot be read");
    if (grid.empty()) return *text;
    std::string header;
    for (const auto& line : splitDroppingEmpty(*text, "\n"))
        if (levelKeyOf(line) != LevelKey::GridRow) header += line + "\n";
    return header + grid;
}

sdl::CaptionedPicture page(const std::string& caption, int cropY, int cropH) {
    sdl::CaptionedPicture p;
    p.caption = caption;
    p.crop.y = cropY;
    p.crop.h = cropH;
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tutorial_maker DATA_DIR\n";
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path out = data / "Tutorial";
    const fs::path work = fs::temp_directory_path() / ("lettergrove-tutorial-" + std::to_string(::getpid()));
    fs::remove_all(work);
    int status = 0;
    try {
        Maker maker(data, work);
        // 1. Letters are picked anywhere, in any order.
        maker.open(lessonLevel(data), true);
        maker.letters({{0, 4, 'G'}, {3, 3, 'R'}, {1, 1, 'O'}, {4, 0, 'V'}, {2, 2, 'E'}});
        for (auto [x, y] : {std::pair{0, 4}, {3, 3}, {1, 1}, {4, 0}}) maker.touch(x, y);
        maker.frames(2);
        maker.save(out / "1.png", page("Pick letters anywhere on the board, in any order: they need not touch.", 520, 1140));

        // 2. Touching a picked letter sends the word; new letters fill the gaps.
        maker.touch(2, 2);
        maker.touch(0, 4);
        maker.frames(60);
        maker.save(out / "2.png",
                   page("Touch a picked letter again to send the word. New letters fill the gaps, 10 points each.", 0, 1460));

        // 3. Power tiles.
        maker.open(lessonLevel(data, "1 1 1 1 1\n1 2 1 1 1\n1 1 1 3 1\n1 1 1 1 1\n1 1 4 1 1\n"), true);
        maker.frames(30);
        maker.save(out / "3.png",
                   page("Long words make power tiles. Use one in a word and it clears a block, a line or a cross.", 520, 1000));

        // 4. The targets and the stars, on the level's start panel.
        maker.open(lessonLevel(data), false);
        maker.frames(2);
        maker.save(out / "4.png", page("Reach the level's target and its stars before your moves run out.", 370, 1180));

        // 5. Boosters.
        Store& prefs = maker.engine().prefs();
        for (const char* key : {"QuestionCount", "Effect1Count", "Effect2Count", "Effect3Count"}) prefs.SetInt(key, 2);
        maker.open(lessonLevel(data), true);
        UIController::instance()->ShowEffectPanel();
        maker.frames(2);
        maker.save(out / "5.png",
                   page("Boosters put a power or a question mark on the board. Won levels give nuts to buy more.",
                        390, 1140));
    } catch (const std::exception& e) {
        std::cerr << "tutorial_maker: " << e.what() << "\n";
        status = 1;
    }
    fs::remove_all(work);
    if (status == 0) std::cout << "tutorial_maker: 5 pages in " << out.string() << "\n";
    return status;
}
