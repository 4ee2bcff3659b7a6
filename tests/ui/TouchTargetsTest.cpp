// Every button is large enough for a fingertip: at least 48 dp either way on a phone 360 dp wide,
// with the banner's strip kept under the game (the canvas is then wider for its height, about 1160
// pixels across those 360 dp, so a canvas pixel is smaller than on a screen without the strip), on
// every scene and every panel, shown or not; the map's stumps too.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/GameFixture.h"
#include "ui/Widgets.h"

namespace lg {
namespace {

// A phone 360 dp wide at 9:16, one screen pixel a dp.
constexpr int kPhoneWidthDp = 360, kPhoneHeightDp = 640;
constexpr float kFingertipDp = 48;

class TouchTargetsTest : public test::GameFixture {
protected:
    // Canvas pixels to dp on the phone: its 360 dp span the canvas's width, whatever that is now.
    [[nodiscard]] float dpPerPixel() const { return static_cast<float>(kPhoneWidthDp) / canvasSize(engine->world()).x; }

    // Every button under the scene's roots and the objects kept across scenes (ads, notices) that
    // is less than a fingertip either way, with its size in dp.
    std::vector<std::string> tooSmall() {
        const float k = dpPerPixel();
        std::vector<std::string> small;
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            const auto* rt = o.GetComponent<RectTransform>();
            // The banner's strip is the ad network's size, 50 dp high on every phone.
            const bool banner = o.name == "AdBanner";
            if (o.GetComponent<Button>() && rt && !rt->stretch && !banner && std::min(rt->width, rt->height) * k < kFingertipDp) {
                char size[64];
                std::snprintf(size, sizeof size, " %.1fx%.1f dp", rt->width * k, rt->height * k);
                small.push_back(o.name + size);
            }
            for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
        };
        engine->forEachRoot([&](GameObject& root) { visit(root); });
        return small;
    }
};

TEST_F(TouchTargetsTest, EveryButtonIsAtLeast48DpOnAPhone360DpWideWithTheBannerStrip) {
    start();
    engine->application().setScreenSize(kPhoneWidthDp, kPhoneHeightDp);
    frames(90);  // the ads' screens are made, a banner loaded
    ASSERT_TRUE(adStatus().bannerShown);
    ASSERT_GT(canvasSize(engine->world()).x, static_cast<float>(kCanvasWidth)) << "the strip makes the canvas wider for its height";
    EXPECT_EQ(tooSmall(), std::vector<std::string>{}) << "the menu and the ads";
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    EXPECT_EQ(tooSmall(), std::vector<std::string>{}) << "the map and the shop";
    openLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
    EXPECT_EQ(tooSmall(), std::vector<std::string>{}) << "a level and its panels";

    // A stump on the map, at the canvas pixels a world unit takes under the map's camera.
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    GameObject* stump = engine->Find("Level1");
    ASSERT_NE(stump, nullptr);
    const float pixelsPerUnit = findMainCamera(engine->world())->pixelsPerUnit();
    const Vec2 stumpSize = stump->GetComponent<BoxCollider>()->size;
    EXPECT_GE(std::min(stumpSize.x, stumpSize.y) * pixelsPerUnit * dpPerPixel(), kFingertipDp) << "dp";

    // What a stump shows is read there too: its target icon about 27 dp wide (a symbol, not
    // letters), its number well above 10 dp.
    frames(10);  // the icons read their levels' files
    const auto* icon = stump->FindChild("TargetIcon")->GetComponent<SpriteRenderer>();
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_GE(icon->bounds().size.x * pixelsPerUnit * dpPerPixel(), 24.f) << "dp";
    const auto* number = stump->FindChild("NumberCanvas/Number")->GetComponent<Label>();
    EXPECT_GE(number->fontSize / Canvas::kWorldPixelsPerUnit * pixelsPerUnit * dpPerPixel(), 10.f) << "dp";
}

}  // namespace
}  // namespace lg
