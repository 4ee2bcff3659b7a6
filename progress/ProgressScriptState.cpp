/*
 * Writes the level's live progress into a JSON object from two sources, the GUIManager and the
 * ProgressBarScript; when either has no live instance its keys are simply left out. The words come
 * from the shared progressState().
 */
#include "progress/ProgressScriptState.h"

#include <optional>

#include "progress/GUIManager.h"
#include "progress/ProgressBarScript.h"
#include "progress/ProgressState.h"

namespace lg {

namespace {

nlohmann::json scored(const std::optional<PlayedWord>& w) {
    return w ? nlohmann::json{{"word", w->word}, {"points", w->points}} : nlohmann::json(nullptr);
}

void describeScoreAndMoves(const GUIManager& gui, nlohmann::json& out) {
    out["score"] = gui.Score();
    out["movesLeft"] = gui.MoveCounter();
    out["moveCounter"] = gui.MoveCounter();
    out["count4Ads"] = gui.count4Ads;
    if (gui.result().known)
        out["result"] = {{"won", gui.result().won}, {"stars", gui.result().stars}};
    else
        out["result"] = nullptr;
    const LevelWords& words = progressState().words;
    // Set to an empty array first, so a level with no word played yet gives [] instead of a
    // missing key.
    out["wordsFound"] = nlohmann::json::array();
    for (const PlayedWord& w : words.found) out["wordsFound"].push_back({{"word", w.word}, {"points", w.points}});
    if (gui.result().known) {
        out["bestMissed"] = scored(words.bestMissed);
        out["bestAnywhere"] = scored(words.bestAnywhere);
    }
}

}  // namespace

void describeProgress(nlohmann::json& state) {
    if (const GUIManager* gui = GUIManager::instance()) describeScoreAndMoves(*gui, state);
    if (const ProgressBarScript* bar = ProgressBarScript::Instance()) {
        state["litStars"] = {bar->isLit(0), bar->isLit(1), bar->isLit(2)};
        // A bar without a slider reads as empty, 0.
        state["barFill"] = bar->slider ? bar->slider->fillAmount : 0.f;
    }
}

}  // namespace lg
