/*
 * Builds the canvas for the simulated network's ads once, then copies the network's state onto it
 * each frame. Update passes the frame's time to a showing video and to the network's clock, while
 * touches and the back key go the other way, through toShowingAd or touchBanner, to the ad on
 * show. The network holds its ads weakly, so each is locked before use and expired ones are passed
 * over. Once the network pointer is cleared, updates and touches do nothing.
 */
#include "ads/AdScreens.h"

#include <cmath>
#include <string>

#include "ads/SimulatedAdNetwork.h"
#include "ads/SimulatedAds.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"

namespace lg::ads {

namespace {

constexpr Color kMark = Color::rgb(250, 204, 60);
constexpr Color kInk = Color::rgb(40, 44, 52);

// The position counts from the anchor, a fraction of the parent: {0.5, 0.5} is its middle, {0.5,
// 0} the middle of its bottom edge, {0, 1} its top left corner.
GameObject& element(Engine& engine, GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    GameObject& o = engine.CreateObject(name, &parent);
    o.localPosition = {at.x, at.y, 0};
    auto& rt = o.AddComponent<RectTransform>(size.x, size.y);
    rt.anchor = anchor;
    return o;
}

Image& fill(GameObject& o, Color color) {
    auto& image = o.AddComponent<Image>();
    image.color = color;
    return image;
}

Label& text(Engine& engine, GameObject& parent, const std::string& name, const std::string& words, Vec2 at, Vec2 size, float fontSize,
            Color color) {
    auto& label = element(engine, parent, name, at, size).AddComponent<Label>();
    label.text = words;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

// The "Test Ad" mark every simulated ad carries.
void mark(Engine& engine, GameObject& parent, Vec2 at, Vec2 anchor, float scale) {
    GameObject& badge = element(engine, parent, "TestAdMark", at, {190 * scale, 64 * scale}, anchor);
    fill(badge, kMark).raycastTarget = false;
    text(engine, badge, "Text", "Test Ad", {0, 2}, {190 * scale, 64 * scale}, 38 * scale, kInk);
}

GameObject& button(Engine& engine, GameObject& parent, const std::string& name, const std::string& caption, Vec2 at, Vec2 size,
                   Vec2 anchor, Color color, std::function<void()> onClick) {
    GameObject& o = element(engine, parent, name, at, size, anchor);
    fill(o, color);
    o.AddComponent<Button>().onClick = std::move(onClick);
    // One line inside the button's edges: a caption too long for it shrinks rather than wrapping.
    text(engine, o, "Text", caption, {0, 2}, {size.x - 48, size.y * 0.55f}, size.y * 0.38f, Color::white());
    return o;
}

}  // namespace

// The root outlives scene changes, so the raw pointer the callbacks capture stays good as long as
// the component does; the back key claim, held by the engine's input, has to be released by hand.
AdScreens& AdScreens::create(Engine& engine, SimulatedAdNetwork& network) {
    GameObject& root = engine.CreateObject("AdNetwork");
    engine.DontDestroyOnLoad(&root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.wholeScreen = true;
    canvas.sortingOrder = 1000;
    root.AddComponent<RectTransform>(static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight));
    auto& screens = root.AddComponent<AdScreens>();
    screens.network = &network;
    AdScreens* s = &screens;

    // The banner: a strip along the bottom, sized every frame to the screen.
    screens.banner = &element(engine, root, "AdBanner", {0, 0}, {kCanvasWidth, 130}, {0.5f, 0});
    fill(*screens.banner, Color::rgb(236, 240, 246));
    screens.banner->AddComponent<Button>().onClick = [s] { s->touchBanner(); };
    // At scale 0.8 the badge is 152 wide, so a centre 120 from the left edge leaves a gap of 120 -
    // 76 = 44.
    mark(engine, *screens.banner, {120, 0}, {0, 0.5f}, 0.8f);
    text(engine, *screens.banner, "AdBannerText", "Lettergrove test banner: an advertiser's banner shows here", {90, 0}, {820, 90}, 32,
         kInk);
    screens.banner->SetActive(false);
    // The strip is kept from the first frame, before any banner has loaded: a banner that arrives
    // later fills it, and nothing of the game moves under a finger aimed at it.
    *screens.stripKept_ = true;
    // The callback holds the shared flag and not the component, so the layout can go on calling it
    // after this object is destroyed; it then gets 0 and the game has the whole height.
    engine.application().setBottomStrip([kept = screens.stripKept_](int width, int height) {
        return *kept ? SimulatedAdNetwork::bannerHeight(width, height) : 0;
    });

    // The full-screen ads, over everything, the strip included.
    GameObject& sheet = element(engine, root, "AdFullScreen", {0, 0}, {0, 0});
    sheet.GetComponent<RectTransform>()->stretch = true;
    fill(sheet, Color{0.04f, 0.05f, 0.08f, 0.96f});
    screens.fullScreen = &sheet;
    GameObject& card = element(engine, sheet, "AdCard", {0, 40}, {900, 1000});
    fill(card, Color::rgb(246, 247, 250));
    // Half the badge's 190 by 64 plus a margin of 30 on both sides, measured from the card's top
    // left corner.
    mark(engine, card, {30 + 95, -30 - 32}, {0, 1}, 1);
    screens.title = &text(engine, card, "AdTitle", "", {0, 300}, {820, 110}, 64, kInk);
    screens.body = &text(engine, card, "AdBody", "", {0, 120}, {800, 220}, 42, Color::rgb(90, 96, 110));
    screens.picture = &element(engine, card, "AdPicture", {0, -110}, {700, 230});
    fill(*screens.picture, Color::rgb(206, 226, 252)).raycastTarget = false;
    text(engine, *screens.picture, "Text", "The advertiser's picture", {0, 0}, {680, 100}, 40, Color::rgb(66, 110, 180));
    // The bar sits at the same spot as the picture; showFullScreen turns on one and turns off the
    // other.
    screens.progress = &element(engine, card, "AdProgress", {0, -110}, {760, 36});
    fill(*screens.progress, Color::rgb(210, 214, 222)).raycastTarget = false;
    GameObject& bar = element(engine, *screens.progress, "AdProgressFill", {0, 0}, {760, 36});
    screens.progressFill = &fill(bar, Color::rgb(66, 133, 244));
    screens.progressFill->filled = true;
    screens.progressFill->raycastTarget = false;
    screens.countdown = &text(engine, card, "AdCountdown", "", {0, -190}, {800, 80}, 44, kInk);
    button(engine, card, "AdLearnMore", "Learn more", {0, -380}, {480, kMinTouch}, {0.5f, 0.5f}, Color::rgb(66, 133, 244),
           [s] { s->learnMore(); });
    screens.closeAd = &button(engine, sheet, "closeAd", "\u2715", {-95, -95}, {kMinTouch, kMinTouch}, {1, 1}, Color::rgb(90, 96, 110),
                              [s] { s->close(); });
    sheet.SetActive(false);
    // The result of close tells the input whether the press was used: false, with no full-screen
    // ad showing, leaves it to the game.
    engine.input().claimBackKey(s, [s] { return s->close(); });
    return screens;
}

// The network's pointer back to this object is cleared too, so it isn't left pointing at a
// destroyed component. After detach there is no network to tell.
void AdScreens::OnDestroy() {
    if (network) network->screens_ = nullptr;
    *stripKept_ = false;
    engine().input().releaseBackKey(this);
}

// The objects stay in place, only hidden. Clearing the pointer stops Update from switching them on
// again.
void AdScreens::detach() {
    engine().input().releaseBackKey(this);
    network = nullptr;
    *stripKept_ = false;
    banner->SetActive(false);
    fullScreen->SetActive(false);
}

// The screens are drawn from the state before the clock moves, so what advance changes is seen
// here in the next frame.
void AdScreens::Update() {
    if (!network) return;
    const double seconds = engine().time().deltaTime;
    showFullScreen(seconds);
    showBanner();
    network->advance(seconds);
    if (network->settings().settle) network->settle();
}

void AdScreens::showBanner() {
    bool visible = false;
    for (const auto& b : network->banners_)
        if (auto view = b.lock(); view && view->visible()) visible = true;
    banner->SetActive(visible);
    if (!visible) return;
    const Vec2 screen = wholeScreenSize(engine().world());
    // The game's canvas leaves out the strip, so the difference in height is the strip itself, and
    // the banner fills it exactly.
    const float height = screen.y - canvasSize(engine().world()).y;
    auto* rt = banner->GetComponent<RectTransform>();
    rt->width = screen.x;
    rt->height = height;
    banner->localPosition = {0, height / 2, 0};
    // A strip 195 high gives k = 1.5, and the 32 point text shows at 48. The children are scaled
    // and not the banner, whose own width and height are already the final ones.
    const float k = height / 130;  // the contents were laid out for a strip 130 pixels high
    for (std::size_t i = 0; i < banner->childCount(); ++i) banner->child(i)->localScale = {k, k, 1};
}

// A video's time moves on only here, while it shows. If an interstitial shows as well, the video
// has the card, the same precedence as in toShowingAd.
void AdScreens::showFullScreen(double seconds) {
    SimulatedAdNetwork::Video& video = *network->video_;
    SimulatedAdNetwork::Interstitial* interstitial = nullptr;
    for (const auto& i : network->interstitials_)
        if (auto ad = i.lock(); ad && ad->showing()) interstitial = ad.get();
    const bool showing = video.showing() || interstitial;
    fullScreen->SetActive(showing);
    if (!showing) return;
    if (video.showing()) {
        video.play(seconds);
        title->text = "Rewarded video";
        // The 5 is written out in the text, while the payout adds kVideoReward: change them
        // together.
        body->text = "A video advertisement plays here. Watch it to the end for 5 nuts.";
        progress->SetActive(true);
        picture->SetActive(false);
        progressFill->fillAmount = static_cast<float>(video.progress());
        // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; the count doesn't read 0 while
        // time remains.
        countdown->text = video.finished() ? "Reward earned: close the ad to go on"
                                           : "Reward in " + std::to_string(static_cast<int>(std::ceil(video.secondsLeft()))) + " s";
    } else {
        title->text = "Interstitial";
        body->text = "A full-screen advertisement shows here between stretches of play.";
        progress->SetActive(false);
        picture->SetActive(true);
        countdown->text = "";
    }
}

// The callable must accept both ad types, hence the generic lambdas below. The locked pointer
// keeps an interstitial alive until the call returns.
template <class Fn>
bool AdScreens::toShowingAd(Fn fn) {
    if (!network) return false;
    if (network->video_->showing()) {
        fn(*network->video_);
        return true;
    }
    for (const auto& i : network->interstitials_)
        if (auto ad = i.lock(); ad && ad->showing()) {
            fn(*ad);
            return true;
        }
    return false;
}

bool AdScreens::close() {
    return toShowingAd([](auto& ad) { ad.closed(); });
}

void AdScreens::learnMore() {
    toShowingAd([](auto& ad) { ad.leftApplication(); });
}

// Only the first visible banner in the list gets the touch, even if several are visible.
void AdScreens::touchBanner() {
    if (!network) return;
    for (const auto& b : network->banners_)
        if (auto view = b.lock(); view && view->visible()) return view->touched();
}

}  // namespace lg::ads
