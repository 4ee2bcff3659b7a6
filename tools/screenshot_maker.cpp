// Makes every picture of the game in docs/ (the README's and the others'), from the game itself:
//   screenshot_maker DATA_DIR OUT_DIR [--size WxH] [FILE.png...]
// DATA_DIR is the built game data; naming files makes only those, and --size draws them at
// another window size (to look at a phone's screen; the docs keep their own sizes). Each picture is its own game with a fixed seed and a fresh
// save, without ads unless the picture is of one, drawn offscreen at the size its name in the
// README gives. `cmake --build build --target screenshots` runs it into docs/.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ads/AdmobController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/sdl/Screenshot.h"
#include "engine/store/Store.h"
#include "level/FirstWordGuide.h"
#include "map/LevelsMap.h"
#include "progress/ProgressState.h"
#include "tools/ScreenMaker.h"
#include "ui/MarketController.h"
#include "ui/StatsPanel.h"
#include "ui/UIController.h"
#include "ui/WordPanels.h"

namespace fs = std::filesystem;
using namespace lg;

namespace {

struct Picture {
    std::string file;
    int width, height;
    bool ads;                                      // the picture is of an ad
    std::function<void(tools::ScreenMaker&)> set;  // brings the game to the moment shown
};

// A player some levels in: stars on the first levels, nuts and boosters to spend.
void someProgress(tools::ScreenMaker& game) {
    Store& prefs = game.engine().prefs();
    const int stars[] = {3, 3, 2, 3, 2, 1};
    for (int level = 1; level <= 6; ++level) prefs.SetInt(KeyValueMapProgressManager::key(level), stars[level - 1]);
    prefs.SetInt("NutCount", 14);
    for (const char* key : {"QuestionCount", "Effect1Count", "Effect2Count", "Effect3Count"}) prefs.SetInt(key, 2);
}

void openMap(tools::ScreenMaker& game) {
    game.engine().scenes().LoadScene("MapMenu");
    game.seconds(0.5);
}

// Level 2 a few moves in: two words sent, three letters of the next picked.
void levelInPlay(tools::ScreenMaker& game) {
    someProgress(game);
    game.open(2, true);
    game.spell("PLANE", {{0, 0}, {2, 1}, {4, 2}, {1, 3}, {3, 4}});
    game.seconds(1.5);
    game.spell("EAGER", {{4, 0}, {0, 2}, {2, 3}, {3, 1}, {1, 4}});
    game.seconds(1.5);
    game.letters({{0, 1, 'G'}, {2, 2, 'R'}, {4, 3, 'O'}});
    for (auto [x, y] : {std::pair{0, 1}, {2, 2}, {4, 3}}) game.touch(x, y);
    game.frames(2);
}

// Level 3's board with its power tiles, an accepted word of six letters in flight to the score,
// a line power's beam across the board.
void acceptedWord(tools::ScreenMaker& game) {
    game.writeLevel(3,
                    "MODE 0\nPOS -1.900 -1.750\nSIZE 5/5\nLIMIT 0/14\nSTARS 420/560/700\nTARGET 420/1\n"
                    "WORDS EPOCH-AMIABLE-SWIPE-WAVING-QUICKLY\n1 1 1 1 1\n1 1 1 3 1\n1 1 1 1 1\n1 2 1 1 1\n1 1 1 1 4\n");
    game.open(3, true);
    game.spell("GARDEN", {{0, 0}, {2, 1}, {4, 0}, {3, 1}, {1, 2}, {0, 3}});
    game.frames(9);
}

// Level 1's target in long words, to the last move and its won panel.
void wonLevel(tools::ScreenMaker& game) {
    game.open(1, true);
    const char* words[] = {"PLANETS", "GARDENS", "STORMED", "HEATING", "LANTERN", "MINERAL", "PAINTER"};
    const std::vector<std::pair<int, int>> cells = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 4}, {4, 0}};
    for (int move = 0; move < 40 && !UIController::instance()->openPanels().size(); ++move) {
        game.spell(words[move % 7], cells);
        game.seconds(1.2);
    }
    game.seconds(2);
}

// A long level of short words, to its end: 22 words, more than the words list shows at once.
void manyWords(tools::ScreenMaker& game) {
    game.writeLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/22\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATDOGSUNHATPENBOXCUPMAPRUGFOX\n");
    game.open(1, true);
    const char* words[] = {"CAT", "DOGS", "SUN", "HATS", "PEN", "BOX", "CUPS", "MAP", "RUG", "FOX", "LAMP",
                           "TREE", "NUT", "OAK", "LEAF", "MOSS", "FERN", "BIRD", "NEST", "POND", "WREN", "ACORN"};
    const std::vector<std::pair<int, int>> cells = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (const char* word : words) {
        game.spell(word, cells);
        game.seconds(1.2);
    }
    game.seconds(2);
}

WordPanels& wordPanels(tools::ScreenMaker& game) { return *game.engine().Find("WordPanels")->GetComponent<WordPanels>(); }

