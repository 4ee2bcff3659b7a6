/*
 * Writes what the player can see of the interface into one JSON object, as plain values a script
 * can compare. describeUi runs four helpers in turn, and each writes its own keys into the same
 * object, so their order does not matter. A key whose source object is not there is left out,
 * while a key set to null means the source is there with nothing to show. The code only reads from
 * the panels, the engine and the stored preferences.
 */
#include "ui/UiScriptState.h"

#include "engine/render/StateJson.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "progress/GUIManager.h"
#include "ui/MarketController.h"
#include "ui/UIController.h"
#include "ui/WordFeedback.h"
#include "ui/WordPanels.h"

namespace lg {

namespace {

using stateJson::labelText;
using stateJson::pressable;
using stateJson::shown;

// Takes a reference because describeUi has already checked that a controller exists. The single
// labels and buttons go through the stateJson helpers, so the same kind of element is reported the
// same way throughout.
void describePanels(const UIController& ui, nlohmann::json& out) {
    out["openPanels"] = ui.openPanels();
    out["openPanel"] = ui.openPanel();
    out["boosterCounts"] = {{"questionCountText", labelText(ui.questionCountText)},
                            {"effect1CountText", labelText(ui.effect1CountText)},
                            {"effect2CountText", labelText(ui.effect2CountText)},
                            {"effect3CountText", labelText(ui.effect3CountText)}};
    out["boosterButtons"] = {{"questionButton", pressable(ui.questionButton)},
                             {"effect1Button", pressable(ui.effect1Button)},
                             {"effect2Button", pressable(ui.effect2Button)},
                             {"effect3Button", pressable(ui.effect3Button)}};
    out["boosterCountText"] = labelText(ui.boosterCountText);
    out["playStars"] = {shown(ui.playStar1), shown(ui.playStar2), shown(ui.playStar3)};
    out["playTargetDescriptions"] = {labelText(ui.playTargetDescription1), labelText(ui.playTargetDescription2)};
    // The score target is reported only while its own object is shown, and is null otherwise. The
    // letter and word texts are reported regardless, so read them together with targetLevelPanel
    // and targetWordPanel.
    out["targetDisplay"] = {{"gameTargetText", ui.gameTargetText && shown(&ui.gameTargetText->gameObject()) ? labelText(ui.gameTargetText) : nullptr},
                            {"targetLevelPanel", shown(ui.targetLevelPanel)},
                            {"targetLetterText", labelText(ui.targetLetterText)},
                            {"targetLetterImage", ui.targetLetterImage && ui.targetLetterImage->sprite ? nlohmann::json(ui.targetLetterImage->sprite->name) : nullptr},
                            {"targetWordPanel", shown(ui.targetWordPanel)},
                            {"targetWordCountText", labelText(ui.targetWordCountText)},
                            {"targetWordTypeText", labelText(ui.targetWordTypeText)}};
    // The first child of each switch is its "off" mark, so true means switched off. A scene
    // without the button reports false, the same as a switch that is on.
    out["soundOff"] = ui.soundButton ? shown(ui.soundButton->gameObject().child(0)) : false;
    out["musicOff"] = ui.musicButton ? shown(ui.musicButton->gameObject().child(0)) : false;
    out["vibrationOff"] = ui.vibrationButton ? shown(ui.vibrationButton->gameObject().child(0)) : false;
}

// The list of the level's words and a word's card: reported while a level is open.
void describeWordPanels(Engine& engine, nlohmann::json& out) {
    // Without a GUIManager the wordPanels key is absent, which a reader can tell apart from an
    // empty word list. An open list with no word card gives card as null.
    if (!GUIManager::instance()) return;
    if (const GameObject* root = engine.findRoot("WordPanels"))
        if (const WordPanels* panels = root->GetComponent<WordPanels>())
            out["wordPanels"] = {{"words", panels->wordsShown()},
                                 {"card", panels->cardShown().empty() ? nlohmann::json(nullptr) : nlohmann::json(panels->cardShown())}};
}

// Three outcomes: no WordFeedback object leaves the key out, an idle row gives null, and an answer
// gives an object. Once the row clears its text or refusal, 1.6 seconds after the answer, the
// result is null again.
void describeFeedback(Engine& engine, nlohmann::json& out) {
    GameObject* row = engine.Find("WordFeedback");
    if (!row) return;
    const auto* f = row->GetComponent<WordFeedback>();
    // A refusal is tested first because it leaves the text empty and would otherwise be reported
    // as idle. The age counts updates since the answer, not seconds. A five-letter word worth 12
    // points gives the text "+12 Good!" and points 12.
    if (f && f->refusal() != WordFeedback::Refusal::None)
        out["feedback"] = {{"text", ""}, {"refused", WordFeedback::refusalName(f->refusal())}, {"age", f->age()}, {"points", 0}};
    else if (f && !f->text().empty())
        out["feedback"] = {{"text", f->text()}, {"refused", nullptr}, {"age", f->age()}, {"points", f->wordPoints()}};
    else
        out["feedback"] = nullptr;
}

void describeShop(Engine& engine, nlohmann::json& out) {
    if (GameObject* shop = engine.Find("MarketController")) {
        if (const auto* market = shop->GetComponent<MarketController>()) {
            out["market"] = {{"open", shown(market->marketPanel)},
                             {"nutCountText", labelText(market->nutCountText)},
                             {"buyQm", pressable(market->buyQm)},
                             {"buyE1", pressable(market->buyE1)},
                             {"buyE2", pressable(market->buyE2)},
                             {"buyE3", pressable(market->buyE3)}};
        }
    }
    // Read from the preferences and not from the shop's label, so the count is reported in scenes
    // without a shop too, as 0 when nothing is stored.
    out["nutCount"] = engine.prefs().GetInt(keys::NutCount, 0);
}

}  // namespace

void describeUi(Engine& engine, nlohmann::json& state) {
    if (const UIController* ui = UIController::instance()) describePanels(*ui, state);
    describeWordPanels(engine, state);
    describeFeedback(engine, state);
    describeShop(engine, state);
    // The same call WordFeedback makes on every update, so the reported value matches how its
    // animations behave.
    state["reducedMotion"] = reducedMotion(engine.prefs(), engine.application().systemReducesMotion());
}

}  // namespace lg
