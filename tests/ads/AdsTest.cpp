// The ads as the player meets them, on the simulated network: the start-up, the rhythm of
// interstitials, rewarded videos and their payouts, failed loads, and events that come from the
// network's own thread at any moment.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ads/AdmobController.h"
#include "ads/RewardedVideoButton.h"
#include "ads/SimulatedAdNetwork.h"
#include "app/GameManager.h"
#include "board/BoardManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Canvas.h"
#include "engine/store/Store.h"
#include "progress/GUIManager.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameFixture.h"
#include "ui/MarketController.h"

namespace lg {
namespace {

class AdsTest : public test::GameFixture {
protected:
    Store& prefs() { return engine->prefs(); }
    AdmobController& ads() {
        EXPECT_NE(AdmobController::instance(), nullptr);
        return *AdmobController::instance();
    }
    MarketController& openShop() {
        engine->scenes().LoadScene("MapMenu");
        frames(2);
        auto* market = engine->Find("MarketController")->GetComponent<MarketController>();
        market->ShowMarketPanel();
        frames(1);
        return *market;
    }
    void pressWatch() { engine->Find("ShowRewardBasedVideo")->GetComponent<Button>()->onClick(); }
    void closeAd() {
        GameObject* close = engine->Find("closeAd");
        ASSERT_NE(close, nullptr) << "an ad shows";
        close->GetComponent<Button>()->onClick();
    }
    // Plays the video to its end, frame by frame, and reports the frame the reward came in.
    int watchToTheEnd() {
        for (int frame = 1; frame < 60 * 20; ++frame) {
            frames(1);
            if (ads().rewarded()) return frame;
        }
        ADD_FAILURE() << "no reward within 20 s";
        return -1;
    }
};

TEST_F(AdsTest, StartUpMakesOneBannerAtTheBottomLoadsAnInterstitialAndAsksForAVideo) {
    start();
    frames(2);
    const auto s = adStatus();
    EXPECT_EQ(s.bannersMade, 1);
    EXPECT_TRUE(s.bannerShown);
    EXPECT_EQ(s.bannerHeight, ads::SimulatedAdNetwork::bannerHeight(1080, 1920));
    EXPECT_TRUE(s.interstitialLoaded);
    EXPECT_TRUE(s.videoLoaded);
    // Only the loaded messages of the banner and the interstitial end with a full stop.
    for (const char* line : {"HandleAdLoaded event received.", "HandleInterstitialLoaded event received.",
                             "HandleRewardBasedVideoLoaded event received"})
        EXPECT_TRUE(log->contains(line)) << line;
    EXPECT_FALSE(log->contains("HandleRewardBasedVideoLoaded event received."));
    EXPECT_EQ(AdmobController::createAdRequest().testDevices(), (std::vector<std::string>{"SIMULATOR"}));
    // The game is laid out above the banner: the canvas ends where the strip begins.
    EXPECT_LT(canvasSize(engine->world()).y * 1080 / canvasSize(engine->world()).x, 1920 - s.bannerHeight + 1.f);

    // The first controller is kept; one made when the menu opens again runs a start-up of its own.
    AdmobController* first = &ads();
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    engine->scenes().LoadScene("Menu");
    frames(2);
    EXPECT_EQ(AdmobController::instance(), first);
    EXPECT_EQ(adStatus().bannersMade, 2);
    EXPECT_EQ(adStatus().bannersLive, 2) << "each controller's own banner";
}

TEST_F(AdsTest, AWatchedVideoPaysFiveOnceAndTheShopShowsItInTheNextFrame) {
    start();
    MarketController& shop = openShop();
    frames(2);
    ASSERT_TRUE(adStatus().videoLoaded);
    pressWatch();
    frames(2);  // the network reports in this frame; the log line is written at the start of the next
    EXPECT_TRUE(adStatus().videoShowing);
    EXPECT_TRUE(log->contains("HandleRewardBasedVideoOpened event received"));
    EXPECT_TRUE(log->contains("HandleRewardBasedVideoStarted event received"));
    const int rewardFrame = watchToTheEnd();
    EXPECT_NEAR(rewardFrame, 15 * 60, 3) << "the video's length";
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 0) << "paid in the frame after the report";
    frames(1);
    EXPECT_FALSE(ads().rewarded());
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 5);
    EXPECT_EQ(shop.nutCountText->text, "5");
    closeAd();
    frames(3);
    EXPECT_FALSE(adStatus().videoShowing);
    EXPECT_TRUE(adStatus().videoLoaded) << "a new video is asked for after the close";
    frames(120);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 5) << "once";

    // A second video pays again.
    pressWatch();
    watchToTheEnd();
    frames(1);
    closeAd();
    frames(3);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 10);
    EXPECT_EQ(shop.nutCountText->text, "10");
}

