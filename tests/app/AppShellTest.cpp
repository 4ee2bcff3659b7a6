// The app around the levels: the scene manager's faded changes and back key, the music across
// scenes, the tutorial pages, the store links and the pulsing buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/GameManager.h"
#include "app/TutorialController.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/Store.h"
#include "tests/support/GameFixture.h"
#include "ui/Widgets.h"

namespace lg {
namespace {

class AppShellTest : public test::GameFixture {
protected:
    GameManager& manager() { return *GameManager::instance(); }
    std::string scene() { return engine->scenes().activeSceneName(); }
    void back() {
        engine->input().push({InputEvent::Type::Back, {}});
        frames(1);
    }
    // Frames until the manager's change has ended (the load done and the fade back over).
    void settle() {
        for (int i = 0; i < 200 && (manager().isReturning || manager().faderObj->activeSelf()); ++i) frames(1);
    }
    int managers() {
        int n = 0;
        engine->forEachRoot([&](GameObject& o) { n += o.name == "GameManager" && o.activeSelf() && !o.isDestroyed(); });
        return n;
    }
};

// A start holds the saved values in range before the menu shows them (the store's own checks are
// tested with the store).
TEST_F(AppShellTest, TheStartHoldsSavedValuesInRange) {
    {
        Log quiet;
        quiet.setStderr(false);
        Store store(save / "prefs.db", quiet);
        store.SetInt("NutCount", -5);
        store.SetInt("Level.001.StarsCount", 9);
    }
    start();
    EXPECT_EQ(engine->prefs().GetInt("NutCount", 99), 0);
    EXPECT_EQ(engine->prefs().GetInt("Level.001.StarsCount", 99), 3);
    EXPECT_TRUE(log->contains("Saved value NutCount = -5 is out of range; held at 0"));
}

TEST_F(AppShellTest, TheBackKeyWalksBackWithFadesOncePerPressAndQuitsFromTheMenu) {
    playLevel(1, "MODE 0\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n");
    ASSERT_EQ(manager().currentScene, "Game");
    back();
    EXPECT_TRUE(manager().isReturning);
    EXPECT_TRUE(manager().faderObj->activeSelf());
    back();  // a second press during the change is ignored, not queued
    back();
    settle();
    EXPECT_EQ(scene(), "MapMenu");
    EXPECT_EQ(manager().currentScene, "MapMenu");
    EXPECT_FALSE(manager().isReturning);
    EXPECT_LT(manager().faderImg->color.a, 0.f) << "the fade ends just below 0";
    EXPECT_FALSE(manager().faderObj->activeSelf());

    back();
    settle();
    EXPECT_EQ(scene(), "Menu");
    EXPECT_FALSE(engine->application().quitRequested());
    back();
    EXPECT_TRUE(engine->application().quitRequested());
    EXPECT_EQ(managers(), 1) << "one scene manager after every load";
}

TEST_F(AppShellTest, AFadeTakesTwentyFiveStepsEachWay) {
    start();
    float alpha = manager().faderImg->color.a;
    manager().LoadScene("MapMenu");
    // Count the frames at which the alpha changes on the way out, then on the way back.
    int out = 0, in = 0;
    float peak = 0;
    for (int i = 0; i < 400 && (out == 0 || manager().faderObj->activeSelf()); ++i) {
        const float before = alpha;
        frames(1);
        alpha = manager().faderImg->color.a;
        if (alpha > before) ++out;
        if (alpha < before) ++in;
        peak = std::max(peak, alpha);
    }
    EXPECT_EQ(out, 25);
    EXPECT_EQ(in, 25);
    EXPECT_GT(peak, 1.f) << "not clamped: a hair above 1";
    EXPECT_LT(peak, 1.0001f);
    EXPECT_EQ(scene(), "MapMenu");
    EXPECT_LT(alpha, 0.f);
    EXPECT_GT(alpha, -0.0001f);
}

// The menu's Play pulses between 1 and 0.92 of its size: never below 0.9, at every step the
// menu's largest button and at least 48 dp high, and at its smallest a touch well off its
// centre still plays.
TEST_F(AppShellTest, ThePlayButtonPulsesGentlyAndStaysTheMenusLargestButton) {
    start();
    GameObject* play = engine->Find("Play");
    ASSERT_NE(play, nullptr);
    const auto area = [](const GameObject& o) {
        const Rect r = o.GetComponent<RectTransform>()->canvasRect();
        return r.size.x * r.size.y;
    };
    float largestOther = 0;
    int others = 0;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeSelf()) return;
        if (&o != play && o.GetComponent<Button>() && o.GetComponent<RectTransform>()) {
            largestOther = std::max(largestOther, area(o));
            ++others;
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    engine->forEachRoot([&](GameObject& root) { visit(root); });
    ASSERT_GE(others, 5) << "the menu's other buttons";
    float low = 1, high = 0, smallestArea = area(*play), lowestHeight = 1e9f;
    for (int frame = 0; frame < 200; ++frame) {  // six pulses
        frames(1);
        low = std::min(low, play->localScale.x);
        high = std::max(high, play->localScale.x);
        smallestArea = std::min(smallestArea, area(*play));
        lowestHeight = std::min(lowestHeight, play->GetComponent<RectTransform>()->canvasRect().size.y);
    }
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(low, 0.93f) << "it pulses";
    EXPECT_LE(high, 1.001f);
    EXPECT_GT(smallestArea, largestOther) << "canvas pixels";
    EXPECT_GE(lowestHeight, kMinTouch) << "canvas pixels";

    for (int i = 0; i < 100 && play->localScale.x > low + 0.001f; ++i) frames(1);
    const Rect at = play->GetComponent<RectTransform>()->canvasRect();
    const Vec2 offCentre{at.center.x + 150, at.center.y - 60};  // canvas pixels, y down
    engine->input().push({InputEvent::Type::Press, offCentre});
    frames(1);
    engine->input().push({InputEvent::Type::Release, offCentre});
    frames(2);
    EXPECT_EQ(scene(), "MapMenu");
}

TEST_F(AppShellTest, TheMusicPlaysOnAcrossScenesAndFollowsTheSetting) {
    start();
    AudioSource* music = manager().music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    auto musicPlays = [&] {
        int n = 0;
        for (const auto& p : audio->plays()) n += p.clip == "Music";
        return n;
    };
    EXPECT_EQ(musicPlays(), 1);
    playLevel(1, "MODE 0\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n");
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    EXPECT_EQ(musicPlays(), 1) << "never restarted by a scene change";
    EXPECT_EQ(manager().music(), music) << "the same source, on the kept manager";
    EXPECT_TRUE(music->isPlaying());

    // Switched off in a level, the music stays off in the next run too.
    engine->prefs().SetInt("Music", 0);
    stop();
    start();
    EXPECT_FALSE(manager().music()->isPlaying());
    EXPECT_FALSE(manager().music()->enabled());
}

class TutorialTest : public test::GameFixture {
protected:
    TutorialController& tutorial() { return *engine->Find("TutorialController")->GetComponent<TutorialController>(); }
    bool left() { return tutorial().left->gameObject().activeSelf(); }
    bool right() { return tutorial().right->gameObject().activeSelf(); }
};

TEST_F(TutorialTest, TheArrowsFollowThePageWithOneAndWithThreePages) {
    start();
    frames(1);
    TutorialController& t = tutorial();
    t.tutorials.clear();
    for (const char* name : {"Page1", "Page2", "Page3"}) {
        Sprite page;
        page.name = name;
        t.tutorials.push_back(engine->sprites().add(page));
    }
    t.ShowTutorialPanel();
    EXPECT_TRUE(t.infoPanel->activeSelf());
    EXPECT_EQ(t.index, 0);
    EXPECT_FALSE(left());
    EXPECT_TRUE(right());
    EXPECT_EQ(t.tutorialImage->sprite, t.tutorials[0]);
    t.rightButton();
    t.rightButton();
    EXPECT_EQ(t.index, 2);
    EXPECT_TRUE(left());
    EXPECT_FALSE(right());
    EXPECT_EQ(t.tutorialImage->sprite, t.tutorials[2]);
    t.leftButton();
    EXPECT_EQ(t.index, 1);
    EXPECT_TRUE(left());
    EXPECT_TRUE(right());
    // Closed on a later page, opened again on the first.
    t.rightButton();
    t.CloseTutorialPanel();
    t.ShowTutorialPanel();
    EXPECT_EQ(t.index, 0);
    EXPECT_FALSE(left());
    EXPECT_TRUE(right());
    t.leftButton();
    EXPECT_EQ(t.index, 0) << "left on the first page stays there";

    t.CloseTutorialPanel();
    t.tutorials.resize(1);
    t.ShowTutorialPanel();
    EXPECT_FALSE(left());
    EXPECT_FALSE(right());
}

TEST_F(TutorialTest, AMissingPageIsReportedAndThePanelStillOpensAndCloses) {
    std::filesystem::create_directories(data / "Tutorial");
    // The data folder of the test holds no pages at all.
    start();
    frames(1);
    EXPECT_TRUE(log->contains("Tutorial page Tutorial/1.png: not found"));
    TutorialController& t = tutorial();
    t.ShowTutorialPanel();
    EXPECT_TRUE(t.infoPanel->activeSelf());
    EXPECT_FALSE(left());
    EXPECT_FALSE(right());
    t.CloseTutorialPanel();
    EXPECT_FALSE(t.infoPanel->activeSelf());
}

TEST_F(TutorialTest, TheStoreLinksAreRecordedNotOpened) {
    start();
    tutorial().rateGame();
    EXPECT_EQ(engine->application().lastOpenedUrl(), tutorial().storePageUrl);
    EXPECT_TRUE(log->contains("Store page: " + tutorial().storePageUrl));
    tutorial().openOtherGames();
    EXPECT_EQ(engine->application().lastOpenedUrl(), tutorial().makerPageUrl);
    EXPECT_NE(tutorial().storePageUrl, tutorial().makerPageUrl);
    EXPECT_TRUE(tutorial().storePageUrl.starts_with("https://"));
}

// A pulse: from scale 1 it shrinks for 51 steps to about 0.49, grows for 51 back to 1, and so on;
// from above 1 it first shrinks all the way down.
TEST(PingPongTest, APulseStepsBetweenAboutHalfAndOne) {
    for (float startScale : {1.0f, 1.2f}) {
        SCOPED_TRACE(startScale);
        Engine engine{EngineConfig{}};
        GameObject& o = engine.CreateObject("Pulsing");
        o.localScale = {startScale, startScale, startScale};
        o.AddComponent<GUISizePingPong>();
        std::vector<float> xs;
        for (int i = 0; i < 400; ++i) {
            engine.step(0.03);
            xs.push_back(o.localScale.x);
        }
        const auto low = std::min_element(xs.begin(), xs.end());
        EXPECT_NEAR(*low, 0.49f, 0.006f);
        if (startScale == 1.0f) {
            EXPECT_EQ(low - xs.begin(), 50) << "the 51st step";
            EXPECT_NEAR(xs[101], 1.f, 0.006f) << "back at 1 after 51 more";
        }
        EXPECT_LE(*std::max_element(xs.begin() + 60, xs.end()), 1.006f) << "never above 1 once it turned";
    }
}

}  // namespace
}  // namespace lg
