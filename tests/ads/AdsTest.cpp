// The ads as the player meets them, on the simulated network: the start-up, the rhythm of
// interstitials, rewarded videos and their payouts, failed loads, and events that come from the
// network's own thread at any moment.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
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
#include "engine/headless/ScriptDriver.h"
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
    // A level of that many moves, with nothing in it to reach.
    void playPlainLevel(int moves = 20) {
        playLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/" + std::to_string(moves) +
                         "\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXY\n");
    }
    // A word the dictionary refuses: a move spent all the same, and counted for the ads.
    void refusedWord() {
        setLetters({{0, 0, 'Q'}, {1, 0, 'Q'}});
        spell({{0, 0}, {1, 0}});
    }
    // How many of the lines logged so far are this one.
    [[nodiscard]] long logged(const std::string& line) const {
        return std::count(log->lines().begin(), log->lines().end(), line);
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

// Back from a video that paid, the player sees the nuts arrive: "+5" flies from the button to the
// shop's count, or, with less motion, shows there and fades.
TEST_F(AdsTest, BackFromAPaidVideoItsNutsAreSeenArriving) {
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still ? "less motion" : "motion");
        start();
        prefs().SetInt("ReduceMotion", still ? 1 : 0);
        MarketController& shop = openShop();
        frames(2);
        auto* watch = engine->Find("ShowRewardBasedVideo")->GetComponent<RewardedVideoButton>();
        pressWatch();
        watchToTheEnd();
        frames(2);
        EXPECT_EQ(watch->gainShown(), nullptr) << "nothing while the video covers the screen";
        closeAd();
        frames(2);
        GameObject* gain = watch->gainShown();
        ASSERT_NE(gain, nullptr);
        EXPECT_EQ(gain->GetComponent<Label>()->text, "+5");
        const Vec2 nuts = shop.nutCountText->gameObject().GetComponent<RectTransform>()->canvasRect().center;
        const auto distance = [&] {
            const Vec2 at = gain->GetComponent<RectTransform>()->canvasRect().center;
            return std::hypot(at.x - nuts.x, at.y - nuts.y);
        };
        const float first = distance();
        frames(20);
        ASSERT_EQ(watch->gainShown(), gain);
        if (still) EXPECT_LT(first, 1.f) << "shown at the count";
        else EXPECT_LT(distance(), first * 0.5f) << "on its way to the count";
        frames(20);
        ASSERT_EQ(watch->gainShown(), gain);
        EXPECT_LT(gain->GetComponent<Label>()->color.a, 1.f) << "fading";
        frames(20);
        EXPECT_EQ(watch->gainShown(), nullptr) << "gone once there";
        EXPECT_EQ(shop.nutCountText->text, std::to_string(prefs().GetInt("NutCount")));
        stop();
    }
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
    playPlainLevel();
    for (int i = 0; i < 4; ++i) {
        refusedWord();
        frames(2);
    }
    ASSERT_NE(GUIManager::instance(), nullptr) << "still in the level";
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 16);
    EXPECT_FALSE(adStatus().interstitialShowing);
    EXPECT_FALSE(log->contains("Loaded event received"));
}