TEST_F(AdsTest, APayoutAtTheTopOfTheNutRangeStaysThere) {
    start();
    prefs().SetInt("NutCount", 2147483647);
    openShop();
    frames(2);
    pressWatch();
    watchToTheEnd();
    frames(2);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 2147483647);
}

TEST_F(AdsTest, AVideoClosedEarlyPaysNothing) {
    start();
    openShop();
    frames(2);
    pressWatch();
    frames(5 * 60);
    closeAd();
    frames(60);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 0);
    EXPECT_FALSE(adStatus().videoShowing);
    EXPECT_TRUE(adStatus().videoLoaded) << "the next one is ready";
}

TEST_F(AdsTest, WithNoAdsToBeHadNothingShowsAndPlayGoesOn) {
    adSettings.fillRate = 0;  // "no fill"
    start();
    openShop();
    frames(5);
    EXPECT_FALSE(adStatus().bannerShown);
    EXPECT_EQ(adStatus().bannerHeight, 0);
    EXPECT_FALSE(engine->Find("ShowRewardBasedVideo")->GetComponent<Button>()->interactable);
    pressWatch();  // does nothing
    frames(2);
    EXPECT_FALSE(adStatus().videoShowing);
    EXPECT_EQ(engine->Find("closeAd"), nullptr);
    // Four words of a level: the fourth asks for an interstitial, finds none, and play goes on.
    playLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXY\n");
    for (int i = 0; i < 4; ++i) {
        setLetters({{0, 0, 'Q'}, {1, 0, 'Q'}});
        spell({{0, 0}, {1, 0}});
        frames(2);
    }
    ASSERT_NE(GUIManager::instance(), nullptr) << "still in the level";
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 16);
    EXPECT_FALSE(adStatus().interstitialShowing);
    EXPECT_FALSE(log->contains("Loaded event received"));
}

TEST_F(AdsTest, TheFourthWordShowsALoadedInterstitialAndAClosedOneLoadsAgain) {
    playLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXY\n");
    const int banners = adStatus().bannersMade;
    for (int i = 1; i <= 4; ++i) {
        setLetters({{0, 0, 'Q'}, {1, 0, 'Q'}});
        spell({{0, 0}, {1, 0}});
        frames(1);
    }
    EXPECT_EQ(adStatus().bannersMade, banners + 1) << "a new banner";
    frames(1);  // loads take no time here: the new banner is in (the strip test waits for a slow one)
    EXPECT_EQ(adStatus().bannersLive, 1) << "the one before is destroyed once the new one has loaded";
    EXPECT_TRUE(adStatus().interstitialShowing);
    frames(1);
    EXPECT_TRUE(log->contains("HandleInterstitialOpened event received"));
    engine->Find("AdLearnMore")->GetComponent<Button>()->onClick();
    frames(2);
    EXPECT_TRUE(log->contains("HandleInterstitialLeftApplication event received"));
    closeAd();
    frames(2);
    EXPECT_FALSE(adStatus().interstitialShowing);
    EXPECT_TRUE(adStatus().interstitialLoaded) << "loaded again after the close";
}

// A new banner every fourth word: the strip under the game never goes away in between, whether
// the new banner loads (slowly) or finds no ad, so no tile moves under the player's finger.
TEST_F(AdsTest, TheStripUnderTheGameStaysWhileTheNextBannerLoadsOrFails) {
    for (const double fill : {1.0, 0.0}) {
        SCOPED_TRACE(fill);
        playLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXY\n");
        frames(2);
        ASSERT_TRUE(adStatus().bannerShown);
        const float height = canvasSize(engine->world()).y;
        adNetwork->setSettings({.fillRate = fill, .latency = 0.8, .videoSeconds = 15, .settle = true});
        for (int i = 1; i <= 4; ++i) {
            setLetters({{0, 0, 'Q'}, {1, 0, 'Q'}});
            spell({{0, 0}, {1, 0}});
            frames(1);
        }
        if (GameObject* close = engine->Find("closeAd")) close->GetComponent<Button>()->onClick();
        for (int frame = 0; frame < 120; ++frame) {
            frames(1);
            ASSERT_EQ(canvasSize(engine->world()).y, height) << "frame " << frame;
        }
        EXPECT_EQ(adStatus().bannersLive, 1) << "one banner on screen, the old or the new";
        adNetwork->setSettings(adSettings);
    }
}

