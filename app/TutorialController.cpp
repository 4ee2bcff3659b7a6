/*
 * Pages through help pictures with two arrows, opens two links, and runs an endless size pulse as
 * a coroutine. The page index decides both the picture and which arrows show.
 */
#include "app/TutorialController.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"

namespace lg {

namespace {
void show(Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
}  // namespace

void TutorialController::Start() {
    index = 0;
    show(left, false);
    showPage();
}

void TutorialController::showPage() {
    if (!tutorialImage) return;
    // An index outside the list, as with no pages at all, clears the picture.
    tutorialImage->sprite = index >= 0 && index < static_cast<int>(tutorials.size()) ? tutorials[static_cast<std::size_t>(index)] : nullptr;
}

// With three pages, index 0 shows only the right arrow, 1 both and 2 only the left. With no pages
// lastPage() is -1 and both are hidden.
void TutorialController::applyArrowRule() {
    show(left, index > 0);
    show(right, index < lastPage());
}

void TutorialController::ShowTutorialPanel() {
    // An open panel keeps its page; only a closed one starts again from the first.
    if (!infoPanel || infoPanel->activeSelf()) return;
    index = 0;
    showPage();
    applyArrowRule();
    infoPanel->SetActive(true);
}

void TutorialController::CloseTutorialPanel() {
    if (infoPanel) infoPanel->SetActive(false);
}

void TutorialController::leftButton() {
    if (index > 0) --index;
    show(left, index > 0);
    if (index != lastPage()) show(right, true);
    showPage();
}

void TutorialController::rightButton() {
    ++index;
    show(right, index != lastPage());
    show(left, true);
    showPage();
}

void TutorialController::rateGame() {
    engine().log().info("Store page: " + storePageUrl);
    engine().application().OpenURL(storePageUrl);
}

void TutorialController::openOtherGames() {
    engine().log().info("Maker's page: " + makerPageUrl);
    engine().application().OpenURL(makerPageUrl);
}

void GUISizePingPong::Start() {
    layoutHolder_ = &gameObject();
    StartCoroutine(PingPongSize());
}

void GUISizePingPong::OnDisable() { StopAllCoroutines(); }

Routine GUISizePingPong::PingPongSize() {
    // The scale is kept here and written back each step, so a change made elsewhere is
    // overwritten.
    Vec3 currentScale = layoutHolder_->localScale;
    const Vec3 changeScale{0.01f, 0.01f, 0.01f};
    bool shrink = true;
    for (;;) {
        if (shrink) {
            currentScale = currentScale - changeScale;
            // From 1 down to 0.5 in steps of 0.01 is about 50 steps, or 1.5 seconds at the default
            // delay.
            if (currentScale.x <= minScale.x) shrink = false;
        } else {
            currentScale = currentScale + changeScale;
            if (currentScale.x >= 1) shrink = true;
        }
        layoutHolder_->localScale = currentScale;
        co_await WaitForSeconds{changeDelay};
    }
}

}  // namespace lg
