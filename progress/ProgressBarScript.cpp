/*
 * Drives the score bar and its three star markers. Start() registers the bar and empties it;
 * PrepareStars() needs the thresholds set beforehand, as it places the first two markers by them
 * and puts out all the lit stars. After that checkStars() lights markers from the score, and the
 * fill is changed separately through UpdateDisplay() and AddValue().
 */
#include "progress/ProgressBarScript.h"

#include "engine/core/GameObject.h"

namespace lg {

namespace {

GameObject* litStar(GameObject* marker) { return marker && marker->childCount() > 0 ? marker->child(0) : nullptr; }

// A whole percentage of the third threshold; 0 when there is no third threshold to divide by.
int percentOf(int threshold, int third) {
    if (third == 0) return 0;
    // Multiplied as long long so that a large threshold does not overflow; the division drops the
    // remainder, so 1000 of 3000 gives 33.
    return static_cast<int>(static_cast<long long>(threshold) * 100 / third);
}

}  // namespace

void ProgressBarScript::Start() {
    Instance() = this;
    slider = gameObject().GetComponent<Image>();
    maxWidth = 1;
    UpdateDisplay(0);
}

void ProgressBarScript::OnDestroy() {
    if (Instance() == this) Instance() = nullptr;
}

// Each range includes its lower bound: with 100, 200 and 300, a score of 200 earns 2 stars and 99
// none. Equal thresholds leave the range between them empty, so with all three at 0 a score of 0
// earns 3.
int starsFor(int score, const std::array<int, 3>& thresholds) {
    const auto [star1, star2, star3] = thresholds;
    if (star1 <= score && score < star2) return 1;
    if (star2 <= score && score < star3) return 2;
    if (score >= star3) return 3;
    return 0;
}

void ProgressBarScript::remapReferences(const CloneMap& map) {
    slider = map.remap(slider);
    for (auto*& s : stars) s = map.remap(s);
}

void ProgressBarScript::UpdateDisplay(float x) {
    // Looked up again here, so the bar can be updated before Start() has run.
    if (!slider) slider = gameObject().GetComponent<Image>();
    if (!slider) return;
    float fill = maxWidth * x;
    if (fill >= maxWidth) fill = maxWidth;
    if (fill < 0) fill = 0;  // a negative fraction is no fill, not a bar drawn backwards
    slider->fillAmount = fill;
}

void ProgressBarScript::PrepareStars() {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    const float w = rect ? rect->width : 0;
    const int p1 = percentOf(thresholds[0], thresholds[2]);
    const int p2 = percentOf(thresholds[1], thresholds[2]);
    // The offset is measured from the bar's middle: at width 400 and 33 percent, x is 132 - 200 =
    // -68. The third marker keeps its place.
    if (stars[0]) stars[0]->localPosition = {w * static_cast<float>(p1) / 100 - w * 0.5f, stars[0]->localPosition.y, 0};
    if (stars[1]) stars[1]->localPosition = {w * static_cast<float>(p2) / 100 - w * 0.5f, stars[1]->localPosition.y, 0};
    for (GameObject* marker : stars)
        if (GameObject* lit = litStar(marker)) lit->SetActive(false);
}

bool ProgressBarScript::isLit(int k) const {
    const GameObject* lit = litStar(stars[static_cast<std::size_t>(k)]);
    return lit && lit->activeSelf();
}

void ProgressBarScript::light(int k) {
    GameObject* lit = litStar(stars[static_cast<std::size_t>(k)]);
    // A star already lit returns before the callback, so repeated checkStars() calls do not
    // announce it again.
    if (!lit || lit->activeSelf()) return;
    if (onStarLit) onStarLit(k);
    lit->SetActive(true);
}

void ProgressBarScript::checkStars(int Score) {
    const auto [star1, star2, star3] = thresholds;
    if (star1 <= Score && Score < star2) light(0);
    // A score may jump over a range, so the lower markers are lit along with this one. Nothing
    // here puts a star out when the score falls.
    if (star2 <= Score && Score < star3) {
        light(0);
        light(1);
    }
    if (Score >= star3) {
        light(0);
        light(1);
        light(2);
    }
}

void ProgressBarScript::AddValue(float x) {
    const float current = slider ? slider->fillAmount : 0;
    // The present fill is turned back into a fraction of maxWidth before x is added: 0.4 at
    // maxWidth 1 plus 0.25 gives 0.65. A maxWidth of 0 would divide by zero, so x is then used
    // alone.
    UpdateDisplay(maxWidth == 0 ? x : current * 100 / maxWidth / 100 + x);
}

// Asking has a side effect: a full bar is emptied as true is returned, so with maxWidth 1 the next
// call gives false until the bar fills again.
bool ProgressBarScript::IsFull() {
    if (slider && slider->fillAmount >= maxWidth) {
        UpdateDisplay(0);
        return true;
    }
    return false;
}

void ProgressBarScript::ResetBar() { UpdateDisplay(0); }

}  // namespace lg