// On a phone the ad's own screen takes the back key: back closes the ad (a video closed early pays
// nothing) and nothing behind it moves; the next press is the game's again.
TEST_F(AdsTest, TheBackKeyClosesAFullScreenAdAndNothingBehindItMoves) {
    const auto back = [this] {
        engine->input().push({InputEvent::Type::Back, {}});
        frames(1);
    };
    // An interstitial over a level, after its fourth word.
    playLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXY\n");
    for (int i = 1; i <= 4; ++i) {
        setLetters({{0, 0, 'Q'}, {1, 0, 'Q'}});
        spell({{0, 0}, {1, 0}});
        frames(1);
    }
    ASSERT_TRUE(adStatus().interstitialShowing);
    back();
    frames(60);
    EXPECT_FALSE(adStatus().interstitialShowing) << "back closed the ad";
    // What follows reads the level's objects: once the scene has changed, there are none to read.
    ASSERT_EQ(engine->scenes().activeSceneName(), "Game") << "the level behind it stays";
    ASSERT_NE(GameManager::instance(), nullptr);
    EXPECT_FALSE(GameManager::instance()->faderObj->activeSelf()) << "no fade to the map began";
    ASSERT_NE(GUIManager::instance(), nullptr);
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 16);

    // A rewarded video in the shop: closed by back, unpaid; the map stays, the game keeps running.
    openShop();
    frames(2);
    pressWatch();
    frames(5 * 60);
    ASSERT_TRUE(adStatus().videoShowing);
    back();
    frames(60);
    EXPECT_FALSE(adStatus().videoShowing);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 0) << "closed early: no reward";
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapMenu");
    EXPECT_FALSE(engine->application().quitRequested());
    back();  // no ad now: the game's own back, to the menu
    frames(120);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Menu");
}

TEST_F(AdsTest, WithNoInterstitialLoadedTheFourthWordAsksForOneAndPlayGoesOn) {
    adSettings.latency = 30;  // nothing loads within the test
    playLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXY\n");
    for (int i = 1; i <= 4; ++i) {
        setLetters({{0, 0, 'Q'}, {1, 0, 'Q'}});
        spell({{0, 0}, {1, 0}});
        frames(1);
    }
    EXPECT_FALSE(adStatus().interstitialShowing);
    ASSERT_NE(GUIManager::instance(), nullptr) << "still in the level";
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 16);
    adNetwork->setSettings({.fillRate = 1, .latency = 0, .videoSeconds = 15, .settle = true});
    frames(60 * 31);  // the load asked for long ago comes in
    EXPECT_TRUE(adStatus().interstitialLoaded);
}

// The network reports a reward twice before the game's next frame, from its own thread: one payout.
TEST_F(AdsTest, ARewardReportedTwiceBeforeAFramePaysOnce) {
    start();
    openShop();
    frames(2);
    pressWatch();
    frames(1);
    auto video = adNetwork->RewardBasedVideo();
    std::thread network([&] {
        video->OnAdRewarded.raise(ads::Reward{"nuts", 5});
        video->OnAdRewarded.raise(ads::Reward{"nuts", 5});
    });
    network.join();
    frames(1);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 5);
    frames(30);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 5);
}