TEST_F(AdsTest, TheFourthWordShowsALoadedInterstitialAndAClosedOneLoadsAgain) {
    playPlainLevel();
    const int banners = adStatus().bannersMade;
    for (int i = 1; i <= 4; ++i) {
        refusedWord();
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

// With ads on, the strip under the game is kept from the first frame: the first banner, loading
// for the network's second, fills it when it comes, and nothing moves. A tap on the menu's Play
// half a second into the run and one a second later land on the same spot of the screen, and
// the later one, aimed where Play was at first, opens the map.
TEST_F(AdsTest, TheFirstBannerMovesNothingOfTheGame) {
    adSettings.latency = 1;
    start();
    const float canvasAtFirst = canvasSize(engine->world()).y;
    const auto playOnScreen = [this] {  // in the screen's own pixels
        const Vec2 p = touchPoint(*engine, *engine->Find("Play"));
        const Vec2 screen = wholeScreenSize(engine->world());
        return Vec2{p.x * static_cast<float>(engine->application().screenWidth()) / screen.x,
                    p.y * static_cast<float>(engine->application().screenHeight()) / screen.y};
    };
    frames(30);
    EXPECT_FALSE(adStatus().bannerShown) << "half a second in, the first banner is still loading";
    const Vec2 early = playOnScreen();
    const Vec2 aim = touchPoint(*engine, *engine->Find("Play"));
    frames(60);
    ASSERT_TRUE(adStatus().bannerShown);
    EXPECT_EQ(canvasSize(engine->world()).y, canvasAtFirst) << "the game's area is the same before and after";
    const Vec2 late = playOnScreen();
    EXPECT_NEAR(late.x, early.x, 0.5f);
    EXPECT_NEAR(late.y, early.y, 0.5f);
    engine->input().push({InputEvent::Type::Press, aim});
    frames(1);
    engine->input().push({InputEvent::Type::Release, aim});
    for (int i = 0; i < 120 && engine->scenes().activeSceneName() == "Menu"; ++i) frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapMenu") << "the tap reached Play";
}

// A new banner every fourth word: the strip under the game never goes away in between, whether
// the new banner loads (slowly) or finds no ad, so no tile moves under the player's finger.
TEST_F(AdsTest, TheStripUnderTheGameStaysWhileTheNextBannerLoadsOrFails) {
    for (const double fill : {1.0, 0.0}) {
        SCOPED_TRACE(fill);
        playPlainLevel();
        frames(2);
        ASSERT_TRUE(adStatus().bannerShown);
        const float height = canvasSize(engine->world()).y;
        ads::SimulatedAdSettings slow = adSettings;
        slow.fillRate = fill;
        slow.latency = 0.8;
        adNetwork->setSettings(slow);
        for (int i = 1; i <= 4; ++i) {
            refusedWord();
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
    playPlainLevel();
    for (int i = 1; i <= 4; ++i) {
        refusedWord();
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
    playPlainLevel();
    for (int i = 1; i <= 4; ++i) {
        refusedWord();
        frames(1);
    }
    EXPECT_FALSE(adStatus().interstitialShowing);
    ASSERT_NE(GUIManager::instance(), nullptr) << "still in the level";
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 16);
    ads::SimulatedAdSettings quick = adSettings;
    quick.latency = 0;
    adNetwork->setSettings(quick);
    frames(60 * 31);  // the load asked for long ago comes in
    EXPECT_TRUE(adStatus().interstitialLoaded);
}

// The interstitial's frequency cap: a load asked for within the cap after the last interstitial
// showed finds no ad. A word a second, each ad closed after a second: with no cap every fourth
// word shows one; with an 18 s cap the load at the close and those of the fourth words up to
// 18 s on find nothing (no log line, no wait: the next word counts at once), the first fourth
// word past the cap asks again and the one after shows what came. The cap runs on the game's
// clock: these 80 s of game time take a fraction of that.
TEST_F(AdsTest, AnInterstitialCapHoldsBackTheLoadsWithinItAndPlayGoesOnAtOnce) {
    struct Case {
        double cap;
        std::vector<int> shownAtWords;
    };
    std::vector<int> everyFourth;
    for (int word = 4; word <= 80; word += 4) everyFourth.push_back(word);
    for (const Case& c : {Case{0, everyFourth}, Case{18, {4, 28, 52, 76}}}) {
        SCOPED_TRACE(c.cap);
        adSettings.interstitialCap = c.cap;
        adSettings.latency = 0.5;
        playPlainLevel(99);
        frames(60);  // the first interstitial has loaded
        std::vector<int> shownAt;
        std::vector<double> shownTime;
        for (int word = 1; word <= 80; ++word) {
            SCOPED_TRACE(word);
            const int moves = GUIManager::instance()->MoveCounter();
            const std::size_t linesBefore = log->lines().size();
            refusedWord();
            frames(1);
            EXPECT_EQ(GUIManager::instance()->MoveCounter(), moves - 1);
            const bool shown = adStatus().interstitialShowing;
            if (shown) {
                shownAt.push_back(word);
                shownTime.push_back(engine->time().time);
            }
            frames(58);
            if (shown) {
                closeAd();
                continue;
            }
            if (word % 4 != 0) continue;
            // A fourth word that found nothing loaded: no ad covers the level, and the log has
            // only its new banner to say (and the interstitial's arrival when its load got through).
            EXPECT_EQ(engine->Find("closeAd"), nullptr);
            EXPECT_FALSE(board().IsPanelActive);
            std::vector<std::string> since(log->lines().begin() + static_cast<long>(linesBefore), log->lines().end());
            std::erase(since, "HandleInterstitialLoaded event received.");
            EXPECT_EQ(since, std::vector<std::string>{"HandleAdLoaded event received."});
        }
        EXPECT_EQ(shownAt, c.shownAtWords);
        for (std::size_t i = 1; i < shownTime.size(); ++i) EXPECT_GE(shownTime[i] - shownTime[i - 1], c.cap) << i;
        // Every interstitial that loaded was shown; the loads that found nothing said nothing.
        EXPECT_EQ(logged("HandleInterstitialLoaded event received."), static_cast<long>(shownAt.size()));
        EXPECT_EQ(logged("HandleInterstitialOpened event received"), static_cast<long>(shownAt.size()));
        stop();
    }
}

// The cap is the interstitial's alone: under it a new banner still loads and replaces the old
// one, and rewarded videos (the player's own choice) load, play and pay as ever.
TEST_F(AdsTest, TheInterstitialCapHoldsBackNeitherBannersNorVideos) {
    adSettings.interstitialCap = 3600;
    playPlainLevel();
    frames(2);
    for (int i = 0; i < 4; ++i) {
        refusedWord();
        frames(1);
    }
    ASSERT_TRUE(adStatus().interstitialShowing);
    closeAd();
    frames(2);
    const long bannerLoads = logged("HandleAdLoaded event received.");
    const int bannersMade = adStatus().bannersMade;
    for (int i = 0; i < 4; ++i) {
        refusedWord();
        frames(1);
    }
    frames(2);
    EXPECT_FALSE(adStatus().interstitialShowing);
    EXPECT_FALSE(adStatus().interstitialLoaded) << "capped";
    EXPECT_EQ(adStatus().bannersMade, bannersMade + 1);
    EXPECT_EQ(logged("HandleAdLoaded event received."), bannerLoads + 1) << "the new banner loaded";
    EXPECT_EQ(adStatus().bannersLive, 1) << "and took the old one's place";

    openShop();
    frames(2);
    for (int video = 1; video <= 2; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(adStatus().videoLoaded);
        pressWatch();
        watchToTheEnd();
        frames(1);
        closeAd();
        frames(3);
        EXPECT_EQ(prefs().GetInt("NutCount", 0), 5 * video);
    }
    EXPECT_TRUE(adStatus().videoLoaded) << "the next video is ready";
    EXPECT_EQ(logged("HandleRewardBasedVideoLoaded event received"), 3);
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
        double fill, latency, video, cap;
    };
    // The game ships with every load filled in a second and the interstitial capped at two minutes.
    for (const Case& c : {Case{"", true, 1, 1, 15, 120}, Case{"fill=0", true, 0, 1, 15, 120},
                          Case{"latency=0.25,fill=0.5,video=3", true, 0.5, 0.25, 3, 120}, Case{"cap=0", true, 1, 1, 15, 0},
                          Case{"cap=300,fill=0.5", true, 0.5, 1, 15, 300}, Case{"fill=1.5", false, 0, 0, 0, 0},
                          Case{"video=0", false, 0, 0, 0, 0}, Case{"latency=-1", false, 0, 0, 0, 0}, Case{"cap=-1", false, 0, 0, 0, 0},
                          Case{"cap=86401", false, 0, 0, 0, 0}, Case{"speed=2", false, 0, 0, 0, 0}, Case{"fill", false, 0, 0, 0, 0},
                          Case{"fill=0.5x", false, 0, 0, 0, 0}, Case{"fill=nan", false, 0, 0, 0, 0}}) {
        std::string why;
        const auto s = ads::parseAdSettings(c.text, {}, why);
        EXPECT_EQ(s.has_value(), c.ok) << c.text << ": " << why;
        if (!s || !c.ok) continue;
        EXPECT_EQ(s->fillRate, c.fill) << c.text;
        EXPECT_EQ(s->latency, c.latency) << c.text;
        EXPECT_EQ(s->videoSeconds, c.video) << c.text;
        EXPECT_EQ(s->interstitialCap, c.cap) << c.text;
    }
}

// A reward is written down as owed in the frame it is reported, and the payout clears the note in
// the transaction that adds the nuts: killed right after the report (before the payout's frame),
// the next start pays it; killed right after a payout, the nuts are there; either way a second
// start adds nothing.
TEST(AdsPayoutTest, AKillRightAfterTheRewardOrThePayoutKeepsEachCreditedPayoutOnce) {
    enum class KillAt {
        Report,
        Payout,
        SecondPayout
    };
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
                    std::ofstream(where) << save.path().string() << "\n"
                                         << data.path().string();
                    adSettings.videoSeconds = 1;
                    start();
                    openShop();
                    frames(2);
                    for (int video = 0; video < 2; ++video) {
                        pressWatch();
                        for (int i = 0; i < 200; ++i) {
                            const int before = prefs().GetInt("NutCount", 0);
                            frames(1);
                            send(ads().rewarded() ? 'r' : (prefs().GetInt("NutCount", 0) != before ? 'p' : 'x'));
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
