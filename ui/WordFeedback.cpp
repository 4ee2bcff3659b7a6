#include "ui/WordFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "formats/Powers.h"

namespace lg {

namespace {

constexpr double kShakeSeconds = 0.3;
// World units: at least 8 dp at its first swing on a phone 360 dp wide, whose camera shows 8.1
// units across at 9:16 and taller (0.22 units: 9.8 dp) and 9 units at 10:16 (8.8 dp).
constexpr float kShakeAmplitude = 0.22f;
// The red a refused tile flashes as it clears, fading out while it shakes.
constexpr float kRefusedFlashAlpha = 0.6f;
constexpr float kRefusedFlashSize = 0.9f;  // world units, about a tile
constexpr double kTextSeconds = 1.6, kTextFade = 0.4;
constexpr double kPointsSeconds = 1.0;
constexpr float kPointsRise = 90;  // canvas pixels of the word row's canvas (0.9 world units)
constexpr double kPopSeconds = 0.12, kFlySeconds = 0.5, kLetterStagger = 0.03;
constexpr double kFlashSeconds = 0.35;
constexpr double kBurstSeconds = 0.35;
constexpr int kOverBoard = 9;  // sorting order: over the tiles and their powers

float smooth(double t) {
    const double c = std::clamp(t, 0.0, 1.0);
    return static_cast<float>(c * c * (3 - 2 * c));
}

}  // namespace

std::string WordFeedback::praiseFor(std::size_t letters) {
    if (letters < 5) return "";
    if (letters == 5) return "Good!";
    if (letters == 6) return "Great!";
    if (letters == 7) return "Superb!";
    if (letters <= 9) return "Amazing!";
    return "Incredible!";
}

void WordFeedback::say(std::string text, float fontSize) {
    text_ = std::move(text);
    age_ = 0;
    shown_ = 0;
    if (line) {
        line->text = text_;
        line->fontSize = fontSize;
        line->color.a = 1;
    }
}

const char* WordFeedback::refusalName(Refusal r) {
    switch (r) {
    case Refusal::NotAWord: return "not a word";
    case Refusal::TooShort: return "too short";
    case Refusal::None: break;
    }
    return "";
}

void WordFeedback::refused(const std::vector<GameObject*>& tiles, Refusal why) {
    stopShaking();
    for (GameObject* tile : tiles) {
        if (!tile) continue;
        GameObject* flash = nullptr;
        if (glow) {
            // A world object of its own over the tile, not a child: a tile's children are its letter
            // image and its power's effect.
            flash = &engine().CreateObject("RefusedFlash");
            flash->setPosition(tile->position());
            auto& r = flash->AddComponent<SpriteRenderer>();
            r.sprite = glow;
            r.sortingOrder = kOverBoard;
            r.color = Color::rgb(230, 40, 40);
            r.color.a = kRefusedFlashAlpha;
            const Vec2 native = glow->worldSize();
            flash->localScale = {kRefusedFlashSize / native.x, kRefusedFlashSize / native.y, 1};
        }
        shaking_.push_back({tile, tile->localPosition, flash});
    }
    shakeTime_ = 0;
    points_ = 0;
    if (points) points->text.clear();
    // No words for a refusal: the word row is left empty.
    say("", 40);
    refusal_ = why;
}

void WordFeedback::accepted(const std::vector<Letter>& letters, int wordPoints, std::size_t wordLength) {
    refusal_ = Refusal::None;
    points_ = wordPoints;
    const std::string praise = praiseFor(wordLength);
    // The praise grows with the word: from 48 canvas pixels for five letters to 76 for nine and more.
    say(praise, 48 + 7 * static_cast<float>(std::min<std::size_t>(wordLength, 9) - std::min<std::size_t>(wordLength, 5)));
    if (praise.empty()) text_ = "+" + std::to_string(wordPoints);
    else text_ = "+" + std::to_string(wordPoints) + " " + praise;
    if (points) {
        points->text = "+" + std::to_string(wordPoints);
        points->color.a = 1;
        points->gameObject().localPosition.y = praise.empty() ? 0 : 60;
    }
    double delay = 0;
    for (const Letter& l : letters) {
        if (!l.sprite) continue;
        GameObject& copy = engine().CreateObject("FlyingLetter");
        copy.setPosition({l.at.x, l.at.y, 0});
        auto& r = copy.AddComponent<SpriteRenderer>();
        r.sprite = l.sprite;
        r.sortingOrder = kOverBoard;
        flights_.push_back({&copy, l.at, -delay});
        delay += kLetterStagger;
    }
}

void WordFeedback::powerFired(Vec2 centre, Vec2 size, const PowerKind& power) {
    if (!glow) return;
    GameObject& flash = engine().CreateObject("PowerFlash");
    flash.setPosition({centre.x, centre.y, 0});
    auto& r = flash.AddComponent<SpriteRenderer>();
    r.sprite = glow;
    r.sortingOrder = kOverBoard;
    r.color = Color::rgb(power.flash.r, power.flash.g, power.flash.b);
    flash.localScale = {0, 0, 1};
    flashes_.push_back({&flash, size, power.area == PowerArea::Block, 0});
}

void WordFeedback::starLit(GameObject& marker) {
    GameObject* lit = marker.childCount() > 0 ? marker.child(0) : nullptr;
    GameObject* ringObject = nullptr;
    if (ring) {
        ringObject = &engine().CreateObject("StarBurst", &marker);
        const auto* rt = marker.GetComponent<RectTransform>();
        ringObject->AddComponent<RectTransform>(rt ? rt->width : 80.f, rt ? rt->height : 80.f);
        auto& image = ringObject->AddComponent<Image>();
        image.sprite = ring;
        image.raycastTarget = false;
    }
    bursts_.push_back({lit, ringObject, 0});
}

Vec3 WordFeedback::scoreInWorld() const {
    const Camera* camera = engine().mainCamera();
    const auto* rt = scoreTarget ? scoreTarget->GetComponent<RectTransform>() : nullptr;
    if (!camera || !rt) return {0, 6, 0};
    const Vec2 w = camera->ScreenToWorldPoint(rt->canvasRect().center);
    return {w.x, w.y, 0};
}

void WordFeedback::stopShaking() {
    for (const Shake& s : shaking_) {
        s.tile->localPosition = s.rest;
        if (s.flash) engine().Destroy(s.flash);
    }
    shaking_.clear();
}

void WordFeedback::Update() {
    const double dt = engine().time().deltaTime;
    if (!text_.empty() || refusal_ != Refusal::None) ++age_;
    // With less motion every answer still shows, in place: it fades where it would have moved.
    const bool still = reducedMotion(engine().prefs(), engine().application().systemReducesMotion());
    animateWordRow(dt, still);
    animateShake(dt, still);
    animateLetters(dt, still);
    animateFlashes(dt, still);
    animateBursts(dt, still);
}

// The word row's text, then its fade; a refusal is reported for as long. The points float up.
void WordFeedback::animateWordRow(double dt, bool still) {
    shown_ += dt;
    if (line && !text_.empty()) line->color.a = static_cast<float>(std::clamp((kTextSeconds - shown_) / kTextFade, 0.0, 1.0));
    if (shown_ >= kTextSeconds && (!text_.empty() || refusal_ != Refusal::None)) {
        text_.clear();
        refusal_ = Refusal::None;
        if (line) line->text.clear();
    }
    if (points && !points->text.empty()) {
        const double t = std::min(shown_ / kPointsSeconds, 1.0);
        points->gameObject().localPosition.y =
            (line && !line->text.empty() && points_ > 0 ? 60.f : 0.f) + (still ? 0.f : kPointsRise * smooth(t));
        points->color.a = static_cast<float>(std::clamp((kPointsSeconds - shown_) / (kPointsSeconds * 0.4), 0.0, 1.0));
        if (shown_ >= kPointsSeconds) points->text.clear();
    }
}

// A refused word's tiles, shaking side to side, less and less.
void WordFeedback::animateShake(double dt, bool still) {
    if (shaking_.empty()) return;
    shakeTime_ += dt;
    const double left = 1 - shakeTime_ / kShakeSeconds;
    if (left <= 0) {
        stopShaking();
        return;
    }
    const float dx = still ? 0.f : kShakeAmplitude * static_cast<float>(left * std::sin(shakeTime_ * 2 * std::numbers::pi * 16));
    for (const Shake& s : shaking_) {
        s.tile->localPosition = {s.rest.x + dx, s.rest.y, s.rest.z};
        if (!s.flash) continue;
        const Vec3 at = s.tile->position();
        s.flash->setPosition({at.x, at.y, 0});
        if (auto* r = s.flash->GetComponent<SpriteRenderer>()) r->color.a = kRefusedFlashAlpha * static_cast<float>(left);
    }
}

// The accepted word's letters: a pop, then off to the score, smaller and fainter.
void WordFeedback::animateLetters(double dt, bool still) {
    const Vec3 score = scoreInWorld();
    std::erase_if(flights_, [&](Flight& f) {
        f.t += dt;
        auto* r = f.object->GetComponent<SpriteRenderer>();
        if (f.t < 0) {
            f.object->localScale = {1, 1, 1};
            return false;
        }
        if (still) {
            // The letters stay on their tiles and fade as they would have flown.
            const double u = f.t / (kPopSeconds + kFlySeconds);
            if (u >= 1) {
                engine().Destroy(f.object);
                return true;
            }
            f.object->localScale = {1, 1, 1};
            if (r) r->color.a = 1 - static_cast<float>(u);
            return false;
        }
        if (f.t < kPopSeconds) {
            const float k = 1 + 0.3f * smooth(f.t / kPopSeconds);
            f.object->localScale = {k, k, 1};
            return false;
        }
        const double u = (f.t - kPopSeconds) / kFlySeconds;
        if (u >= 1) {
            engine().Destroy(f.object);
            return true;
        }
        const float e = static_cast<float>(u * u);  // slow off the board, fast into the score
        f.object->setPosition({f.from.x + (score.x - f.from.x) * e, f.from.y + (score.y - f.from.y) * e, 0});
        const float k = 1.3f - 0.85f * smooth(u);
        f.object->localScale = {k, k, 1};
        if (r) r->color.a = 1 - 0.7f * static_cast<float>(u);
        return false;
    });
}

// Beams and bursts of the powers fired.
void WordFeedback::animateFlashes(double dt, bool still) {
    std::erase_if(flashes_, [&](Flash& f) {
        f.t += dt;
        const double u = f.t / kFlashSeconds;
        if (u >= 1) {
            engine().Destroy(f.object);
            return true;
        }
        const float grow = still ? 1.f : smooth(u * 3);  // out in the first third, then it fades
        const Vec2 s = f.grows ? f.size * (0.35f + 0.65f * grow)
                               : Vec2{f.size.x >= f.size.y ? f.size.x * grow : f.size.x, f.size.y > f.size.x ? f.size.y * grow : f.size.y};
        const Vec2 native = f.object->GetComponent<SpriteRenderer>()->sprite->worldSize();
        f.object->localScale = {s.x / native.x, s.y / native.y, 1};
        f.object->GetComponent<SpriteRenderer>()->color.a = 0.85f * static_cast<float>(1 - u);
        return false;
    });
}

// Lit star markers: the star pops and a ring spreads from it.
void WordFeedback::animateBursts(double dt, bool still) {
    std::erase_if(bursts_, [&](Burst& b) {
        b.t += dt;
        const double u = b.t / kBurstSeconds;
        if (u >= 1) {
            if (b.lit) b.lit->localScale = {1, 1, 1};
            if (b.ring) engine().Destroy(b.ring);
            return true;
        }
        const float pop = still ? 1.f : 1 + 0.8f * static_cast<float>(1 - smooth(u));
        if (b.lit) b.lit->localScale = {pop, pop, 1};
        if (b.ring) {
            const float k = still ? 1.4f : 0.6f + 1.6f * smooth(u);
            b.ring->localScale = {k, k, 1};
            b.ring->GetComponent<Image>()->color.a = 0.9f * static_cast<float>(1 - u);
        }
        return false;
    });
}

void WordFeedback::OnDestroy() {
    // The scene is going: its tiles and flying letters go with it.
    shaking_.clear();
    flights_.clear();
    flashes_.clear();
    bursts_.clear();
}

}  // namespace lg
