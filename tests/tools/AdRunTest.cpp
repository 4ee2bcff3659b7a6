// Levels played in turn in one game with ads, as the ads' figures are measured: the interstitials
// counted are the ones the ads controller opened, each one closed by the player so the run goes
// on, and with a cap on the network no two of them closer than the cap.
#include <gtest/gtest.h>

#include "tools/bot/Games.h"

namespace lg::bot {
namespace {

TEST(AdRunTest, ARunCountsTheInterstitialsShownAndClosesEach) {
    std::vector<GameAsk> asks;
    addGames(asks, 0, {kCasual}, 1, 1);
    for (const double cap : {0.0, 20.0}) {
        SCOPED_TRACE(cap);
        AdRun run{.ads = {}, .closeAfter = 1, .think = 1};
        run.ads.interstitialCap = cap;
        const auto runs = playRuns(LG_TEST_DATA_DIR, {1, 2, 3}, asks, run, 1);
        ASSERT_EQ(runs.size(), 1u);
        const AdRunReport& r = runs.front();
        ASSERT_EQ(r.levels.size(), 3u);
        for (const GameReport& level : r.levels) EXPECT_TRUE(level.won) << "level " << level.level << " played to its end";
        const int shown = static_cast<int>(r.interstitials.size());
        EXPECT_EQ(r.adLog.count("HandleInterstitialOpened event received") ? r.adLog.at("HandleInterstitialOpened event received") : 0,
                  shown);
        if (cap == 0) {
            int asked = 0;  // every fourth word of a level, and each result panel
            for (const GameReport& level : r.levels) asked += level.moves / 4 + 1;
            EXPECT_EQ(shown, asked) << "a second a move gives each ad time to load";
        } else {
            EXPECT_GE(shown, 2);
            EXPECT_GE(r.shortestGap(), cap);
        }
    }
}

}  // namespace
}  // namespace lg::bot