// Events keep coming from the network's thread while the scenes change under them: controllers
// made and destroyed with the menu, loads in flight, a reward for a controller that is gone.
TEST_F(AdsTest, EventsFromTheNetworksThreadWhileScenesChange) {
    adSettings.latency = 0.05;
    adSettings.settle = false;  // the network raises its events whenever it likes
    start();
    auto video = adNetwork->RewardBasedVideo();
    std::thread noise([&] {
        for (int i = 0; i < 400; ++i) {
            video->OnAdLoaded.raise();
            video->OnAdClosed.raise();
            std::this_thread::sleep_for(std::chrono::microseconds(150));
        }
    });
    for (int round = 0; round < 12; ++round) {
        engine->scenes().LoadScene(round % 2 ? "Menu" : "MapMenu");
        for (int i = 0; i < 3; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    noise.join();
    frames(2);
    EXPECT_NE(AdmobController::instance(), nullptr);
    int controllers = 0;
    engine->forEachRoot([&](GameObject& root) { controllers += root.GetComponent<AdmobController>() ? 1 : 0; });
    EXPECT_LE(controllers, 2) << "the kept one and, in the menu, the menu's own";
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 0) << "no reward was reported";
}

TEST(AdSettingsTest, TheNetworksSettingsAreReadFromOneOption) {
    struct Case {
        const char* text;
        bool ok;
        double fill, latency, video;
    };
    for (const Case& c : {Case{"", true, 1, 1, 15}, Case{"fill=0", true, 0, 1, 15}, Case{"latency=0.25,fill=0.5,video=3", true, 0.5, 0.25, 3},
                          Case{"fill=1.5", false, 0, 0, 0}, Case{"video=0", false, 0, 0, 0}, Case{"latency=-1", false, 0, 0, 0},
                          Case{"speed=2", false, 0, 0, 0}, Case{"fill", false, 0, 0, 0}, Case{"fill=0.5x", false, 0, 0, 0},
                          Case{"fill=nan", false, 0, 0, 0}}) {
        std::string why;
        const auto s = ads::parseAdSettings(c.text, {}, why);
        EXPECT_EQ(s.has_value(), c.ok) << c.text << ": " << why;
        if (!s || !c.ok) continue;
        EXPECT_EQ(s->fillRate, c.fill) << c.text;
        EXPECT_EQ(s->latency, c.latency) << c.text;
        EXPECT_EQ(s->videoSeconds, c.video) << c.text;
    }
}

// A reward is written down as owed in the frame it is reported, and the payout clears the note in
// the transaction that adds the nuts: killed right after the report (before the payout's frame),
// the next start pays it; killed right after a payout, the nuts are there; either way a second
// start adds nothing.
TEST(AdsPayoutTest, AKillRightAfterTheRewardOrThePayoutKeepsEachCreditedPayoutOnce) {
    enum class KillAt { Report, Payout, SecondPayout };
    for (const KillAt at : {KillAt::Report, KillAt::Payout, KillAt::SecondPayout}) {
        SCOPED_TRACE(static_cast<int>(at));
        test::TempDir note;
        // After every frame the child says what happened and waits for the word to go on, so the
        // kill lands exactly after the frame chosen.
        const auto play = [&](test::ChildProcess::Steps& steps) {
            struct Child : AdsTest {
                test::ChildProcess::Steps* steps = nullptr;
                std::filesystem::path where;
                void send(char c) { steps->say(c); }
                void TestBody() override {
                    std::ofstream(where) << save.path().string() << "\n" << data.path().string();
                    adSettings.videoSeconds = 1;
                    start();
                    openShop();
                    frames(2);
                    for (int video = 0; video < 2; ++video) {
                        pressWatch();
                        for (int i = 0; i < 200; ++i) {
                            const int before = prefs().GetInt("NutCount", 0);
                            frames(1);
                            send(ads().rewarded() ? 'r' : prefs().GetInt("NutCount", 0) != before ? 'p' : 'x');
                        }
                        closeAd();
                        frames(3);
                    }
                }
            } game;
            game.steps = &steps;
            game.where = note / "paths.txt";
            game.TestBody();
        };
        test::ChildProcess child(play, true);
        int payouts = 0;
        bool reached = false;
        while (!reached) {
            const auto c = child.next();
            if (!c) break;
            if (*c == 'r' && at == KillAt::Report) reached = true;
            if (*c == 'p' && ++payouts == (at == KillAt::SecondPayout ? 2 : 1) && at != KillAt::Report) reached = true;
            if (!reached) child.goOn();
        }
        EXPECT_TRUE(reached) << "the moment to kill came";
        child.kill();
        std::string savePath, dataPath;
        std::ifstream(note / "paths.txt") >> savePath >> dataPath;
        ASSERT_FALSE(savePath.empty());
        std::filesystem::remove_all(dataPath);
        const int expected = at == KillAt::SecondPayout ? 10 : 5;
        for (int start = 0; start < 2; ++start) {
            GameSession game(SessionSettings{.engine = EngineConfig{.dataDir = LG_TEST_DATA_DIR, .saveDir = savePath}});
            game.engine().log().setStderr(false);
            game.start();
            game.frames(1);
            EXPECT_EQ(game.engine().prefs().GetInt("NutCount", 0), expected) << "start " << start;
            EXPECT_FALSE(game.engine().prefs().HasKey("VideoRewardOwed"));
        }
        std::filesystem::remove_all(savePath);
    }
}

}  // namespace
}  // namespace lg
