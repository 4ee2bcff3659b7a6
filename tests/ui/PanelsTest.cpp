// The in-level panels and the shop, on the real scenes: the start panel and the target display,
// the booster panel, the pause panel with its switches, and the nut shop.
#include <gtest/gtest.h>

#include "board/BoardManager.h"
#include "board/Tile.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "formats/Daily.h"
#include "progress/GUIManager.h"
#include "tests/support/GameFixture.h"
#include "ui/MarketController.h"
#include "ui/UIController.h"

namespace lg {
namespace {

// Drives the real scenes through the fixture and compares what the panels show with the stored
// values and the board. The tests usually store counts before a level or panel opens, because
// opening is when the panels are expected to pick them up. They then either call the controllers
// directly, to check the rule inside a method, or push press and release events, to check what a
// finger would reach. The level text built here is a 5 by 5 board in which only mode, target and
// number of moves vary; later checks rely on its 20 moves by default.
std::string level(const std::string& mode, const std::string& target, int moves = 20) {
    return "MODE " + mode + "\nSIZE 5/5\nLIMIT 0/" + std::to_string(moves) + "\nSTARS 100/200/300\nTARGET " + target +
           "\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n";
}

// The controller is asked for again at each ui() call instead of being kept, so a test can load
// another level and go on using the same shortcut.
class PanelsTest : public test::GameFixture {
protected:
    UIController& ui() { return *UIController::instance(); }
    Store& prefs() { return engine->prefs(); }
    // Counts tiles, not boosters: each comparison adds 0 or 1, whatever the power's value.
    // Expecting exactly 1 after one booster relies on a new board having no powered tile.
    int powerTiles() {
        int n = 0;
        for (int x = 0; x < board().xSize; ++x)
            for (int y = 0; y < board().ySize; ++y) n += tile(x, y).CharacterPower > 0;
        return n;
    }
    // A question mark tile is recognised by the letter "&", not by "?".
    int questionMarks() {
        int n = 0;
        for (int x = 0; x < board().xSize; ++x)
            for (int y = 0; y < board().ySize; ++y) n += tile(x, y).letter() == "&";
        return n;
    }
};

TEST_F(PanelsTest, TheStartPanelShowsTheLevelAndBlocksTheBoardUntilPlay) {
    start();
    // Stored before the level opens, under the level number padded to three digits. A count of 2
    // must light the first two stars and leave the third dark.
    prefs().SetInt("Level.004.StarsCount", 2);
    // The target's two parts become the two descriptions: 1500 before the slash gives the points
    // line, 2 after it gives the two-star line.
    openLevel(4, level("0", "1500/2"));
    ASSERT_EQ(ui().openPanel(), "menuPlayPanel");
    EXPECT_TRUE(board().IsPanelActive);
    EXPECT_EQ(ui().playLevelText->text, "4");
    EXPECT_TRUE(ui().playStar1->activeSelf());
    EXPECT_TRUE(ui().playStar2->activeSelf());
    EXPECT_FALSE(ui().playStar3->activeSelf());
    EXPECT_EQ(ui().playTargetDescription1->text, "Collect 1500 points");
    EXPECT_EQ(ui().playTargetDescription2->text, "Get Two Star");
    // The same tile is touched again after Play and must then be selected. That second touch
    // proves the tile can be selected at all, so this one fails only because of the panel.
    touch(0, 0);
    EXPECT_FALSE(tile(0, 0).isSelected) << "the board takes no touch under the panel";
    // Called directly rather than through its button, so the refusal has to come from the method
    // itself.
    ui().ShowEffectPanel();
    EXPECT_FALSE(ui().effectPanel->activeSelf()) << "no booster panel over the start panel";
    ui().PlayMenuPlayPanel();
    EXPECT_FALSE(board().IsPanelActive);
    touch(0, 0);
    EXPECT_TRUE(tile(0, 0).isSelected);

    // The close button goes back to the map at once.
    openLevel(4);
    ui().CloseMenuPlayPanel();
    // One frame is what "at once" means here; the last test shows a faded change still under way
    // after three.
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapMenu");
}

TEST_F(PanelsTest, TheTargetDisplayFollowsTheMode) {
    // Exactly one of the three flags is true in each case, so a single group supplies the text
    // that is compared.
    struct Case {
        const char* mode;
        const char* target;
        bool score, letters, words;
        const char* shown;  // what the shown group's labels say
    };
    // "10--A" must come back as the count 10 and a sprite named A, and "4-6" as 4 and "6W". The
    // part after the slash does not appear in this display.
    const Case cases[] = {
        {"0", "1500/1", true, false, false, "1500"},
        {"1", "10--A/1", false, true, false, "10 A"},
        {"2", "4-6/1", false, false, true, "4 6W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        openLevel(1, level(c.mode, c.target));
        // All three groups are checked in every round, so one left showing from the previous mode
        // fails as well as one that is missing.
        EXPECT_EQ(ui().gameTargetText->gameObject().activeSelf(), c.score);
        EXPECT_EQ(ui().targetLevelPanel->activeSelf(), c.letters);
        EXPECT_EQ(ui().targetWordPanel->activeSelf(), c.words);
        // The letter is drawn as an image, so its sprite's name stands in for a label's text.
        std::string shown;
        if (c.score) shown = ui().gameTargetText->text;
        if (c.letters) shown = ui().targetLetterText->text + " " + ui().targetLetterImage->sprite->name;
        if (c.words) shown = ui().targetWordCountText->text + " " + ui().targetWordTypeText->text;
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(PanelsTest, BoostersAreSpentOneAtATimeDownToZero) {
    start();
    // Only two of the four kinds get a count. The other two are left unset and must read as none
    // owned, which is why their buttons are expected off below.
    prefs().SetInt("Effect1Count", 3);
    prefs().SetInt("QuestionCount", 1);
    playLevel(1, level("0", "100/1"));
    ui().ShowEffectPanel();
    ASSERT_TRUE(ui().effectPanel->activeSelf());
    EXPECT_TRUE(board().IsPanelActive);
    EXPECT_EQ(ui().effect1CountText->text, "3");
    EXPECT_TRUE(ui().effect1Button->interactable);
    EXPECT_TRUE(ui().questionButton->interactable);
    EXPECT_FALSE(ui().effect2Button->interactable) << "none owned";
    EXPECT_FALSE(ui().effect3Button->interactable);

    // Spending does three things in one call: it lowers the stored count, refreshes the label and
    // puts the booster on the board. Each is checked separately.
    ui().decreaseEffect1Count();
    EXPECT_EQ(prefs().GetInt("Effect1Count"), 2);
    EXPECT_EQ(ui().effect1CountText->text, "2");
    EXPECT_TRUE(ui().effect1Button->interactable);
    EXPECT_EQ(powerTiles(), 1) << "the board changes under the open panel";
    // Two more take the count from 2 to 0. Since tiles are counted, the 3 below also shows that no
    // booster landed on a tile that already had one.
    ui().decreaseEffect1Count();
    ui().decreaseEffect1Count();
    EXPECT_EQ(prefs().GetInt("Effect1Count"), 0);
    EXPECT_EQ(ui().effect1CountText->text, "0");
    EXPECT_FALSE(ui().effect1Button->interactable) << "the last one switches its button off";
    EXPECT_EQ(powerTiles(), 3);

    ui().decreaseQuestionCount();
    EXPECT_EQ(questionMarks(), 1);
    EXPECT_FALSE(ui().questionButton->interactable);
    ui().decreaseQuestionCount();  // with none left: nothing placed, 0 stored
    EXPECT_EQ(questionMarks(), 1);
    EXPECT_EQ(prefs().GetInt("QuestionCount"), 0);

    ui().CloseEffectPanel();
    EXPECT_FALSE(board().IsPanelActive);
    // Once the panel is closed, every tile that received a booster pulses so the player sees it.
    const auto pulsing = ui().pulsingTiles();
    // Three boosters and one question mark make 4; the refused second question mark must not add a
    // pulse.
    EXPECT_EQ(pulsing.size(), 4u) << "three blocks and a question mark";
    for (const GameObject* t : pulsing) {
        const Tile* placed = t->GetComponent<Tile>();
        // The first booster gives a tile power 1, so a pulsing tile with neither that power nor
        // "&" was never given anything here.
        EXPECT_TRUE(placed->CharacterPower == 1 || placed->letter() == "&");
    }
    // The pulse is sampled twice: after 10 frames the tile must be visibly larger, and after 80 in
    // all the pulse must have ended.
    frames(10);
    EXPECT_GT(pulsing.front()->localScale.x, 1.01f);
    frames(70);
    EXPECT_TRUE(ui().pulsingTiles().empty());
    // The list taken earlier is held in its own variable, so its first tile can still be examined
    // after the controller has dropped it from the current list.
    EXPECT_FLOAT_EQ(pulsing.front()->localScale.x, 1.f) << "back to its size";
}

// With no booster owned, the panel still shows its four kinds switched off, and offers the way to
// the shop; what is bought there is ready to use when the shop closes back onto the panel.
TEST_F(PanelsTest, WithNoBoosterThePanelLeadsToTheShopAndBack) {
    start();
    // Two nuts are exactly the price of the first booster, so buying it must leave 0.
    prefs().SetInt("NutCount", 2);
    playLevel(1, level("0", "100/5"));
    // Sends a press and a release to the middle of the named object, with a frame after each so
    // that they are handled apart. Whatever lies on top there takes them, unlike a direct call. A
    // failed ASSERT leaves only this lambda, and the test body goes on.
    auto tap = [&](const char* name) {
        GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name << " is not in view";
        const Vec2 p = o->GetComponent<RectTransform>()->canvasRect().center;
        engine->input().push({InputEvent::Type::Press, p});
        frames(1);
        engine->input().push({InputEvent::Type::Release, p});
        frames(1);
    };
    tap("ShowEffectPanel");
    ASSERT_TRUE(ui().effectPanel->activeSelf());
    for (const Button* b : {ui().questionButton, ui().effect1Button, ui().effect2Button, ui().effect3Button})
        EXPECT_FALSE(b->interactable) << "none owned";
    EXPECT_EQ(ui().effect1CountText->text, "0");
    EXPECT_TRUE(ui().boosterOffer->activeInHierarchy());

    // The booster panel gives way to the shop and must return when the shop closes, with the board
    // blocked again and its counts read anew.
    tap("ShopFromEffectPanel");
    EXPECT_FALSE(ui().effectPanel->activeSelf());
    ASSERT_TRUE(ui().market->marketPanel->activeSelf());
    tap("buyE1");
    EXPECT_EQ(prefs().GetInt("Effect1Count"), 1);
    EXPECT_EQ(prefs().GetInt("NutCount"), 0);
    tap("CloseMarketPanel");
    EXPECT_FALSE(ui().market->marketPanel->activeSelf());
    ASSERT_TRUE(ui().effectPanel->activeSelf()) << "back on the booster panel";
    EXPECT_TRUE(board().IsPanelActive);
    EXPECT_EQ(ui().effect1CountText->text, "1");
    EXPECT_TRUE(ui().effect1Button->interactable);
    EXPECT_FALSE(ui().boosterOffer->activeInHierarchy()) << "one is owned now";
    tap("effect1Button");
    EXPECT_EQ(powerTiles(), 1);

    // A shop opened and closed on its own later does not bring the panel back.
    tap("CloseEffectPanel");
    // This time the shop is not entered from the booster panel. The return remembered for the
    // first visit must have been used up when that visit ended.
    ui().market->ShowMarketPanel();
    ui().market->CloseMarketPanel();
    EXPECT_FALSE(ui().effectPanel->activeSelf());
}

// After Share the page says how it went ("Copied", or that it could not), for a moment; a share
// sheet speaks for itself. Where sharing cannot work at all, Share is not offered.
TEST_F(PanelsTest, ShareSaysHowItWentAndIsOfferedOnlyWhereItCanWork) {
    start();
    // Stored under today's key before the map loads, so the daily page finds a result for today.
    prefs().SetString("Daily." + Date::today().text(), "1 2 640 9 GARDENS");
    // The sharer reads this list by reference, so each round decides in advance how the next share
    // ends. An entry is removed once reported, and an empty list means Copied.
    std::vector<Application::ShareOutcome> outcomes;
    engine->application().setSharer([&](const std::string&) {
        engine->application().reportShare(outcomes.empty() ? Application::ShareOutcome::Copied : outcomes.front());
        if (!outcomes.empty()) outcomes.erase(outcomes.begin());
    });
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    // Runs the button's own handler without going through input, so it checks that the button is
    // there and what it does, not whether a finger could reach it.
    const auto press = [&](const char* name) {
        GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name << " is not offered";
        o->GetComponent<Button>()->onClick();
        frames(1);
    };
    press("ShowDailyPanel");
    const Label* note = engine->Find("ShareNote")->GetComponent<Label>();
    EXPECT_EQ(note->text, "");
    struct Case {
        Application::ShareOutcome outcome;
        const char* said;
    };
    // The sheet comes last and expects no text, so the note of the round before must already be
    // gone; the wait at the end of each round sees to that.
    for (const Case& c : {Case{Application::ShareOutcome::Copied, "Copied: paste it anywhere"},
                          Case{Application::ShareOutcome::Failed, "Could not share"}, Case{Application::ShareOutcome::SheetShown, ""}}) {
        SCOPED_TRACE(std::string("the share said \"") + c.said + "\"");
        outcomes = {c.outcome};
        press("ShareDaily");
        EXPECT_EQ(note->text, c.said);
        // At 60 frames a second, 95 frames are just under 1.6 s, a little longer than the note
        // should stay.
        frames(95);
        EXPECT_EQ(note->text, "") << "gone after about 1.5 s";
    }
    EXPECT_NE(engine->application().lastShared().find("Lettergrove"), std::string::npos);

    press("CloseDailyPanel");
    // Changed while the page is closed; the page must take it up when it opens again.
    engine->application().setShareAvailable(false);
    press("ShowDailyPanel");
    EXPECT_EQ(engine->Find("ShareDaily"), nullptr) << "not offered";
    EXPECT_FLOAT_EQ(engine->Find("PlayDaily")->localPosition.x, 0.f) << "Play alone, in the middle";
}

// Beside the game's column (a tablet on its side) the page takes the scene's colour, and an open
// panel dims it as it dims the column.
TEST_F(PanelsTest, ThePageBesideTheColumnTakesTheScenesColourAndAPanelDimsIt) {
    start();
    // 2048 by 1536 is 4:3 on its side, wide enough to leave page visible beside the column. It is
    // set before the scene loads.
    engine->application().setScreenSize(2048, 1536);
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    const Color scene = engine->mainCamera()->background;
    const Color before = pageColour(engine->world());
    EXPECT_FLOAT_EQ(before.g, scene.g);
    EXPECT_FLOAT_EQ(before.r, scene.r);
    engine->Find("MarketController")->GetComponent<MarketController>()->ShowMarketPanel();
    // The dimming is given 30 frames, while the return to full colour after closing is given only
    // one.
    frames(30);
    const Color dimmed = pageColour(engine->world());
    // Less than 0.6 of the scene's value means more than 40% darker; the exact depth is left open.
    EXPECT_LT(dimmed.g, scene.g * 0.6f) << "as dim as the backdrop makes the column";
    EXPECT_LT(dimmed.r, scene.r * 0.6f);
    engine->Find("MarketController")->GetComponent<MarketController>()->CloseMarketPanel();
    frames(1);
    EXPECT_FLOAT_EQ(pageColour(engine->world()).g, scene.g) << "bright again";
}

TEST_F(PanelsTest, PauseBlocksTouchesWhileTheRefillGoesOn) {
    playLevel(1, level("0", "100/1"));
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    // Asserted so that the pause really falls in the middle of a refill; otherwise the score check
    // below would prove nothing.
    ASSERT_TRUE(board().IsShifting());
    ui().ShowMenuPausePanel();
    EXPECT_EQ(ui().openPanel(), "menuPausePanel");
    finishRefill();
    EXPECT_EQ(GUIManager::instance()->Score(), 30) << "pausing does not stop the refill";
    // The corner farthest from the spelled row on this 5 by 5 board. The same touch after Continue
    // must select it, which ties the refusal to the panel.
    touch(4, 4);
    EXPECT_FALSE(tile(4, 4).isSelected) << "no touch behind the pause panel";
    ui().ContinueMenuPausePanel();
    touch(4, 4);
    EXPECT_TRUE(tile(4, 4).isSelected);

    // Again restarts the same level with a new board; the map button goes to the map at once.
    ui().ShowMenuPausePanel();
    ui().LoadGameAgain();
    frames(2);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Game");
    // The word had used one of the 20 moves, so a full 20 shows the counter was started again and
    // not carried over.
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 20);
    // The restarted level is played from its start panel again, so Play has to come before the
    // next pause.
    ui().PlayMenuPlayPanel();
    ui().ShowMenuPausePanel();
    ui().MapMenuPausePanel();
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapMenu");
}

// Once the last move is spent neither the pause panel nor the booster panel opens: the result
// panel comes and must be the one on top, with the board behind it blocked.
TEST_F(PanelsTest, NoPauseOrBoostersOnceTheMovesAreSpent) {
    // With a limit of one move, the single word ends the level. It brings 30 points against a
    // target of 100, hence the failed panel below.
    playLevel(1, level("0", "100/1", 1));
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(board().IsShifting()) << "the last refill runs";
    ui().ShowMenuPausePanel();
    ui().ShowEffectPanel();
    EXPECT_TRUE(ui().openPanels().empty());
    // Stops as soon as a panel opens, so the test does not depend on the exact length of the
    // refill. If none comes within 180 frames, the comparison below fails instead of the loop
    // running on.
    for (int i = 0; i < 180 && ui().openPanels().empty(); ++i) frames(1);
    // The whole list is compared, so a second panel open beside the result would fail too.
    EXPECT_EQ(ui().openPanels(), std::vector<std::string>{"menuFailedPanel"});
    EXPECT_TRUE(board().IsPanelActive);
}

TEST_F(PanelsTest, TheSwitchesStoreTheirStateAndTheMusicFollows) {
    playLevel(1, level("0", "100/1"));
    EXPECT_EQ(prefs().GetInt("Music"), 1) << "on from the first run";
    EXPECT_EQ(prefs().GetInt("Sound"), 1);
    AudioSource* music = ui().musicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->enabled());
    EXPECT_TRUE(music->isPlaying());
    // The first child of each switch is its "off" mark, active when the stored value is 0. It is
    // found by position, so a child inserted before it would break these checks.
    GameObject* musicOff = ui().musicButton->gameObject().child(0);
    GameObject* soundOff = ui().soundButton->gameObject().child(0);
    EXPECT_FALSE(musicOff->activeSelf());
    EXPECT_FALSE(soundOff->activeSelf());

    ui().MusicStatus();
    EXPECT_EQ(prefs().GetInt("Music"), 0);
    EXPECT_TRUE(musicOff->activeSelf());
    EXPECT_FALSE(music->isPlaying()) << "silenced at once";
    ui().MusicStatus();
    EXPECT_EQ(prefs().GetInt("Music"), 1);
    EXPECT_FALSE(musicOff->activeSelf());
    EXPECT_TRUE(music->isPlaying());

    ui().soundStatus();
    EXPECT_EQ(prefs().GetInt("Sound"), 0);
    EXPECT_TRUE(soundOff->activeSelf());
    // Drops the sounds recorded so far, so an empty list afterwards speaks for this touch alone.
    audio->clear();
    setLetters({{0, 0, 'C'}});
    touch(0, 0);
    EXPECT_TRUE(sounds().empty()) << "later effects are silent";
    ui().soundStatus();
    EXPECT_EQ(prefs().GetInt("Sound"), 1);
    EXPECT_FALSE(soundOff->activeSelf());

    // Vibration: on from the first launch, switched off and on like the others.
    EXPECT_EQ(prefs().GetInt("Vibration"), 1);
    GameObject* vibrationOff = ui().vibrationButton->gameObject().child(0);
    EXPECT_FALSE(vibrationOff->activeSelf());
    ui().vibrationStatus();
    EXPECT_EQ(prefs().GetInt("Vibration"), 0);
    EXPECT_TRUE(vibrationOff->activeSelf());

    // The stored state is shown again in the next level, and the music still plays after it loads.
    ui().MusicStatus();
    playLevel(2, level("0", "100/1"));
    // Looked up again through the controller, because the marks fetched above came from the level
    // before.
    EXPECT_TRUE(ui().musicButton->gameObject().child(0)->activeSelf());
    EXPECT_TRUE(ui().vibrationButton->gameObject().child(0)->activeSelf());
    // Music was switched off just before the load, so the new level must stay silent.
    EXPECT_FALSE(ui().musicSource()->isPlaying());
}

TEST_F(PanelsTest, TheShopSellsWhatTheNutsCover) {
    struct Case {
        int nuts;
        bool qm, e1, e2, e3;
    };
    // The cases follow from prices of 1, 2, 3 and 5 nuts. The 3 is pinned down by the purchase
    // further on, which takes 4 nuts to 1; here 4 nuts must still leave the last button off.
    const Case cases[] = {{0, false, false, false, false}, {1, true, false, false, false}, {2, true, true, false, false}, {4, true, true, true, false}, {5, true, true, true, true}};
    start();
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    auto& market = *engine->Find("MarketController")->GetComponent<MarketController>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nuts);
        // Closed before the count is written, so that each round opens the shop afresh and it has
        // to read the new count. In the first round there is nothing open, and closing must do no
        // harm.
        market.CloseMarketPanel();
        prefs().SetInt("NutCount", c.nuts);
        market.ShowMarketPanel();
        EXPECT_EQ(market.nutCountText->text, std::to_string(c.nuts));
        EXPECT_EQ(market.buyQm->interactable, c.qm);
        EXPECT_EQ(market.buyE1->interactable, c.e1);
        EXPECT_EQ(market.buyE2->interactable, c.e2);
        EXPECT_EQ(market.buyE3->interactable, c.e3);
    }
    // 4 nuts: a line booster leaves 1 nut and only the question mark to buy.
    market.CloseMarketPanel();
    prefs().SetInt("NutCount", 4);
    prefs().SetInt("Effect2Count", 0);
    market.ShowMarketPanel();
    market.buyEffect2();
    EXPECT_EQ(prefs().GetInt("NutCount"), 1);
    EXPECT_EQ(prefs().GetInt("Effect2Count"), 1);
    EXPECT_EQ(market.nutCountText->text, "1");
    EXPECT_TRUE(market.buyQm->interactable);
    EXPECT_FALSE(market.buyE1->interactable);
    // The nuts run short: nothing bought, nothing lost, never below 0.
    market.buyEffect3();
    // The method was called although 1 nut cannot pay for a price of 5, so the purchase itself has
    // to check the nuts; a switched-off button alone would not stop it.
    EXPECT_EQ(prefs().GetInt("NutCount"), 1);
    EXPECT_EQ(prefs().GetInt("Effect3Count"), 0);
    // The first call spends the last nut and the second must change nothing, so the count of
    // question marks ends at 1, not 2.
    market.buyQM();
    market.buyQM();
    EXPECT_EQ(prefs().GetInt("NutCount"), 0);
    EXPECT_EQ(prefs().GetInt("QuestionCount"), 1);
    for (Button* b : {market.buyQm, market.buyE1, market.buyE2, market.buyE3}) EXPECT_FALSE(b->interactable);
}

// Through the finger: one press, one purchase; presses while the screen fades do nothing.
TEST_F(PanelsTest, APressActsOnceAndNeverDuringAFadedChange) {
    start();
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    // Set after the scene has loaded but before the shop opens, which is soon enough for the shop
    // to show it.
    prefs().SetInt("NutCount", 5);
    auto tap = [&](const char* name) {
        GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        const Vec2 p = o->GetComponent<RectTransform>()->canvasRect().center;
        engine->input().push({InputEvent::Type::Press, p});
        frames(1);
        engine->input().push({InputEvent::Type::Release, p});
        frames(1);
    };
    tap("ShowMarketPanel");
    tap("buyQm");
    // One press and release may charge only once: 5 nuts become 4, where acting on both events
    // would leave 3.
    EXPECT_EQ(prefs().GetInt("NutCount"), 4);
    EXPECT_EQ(prefs().GetInt("QuestionCount"), 1);
    tap("CloseMarketPanel");
    engine->input().push({InputEvent::Type::Back, {}});  // a faded change to the menu begins
    frames(3);
    // Three frames into the fade the map's objects can still be found, so the press lands exactly
    // where the shop button is and only the fade can keep the shop shut.
    const Vec2 shopDoor = engine->Find("ShowMarketPanel")->GetComponent<RectTransform>()->canvasRect().center;
    engine->input().push({InputEvent::Type::Press, shopDoor});
    frames(1);
    engine->input().push({InputEvent::Type::Release, shopDoor});
    frames(1);
    auto& market = *engine->Find("MarketController")->GetComponent<MarketController>();
    EXPECT_FALSE(market.marketPanel->activeSelf()) << "the fader takes the touch";
}

}  // namespace
}  // namespace lg
