// Every text a player meets can be read on a small phone: drawn on a screen 360 CSS pixels wide
// (at 360 x 640 and 360 x 740) it is at least 12 px high, and it stands out at least 4.5:1 from
// the pixels drawn behind it. Each screen and each panel is drawn as a player sees it; the text
// checked is what is on top: a panel's texts over its dimmed backdrop, or the whole screen when
// no panel is open.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "board/BoardManager.h"
#include "board/Tile.h"
#include "engine/sdl/FontMetrics.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextFit.h"
#include "engine/sdl/Screenshot.h"
#include "session/GameSession.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

constexpr float kSmallestText = 12;  // CSS pixels
constexpr float kLeastContrast = 4.5f;

float linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float luminance(float r, float g, float b) { return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b); }
float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

Pixels load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return {};
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Pixels p{image->w, image->h, {}};
    for (int y = 0; y < image->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch;
        p.rgba.insert(p.rgba.end(), row, row + image->w * 4);
    }
    SDL_FreeSurface(image);
    return p;
}

// The game's font, measured as the renderer measures it.
class Font {
public:
    explicit Font(const std::filesystem::path& file) : file_(file) { TTF_Init(); }
    ~Font() {
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    }
    TTF_Font* at(int px) {
        auto& f = fonts_[px];
        if (!f) f = TTF_OpenFont(file_.string().c_str(), px);
        return f;
    }
    TextMetrics metrics(int px) { return sdl::fontMetrics(at(px), px); }

private:
    std::filesystem::path file_;
    std::map<int, TTF_Font*> fonts_;
};

struct View {
    const char* name;
    std::function<void(GameSession&)> reach;  // brings the game to what is checked
};

GameObject* find(GameSession& game, const char* name) { return game.engine().Find(name); }

void press(GameSession& game, const char* name) {
    GameObject* o = find(game, name);
    ASSERT_NE(o, nullptr) << name;
    auto* button = o->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick();
    game.frames(30);  // the panel has come in
}

void menu(GameSession& game) {
    game.engine().scenes().LoadScene("Menu");
    game.frames(40);
}
void map(GameSession& game) {
    game.engine().scenes().LoadScene("MapMenu");
    game.frames(40);
}
void level(GameSession& game) {
    game.openLevel(1);
    game.frames(30);
}
void playing(GameSession& game) {
    level(game);
    press(game, "PlayMenuPlayPanel");
}
// Level 1 to its end: a won panel after a word, a lost one after a refused selection.
void ended(GameSession& game, bool won) {
    playing(game);
    BoardManager& board = *BoardManager::instance();
    const char* word = "CAT";
    for (int x = 0; x < 3; ++x) board.tileAt(x, 0)->showSprite(board.spriteForCharacter(word[x]));
    std::vector<GameObject*> tiles;
    for (const char* name : {"Tile(0,0)", "Tile(1,0)", "Tile(2,0)"}) tiles.push_back(find(game, name));
    for (GameObject* t : tiles) ASSERT_NE(t, nullptr);
    const std::size_t picks = won ? 3 : 2;
    for (std::size_t i = 0; i < picks; ++i) tiles[i]->GetComponent<Behaviour>()->OnMouseDown();
    tiles[0]->GetComponent<Behaviour>()->OnMouseDown();
    game.frames(400);
}

const View kViews[] = {
    {"the menu", menu},
    {"the stats", [](GameSession& g) { menu(g), press(g, "ShowStatsPanel"); }},
    {"the about page", [](GameSession& g) { menu(g), press(g, "ShowAboutPanel"); }},
    {"how to play", [](GameSession& g) { menu(g), press(g, "ShowTutorialPanel"); }},
    {"the daily page", [](GameSession& g) { menu(g), press(g, "ShowDailyPanel"); }},
    {"the map", map},
    {"the shop", [](GameSession& g) { map(g), press(g, "ShowMarketPanel"); }},
    {"the start panel", level},
    {"a level", playing},
    {"the pause panel", [](GameSession& g) { playing(g), press(g, "ShowMenuPausePanel"); }},
    {"the boosters", [](GameSession& g) { playing(g), press(g, "ShowEffectPanel"); }},
    {"the lost panel", [](GameSession& g) { ended(g, false); }},
    {"the words", [](GameSession& g) { ended(g, false), press(g, "WordsMenuFailedPanel"); }},
    {"a word's card", [](GameSession& g) { ended(g, true), press(g, "WordsMenuCompletePanel"), press(g, "Word1"); }},
    {"the won panel", [](GameSession& g) { ended(g, true); }},
    {"the first word", [](GameSession& g) {
         g.engine().prefs().SetInt("FirstWordGuided", 0);
         playing(g);
         g.frames(60);
     }},
    {"a level of words", [](GameSession& g) { g.openLevel(2), g.frames(30), press(g, "PlayMenuPlayPanel"); }},
};

// Level 1 is won by one word of three letters (and lost by a refused one); level 2 asks for words.
const char* kLevel = "MODE 0\nSIZE 5/5\nLIMIT 0/1\nSTARS 10/950/990\nTARGET 10/1\nWORDS CATDOGSUNHATPENBOXCUPMAPRUGFOX\n";
const char* kWordsLevel = "MODE 2\nSIZE 5/5\nLIMIT 0/9\nSTARS 10/20/30\nTARGET 2-4/1\nWORDS CATDOGSUNHATPENBOXCUPMAPRUGFOX\n";

class ReadableTextTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ReadableTextTest, EveryTextIsLargeEnoughAndStandsOutFromWhatIsBehindIt) {
    const auto [width, height] = GetParam();
    const std::filesystem::path fontFile = std::filesystem::path(LG_TEST_DATA_DIR) / "fonts" / "DejaVuSans-Bold.ttf";
    Font font(fontFile);
    std::ostringstream faults;
    for (const View& view : kViews) {
        SCOPED_TRACE(view.name);
        test::TempDir data, save;
        std::filesystem::create_directories(data / "Levels");
        std::ofstream(data / "Levels/1.txt") << kLevel;
        std::ofstream(data / "Levels/2.txt") << kWordsLevel;
        GameSession game(SessionSettings{.engine = EngineConfig{
                                             .dataDir = data.path().string(), .baseDataDir = LG_TEST_DATA_DIR, .saveDir = save.path().string(), .seed = 1}});
        game.engine().log().setStderr(false);
        game.engine().application().setScreenSize(width, height);
        game.start();
        game.engine().prefs().SetInt("FirstWordGuided", 1);
        game.frames(2);
        view.reach(game);
        if (::testing::Test::HasFatalFailure()) return;

        const DrawList list = buildDrawList(game.engine().world(), game.engine().sprites());
        const float scale = static_cast<float>(width) / list.canvas.x;  // CSS pixels per canvas pixel
        // What is on top: the texts after the last dimmed backdrop over the whole screen.
        std::size_t from = 0;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const DrawItem& d = list.items[i];
            if (d.kind == DrawItem::Kind::Rect && d.color.a > 0.3f && d.color.a < 1 && d.dest.size.x >= list.canvas.x - 1 &&
                d.dest.size.y >= list.canvas.y - 1)
                from = i + 1;
        }
        // The picture behind the texts: the same frame drawn without any.
        std::vector<Label*> labels;
        std::function<void(GameObject&)> collect = [&](GameObject& o) {
            if (auto* l = o.GetComponent<Label>(); l && l->enabled) labels.push_back(l);
            for (const auto& c : o.children()) collect(*c);
        };
        game.engine().world().forEachRoot(collect);
        for (Label* l : labels) l->enabled = false;
        sdl::saveScreenshot(game.engine(), save / "behind.png", width, height, fontFile);
        for (Label* l : labels) l->enabled = true;
        const Pixels behind = load(save / "behind.png");
        ASSERT_EQ(behind.width, width);

        for (std::size_t i = from; i < list.items.size(); ++i) {
            const DrawItem& d = list.items[i];
            if (d.kind != DrawItem::Kind::Text || d.color.a < 0.5f) continue;  // a text fading in or out
            // A text under something opaque drawn later is not seen (a page that has come covers
            // the note that it is coming; a stump's number goes under the bar at the top, which
            // is how the map's top is laid out, not how its text reads).
            const bool covered = std::any_of(list.items.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.items.end(), [&](const DrawItem& o) {
                const Vec2 gap = o.dest.center - d.dest.center, reach = (o.dest.size + d.dest.size) * 0.5f;
                return o.kind != DrawItem::Kind::Text && o.color.a >= 0.99f && std::fabs(gap.x) < reach.x && std::fabs(gap.y) < reach.y;
            });
            if (covered) continue;
            const Rect box{d.dest.center * scale, d.dest.size * scale};
            if (box.center.x < 0 || box.center.x > width || box.center.y < 0 || box.center.y > height) continue;  // off the screen
            const int px = static_cast<int>(std::lround(d.fontSize * scale));
            const int size = fittedTextSize(d.text, px, static_cast<int>(box.size.x), static_cast<int>(box.size.y), font.metrics(std::max(px, 1)));
            const std::string what = "\"" + d.text.substr(0, 40) + "\"";
            if (static_cast<float>(size) < kSmallestText) faults << "  " << view.name << ": " << what << " is " << size << " px\n";
            // The pixels under the drawn text (its lines, centred in its box as the renderer lays them).
            int w = 0, h = 0;
            TTF_SizeUTF8(font.at(std::max(size, 1)), d.text.c_str(), &w, &h);
            const int lines = std::max(1, static_cast<int>(std::ceil(static_cast<float>(w) / std::max(box.size.x, 1.f))));
            const float textW = std::min(static_cast<float>(w), box.size.x), textH = static_cast<float>(h * lines);
            float left = box.center.x - textW / 2;
            if (d.align == TextAlign::Left) left = box.center.x - box.size.x / 2;
            if (d.align == TextAlign::Right) left = box.center.x + box.size.x / 2 - textW;
            std::vector<float> contrasts;
            const float ink = luminance(d.color.r, d.color.g, d.color.b);
            for (int y = static_cast<int>(box.center.y - textH / 2); y < static_cast<int>(box.center.y + textH / 2); ++y)
                for (int x = static_cast<int>(left); x < static_cast<int>(left + textW); ++x) {
                    if (x < 0 || y < 0 || x >= width || y >= height) continue;
                    const std::uint8_t* p = &behind.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                    contrasts.push_back(contrast(ink, luminance(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f)));
                }
            if (contrasts.empty()) continue;
            // What most of the text stands on (a button's rim or a star beside it aside).
            std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 5, contrasts.end());
            const float standsOut = contrasts[contrasts.size() / 5];
            if (standsOut < kLeastContrast)
                faults << "  " << view.name << ": " << what << " stands out " << std::round(standsOut * 10) / 10 << ":1\n";
        }
    }
    EXPECT_TRUE(faults.str().empty()) << "at " << width << " x " << height << ":\n"
                                      << faults.str();
}

INSTANTIATE_TEST_SUITE_P(SmallPhones, ReadableTextTest, ::testing::Values(std::pair{360, 640}, std::pair{360, 740}));

}  // namespace
}  // namespace lg
