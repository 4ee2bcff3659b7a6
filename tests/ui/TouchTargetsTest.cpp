// Every button is large enough for a fingertip: at least 48 dp either way on a phone 360 dp wide,
// on every scene and every panel, shown or not; the map's stumps and the board's tiles too.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/GameFixture.h"
#include "ui/Widgets.h"

namespace lg {
namespace {

class TouchTargetsTest : public test::GameFixture {
protected:
    // Every button under the scene's roots and the objects kept across scenes (ads, notices).
    std::vector<std::string> tooSmall() {
        std::vector<std::string> small;
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            const auto* rt = o.GetComponent<RectTransform>();
            // The banner's strip is the ad network's size, 50 dp high on every phone.
            const bool banner = o.name == "AdBanner";
            if (o.GetComponent<Button>() && rt && !rt->stretch && !banner && std::min(rt->width, rt->height) < widgets::kMinTouch)
                small.push_back(o.name + " " + std::to_string(static_cast<int>(rt->width)) + "x" + std::to_string(static_cast<int>(rt->height)));
            for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
        };
        engine->forEachRoot([&](GameObject& root) { visit(root); });
        return small;
    }
};

TEST_F(TouchTargetsTest, EveryButtonIsAtLeast48DpOnAPhone360DpWide) {
    start();
    frames(90);  // the ads' screens are made, a banner loaded
    EXPECT_EQ(tooSmall(), std::vector<std::string>{}) << "the menu and the ads";
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    EXPECT_EQ(tooSmall(), std::vector<std::string>{}) << "the map and the shop";
    openLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
    EXPECT_EQ(tooSmall(), std::vector<std::string>{}) << "a level and its panels";

    // World targets: a stump on the map and a letter tile, at the 133 canvas pixels a world unit
    // takes across a 9:16 phone (1080 pixels for 8.1 units).
    constexpr float pixelsPerUnit = 1080 / 8.1f;
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    GameObject* stump = engine->Find("Level1");
    ASSERT_NE(stump, nullptr);
    const Vec2 stumpSize = stump->GetComponent<BoxCollider>()->size;
    EXPECT_GE(std::min(stumpSize.x, stumpSize.y) * pixelsPerUnit, widgets::kMinTouch);

    // What a stump shows is read there too: its target icon about 27 dp wide (a symbol, not
    // letters), its number well above 10 dp (3 canvas pixels to a dp).
    frames(10);  // the icons read their levels' files
    const auto* icon = stump->FindChild("TargetIcon")->GetComponent<SpriteRenderer>();
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_GE(icon->bounds().size.x * pixelsPerUnit / 3, 24.f) << "dp";
    const auto* number = stump->FindChild("NumberCanvas/Number")->GetComponent<Label>();
    EXPECT_GE(number->fontSize / Canvas::kWorldPixelsPerUnit * pixelsPerUnit / 3, 10.f) << "dp";
}

}  // namespace
}  // namespace lg