const std::vector<Picture> kPictures = {
    {"menu.png", 540, 960, false, [](tools::ScreenMaker& game) { game.seconds(0.5); }},
    {"map.png", 540, 960, false,
     [](tools::ScreenMaker& game) {
         someProgress(game);
         openMap(game);
     }},
    {"map-tall-phone.png", 1080, 2400, false,
     [](tools::ScreenMaker& game) {
         someProgress(game);
         openMap(game);
     }},
    {"shop.png", 540, 960, false,
     [](tools::ScreenMaker& game) {
         someProgress(game);
         openMap(game);
         game.engine().Find("MarketController")->GetComponent<MarketController>()->ShowMarketPanel();
         game.seconds(0.3);  // the panel has come in
     }},
    {"start-panel.png", 540, 960, false,
     [](tools::ScreenMaker& game) {
         someProgress(game);
         game.open(2, false);
         game.seconds(0.3);
     }},
    {"level.png", 540, 960, false, levelInPlay},
    {"level-tall-phone.png", 1080, 2400, false, levelInPlay},
    {"pause.png", 540, 960, false,
     [](tools::ScreenMaker& game) {
         levelInPlay(game);
         UIController::instance()->ShowMenuPausePanel();
         game.seconds(0.3);
     }},
    {"boosters-tablet.png", 1536, 2048, false,
     [](tools::ScreenMaker& game) {
         someProgress(game);
         game.open(2, true);
         UIController::instance()->ShowEffectPanel();
         game.seconds(0.3);
     }},
    {"won.png", 540, 960, false, wonLevel},
    {"words.png", 540, 960, false,
     [](tools::ScreenMaker& game) {
         manyWords(game);
         wordPanels(game).showWords(progressState().words);
         game.seconds(0.3);
     }},
    {"word-card.png", 540, 960, false,
     [](tools::ScreenMaker& game) {
         wonLevel(game);
         wordPanels(game).showWords(progressState().words);
         if (const auto& best = progressState().words.bestMissed) wordPanels(game).showCard(best->word);
         game.seconds(0.3);
     }},
    {"stats.png", 540, 960, false,
     [](tools::ScreenMaker& game) {
         wonLevel(game);
         game.engine().scenes().LoadScene("Menu");
         game.seconds(1);
         game.engine().Find("StatsPanel")->GetComponent<StatsPanel>()->show();
         game.seconds(0.3);
     }},
    {"first-word.png", 540, 960, false,
     [](tools::ScreenMaker& game) {
         // A first launch's level 1: the hand shows a word, two of its letters picked already.
         game.open(1, true);
         game.frames(2);
         for (int pick = 0; pick < 2; ++pick) {
             const Tile* at = game.engine().Find("FirstWordGuide")->GetComponent<FirstWordGuide>()->pointedAt();
             if (at) game.touch(at->xIndex, at->yIndex);
             game.frames(20);
         }
     }},
    {"refused-word.png", 540, 960, false,
     [](tools::ScreenMaker& game) {
         game.open(1, true);
         game.spell("QRB", {{0, 0}, {2, 2}, {4, 1}});
         game.frames(5);
     }},
    {"accepted-word.png", 540, 960, false, acceptedWord},
    {"accepted-word-tall-phone.png", 1080, 2400, false, acceptedWord},
    {"interstitial.png", 540, 960, true,
     [](tools::ScreenMaker& game) {
         game.seconds(1.5);  // the ads load
         game.open(2, true);
         for (int word = 0; word < 4; ++word) {
             game.spell("QQQ", {{0, 0}, {1, 0}, {2, 0}});  // refused words count for the ads too
             game.frames(2);
         }
         game.seconds(0.5);
     }},
    {"rewarded-video.png", 540, 960, true,
     [](tools::ScreenMaker& game) {
         game.seconds(1.5);
         openMap(game);
         game.engine().Find("MarketController")->GetComponent<MarketController>()->ShowMarketPanel();
         game.seconds(1.5);
         AdmobController::instance()->ShowRewardBasedVideo();
         game.seconds(6);
     }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: screenshot_maker DATA_DIR OUT_DIR [--size WxH] [FILE.png...]\n";
        return 2;
    }
    const fs::path data = argv[1], out = argv[2];
    int width = 0, height = 0;
    std::vector<std::string> only;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::cerr << "screenshot_maker: --size takes WIDTHxHEIGHT\n";
                return 2;
            }
        } else {
            only.push_back(arg);
        }
    }
    const fs::path work = fs::temp_directory_path() / ("lettergrove-screenshots-" + std::to_string(::getpid()));
    int status = 0;
    for (const Picture& p : kPictures) {
        if (!only.empty() && std::find(only.begin(), only.end(), p.file) == only.end()) continue;
        const int w = width ? width : p.width, h = height ? height : p.height;
        fs::remove_all(work);
        try {
            const std::optional<ads::SimulatedAdSettings> ads =
                p.ads ? std::optional(ads::SimulatedAdSettings{.fillRate = 1, .latency = 1, .videoSeconds = 15, .settle = true})
                      : std::nullopt;
            tools::ScreenMaker game(data, work, 7, w, h, ads);
            game.start();
            p.set(game);
            sdl::saveScreenshot(game.engine(), out / p.file, w, h, data / "fonts" / "DejaVuSans-Bold.ttf");
            std::printf("screenshot_maker: %s (%d x %d)\n", (out / p.file).string().c_str(), w, h);
        } catch (const std::exception& e) {
            std::cerr << "screenshot_maker: " << p.file << ": " << e.what() << "\n";
            status = 1;
        }
    }
    fs::remove_all(work);
    return status;
}
