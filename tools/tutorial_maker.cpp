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

#include "engine/io/Resources.h"
#include "engine/sdl/Screenshot.h"
#include "engine/store/Store.h"
#include "formats/LevelFile.h"
#include "formats/Text.h"
#include "tools/ScreenMaker.h"
#include "ui/UIController.h"

namespace fs = std::filesystem;
using namespace lg;

namespace {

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
        tools::ScreenMaker maker(data, work, 11);
        maker.start();
        const auto save = [&](const fs::path& file, const sdl::CaptionedPicture& page) {
            sdl::saveCaptionedPicture(maker.engine(), file, page, data / "fonts" / "DejaVuSans-Bold.ttf");
        };
        const auto open = [&](const std::string& levelText, bool pressPlay) {
            maker.writeLevel(1, levelText);
            maker.open(1, pressPlay);
        };
        // 1. Letters are picked anywhere, in any order.
        open(lessonLevel(data), true);
        maker.letters({{0, 4, 'G'}, {3, 3, 'R'}, {1, 1, 'O'}, {4, 0, 'V'}, {2, 2, 'E'}});
        for (auto [x, y] : {std::pair{0, 4}, {3, 3}, {1, 1}, {4, 0}}) maker.touch(x, y);
        maker.frames(2);
        save(out / "1.png", page("Pick letters anywhere on the board, in any order: they need not touch.", 520, 1140));

        // 2. Touching a picked letter sends the word; new letters fill the gaps.
        maker.touch(2, 2);
        maker.touch(0, 4);
        maker.frames(60);
        save(out / "2.png",
             page("Touch a picked letter again to send the word. New letters fill the gaps, 10 points each.", 0, 1460));

        // 3. Power tiles.
        open(lessonLevel(data, "1 1 1 1 1\n1 2 1 1 1\n1 1 1 3 1\n1 1 1 1 1\n1 1 4 1 1\n"), true);
        maker.frames(30);
        save(out / "3.png",
             page("Long words make power tiles. Use one in a word and it clears a block, a line or a cross.", 520, 1000));

        // 4. The targets and the stars, on the level's start panel.
        open(lessonLevel(data), false);
        maker.seconds(0.3);  // the panel has come in
        save(out / "4.png", page("Reach the level's target and its stars before your moves run out.", 370, 1180));

        // 5. Boosters.
        Store& prefs = maker.engine().prefs();
        for (const char* key : {"QuestionCount", "Effect1Count", "Effect2Count", "Effect3Count"}) prefs.SetInt(key, 2);
        open(lessonLevel(data), true);
        UIController::instance()->ShowEffectPanel();
        maker.seconds(0.3);
        save(out / "5.png",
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
