/*
 * Runs the panels around a level: start, boosters, pause, results and faults, plus the sound,
 * music, vibration and motion switches. Opening a panel that should hold the board raises
 * BoardManager's IsPanelActive, and leaving it lowers the flag again. Booster counts and settings
 * live in the store; the methods change them there and then bring labels, buttons and marks into
 * line. Tiles boosted while the booster panel is open wait in boosted_, move to pulses_ when it
 * closes, and are animated by Update().
 */
#include "ui/UIController.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/GameUtils.h"
#include "board/Tile.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "progress/GUIManager.h"
#include "ui/Boosters.h"
#include "ui/MarketController.h"
#include "ui/TargetStatus.h"

namespace lg {

namespace {

// What the panels call the level: its number, or the daily puzzle's date as the player reads it,
// under its caption ("Level", or "Daily"), the label named "LevelTitle" beside it.
void nameLevel(Engine& engine, Label* value) {
    const LevelPlay& play = GameController::playing();
    if (value) value->text = play.shortName(engine.application().monthFirst());
    GameObject* card = value ? value->gameObject().parent() : nullptr;
    for (std::size_t i = 0; card && i < card->childCount(); ++i)
        if (card->child(i)->name == "LevelTitle")
            if (auto* caption = card->child(i)->GetComponent<Label>()) caption->text = play.caption();
}

// Like the two helpers below, it ignores a null reference, so callers need not check each field a
// scene may leave unset.
void show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void setText(Label* label, const std::string& text) {
    if (label) label->text = text;
}

void setPressable(Button* button, bool pressable) {
    if (button) button->interactable = pressable;
}

// Without a GUIManager the score counts as 0.
int currentScore() { return GUIManager::instance() ? GUIManager::instance()->Score() : 0; }

void setPanelActive(bool active) {
    if (BoardManager::instance()) BoardManager::instance()->IsPanelActive = active;
}

// A switch's first child is its off mark.
GameObject* offMark(Button* button) { return button ? button->gameObject().child(0) : nullptr; }

}  // namespace

void UIController::Awake() {
    instance() = this;
    // Puts the stored settings and booster counts on screen before anything is pressed, and
    // switches the music source to match.
    setSoundAndMusicButtons();
    refreshBoosterBadge();
}

void UIController::OnDestroy() {
    // Clears the registration only if it is still its own: when a new controller has woken before
    // the old one is destroyed, the new one stays registered.
    if (instance() == this) instance() = nullptr;
}

AudioSource* UIController::musicSource() const {
    // The scene manager carries the music; found by its name, as the game finds its services.
    GameObject* manager = engine().Find("GameManager");
    // Null when the manager or its source is missing, so callers have to check.
    return manager ? manager->GetComponent<AudioSource>() : nullptr;
}

// ---- the level start panel and the target display ----

void UIController::ShowMenuPlayPanel() {
    setPanelActive(true);
    show(menuPlayPanel, true);
    const int level = GameController::levelNumber();
    nameLevel(engine(), playLevelText);
    const int stars = engine().prefs().GetInt(GameUtils::GetLevelKey(level), 0);
    // With 2 stars the first two show and the third is hidden. A stored value outside 1 to 3
    // leaves the stars as the scene has them.
    if (stars >= 1 && stars <= 3) {
        show(playStar1, true);
        show(playStar2, stars >= 2);
        show(playStar3, stars == 3);
    }
    const BoardManager* board = BoardManager::instance();
    // Without a board the level's name and stars are still shown, and the targets are left alone.
    if (!board) return;
    setText(playTargetDescription1, board->targetDescriptions.size() > 0 ? board->targetDescriptions[0] : "");
    setText(playTargetDescription2, board->targetDescriptions.size() > 1 ? board->targetDescriptions[1] : "");
    const GameMode mode = GameController::currentMode();
    const std::string& goal = board->target.goal;
    const std::string& count = board->target.count;
    const std::string& second = board->target.second;
    // Each of these modes turns its own target display on and the other two off, so no display of
    // another mode is left showing.
    if (mode == GameMode::Score) {
        if (gameTargetText) gameTargetText->gameObject().SetActive(true);
        show(targetLevelPanel, false);
        show(targetWordPanel, false);
        setText(gameTargetText, goal);
    } else if (mode == GameMode::Letter) {
        if (gameTargetText) gameTargetText->gameObject().SetActive(false);
        show(targetLevelPanel, true);
        show(targetWordPanel, false);
        setText(targetLetterText, count);
        // A letter with no sprite keeps the image empty rather than showing a wrong letter.
        if (targetLetterImage) {
            targetLetterImage->sprite = nullptr;
            for (const Sprite* sprite : board->characters)
                if (sprite && sprite->name == second) {
                    targetLetterImage->sprite = sprite;
                    break;
                }
        }
    } else if (mode == GameMode::Words) {
        if (gameTargetText) gameTargetText->gameObject().SetActive(false);
        show(targetLevelPanel, false);
        show(targetWordPanel, true);
        setText(targetWordTypeText, second + "W");
        setText(targetWordCountText, count);
    }
}

void UIController::PlayMenuPlayPanel() {
    show(menuPlayPanel, false);
    setPanelActive(false);
}

void UIController::CloseMenuPlayPanel() {
    // Unlike PlayMenuPlayPanel(), this leaves the level: the flag is lowered and then scene 1 is
    // loaded.
    show(menuPlayPanel, false);
    setPanelActive(false);
    engine().scenes().LoadScene(1);
}

// ---- the booster panel ----

Label* UIController::countLabel(int kind) const {
    // Has to keep the order of kBoosterKinds, as boosterButton() does: one index picks the label,
    // the button and the stored count. The range 0 to 3 is not checked here.
    Label* const labels[4] = {questionCountText, effect1CountText, effect2CountText, effect3CountText};
    return labels[kind];
}

Button* UIController::boosterButton(int kind) const {
    Button* const buttons[4] = {questionButton, effect1Button, effect2Button, effect3Button};
    return buttons[kind];
}

void UIController::ShowEffectPanel() {
    const BoardManager* board = BoardManager::instance();
    // Does not open over another panel that has raised the flag.
    if (board && board->IsPanelActive) return;
    // With the moves spent the level is being judged: a booster could no longer be played.
    if (GUIManager::instance() && GUIManager::instance()->MoveCounter() <= 0) return;
    setPanelActive(true);
    show(effectPanel, true);
    const Store& prefs = engine().prefs();
    for (int kind = 0; kind < 4; ++kind) setPressable(boosterButton(kind), prefs.GetInt(kBoosterKinds[kind].countKey, 0) > 0);
    for (int kind = 0; kind < 4; ++kind) setText(countLabel(kind), std::to_string(prefs.GetInt(kBoosterKinds[kind].countKey, 0)));
    bool noneOwned = true;
    // The shop is offered only when no kind is owned: counts of 0, 0, 1, 0 keep the offer hidden,
    // and so does a missing market.
    for (const BoosterKind& kind : kBoosterKinds) noneOwned = noneOwned && prefs.GetInt(kind.countKey, 0) <= 0;
    show(boosterOffer, noneOwned && market);
}

void UIController::ShopFromEffectPanel() {
    if (!market) return;
    // Closing comes first because ShowEffectPanel() turns back while IsPanelActive is set. The
    // callback can then reopen the panel when the shop closes, with counts read anew after any
    // purchase.
    CloseEffectPanel();
    market->onClose = [this] { ShowEffectPanel(); };
    market->ShowMarketPanel();
}

// A tile that is already pulsing gets no second entry: that entry would take the swollen scale for
// the resting one and leave the tile too large.
void UIController::CloseEffectPanel() {
    show(effectPanel, false);
    setPanelActive(false);
    // Where the boosters went, now that the board shows again.
    for (GameObject* tile : boosted_)
        if (std::none_of(pulses_.begin(), pulses_.end(), [tile](const Pulse& p) { return p.tile == tile; }))
            pulses_.push_back({tile, tile->localScale, 0});
    // Emptied so that the next closing pulses only the tiles boosted since this one.
    boosted_.clear();
}

void UIController::Update() {
    // Three beats over 1.2 s, each swelling the tile by a fifth.
    constexpr double kSeconds = 1.2, kBeats = 3;
    const double dt = engine().time().deltaTime;
    // Finished pulses are removed during the same pass that moves the others on.
    std::erase_if(pulses_, [&](Pulse& p) {
        p.t += dt;
        if (p.t >= kSeconds) {
            // Sets the exact resting scale, since the last frame before the end may have left the
            // tile swollen.
            p.tile->localScale = p.restScale;
            return true;
        }
        const float swell = 1 + 0.2f * static_cast<float>(std::sin(p.t / kSeconds * kBeats * 3.14159265358979));
        // The sine is negative in the second beat, and the absolute value turns that dip into a
        // swell too: at 0.6 s swell is 0.8 and k is 1.2.
        const float k = std::fabs(swell - 1) + 1;
        p.tile->localScale = {p.restScale.x * k, p.restScale.y * k, p.restScale.z};
        return false;
    });
}

std::vector<const GameObject*> UIController::pulsingTiles() const {
    std::vector<const GameObject*> out;
    for (const Pulse& p : pulses_) out.push_back(p.tile);
    return out;
}

// Spends one booster of this kind and places it on the board. When none is owned nothing is
// placed, and the button is switched off.
void UIController::useBooster(int kind) {
    Store& prefs = engine().prefs();
    const char* key = kBoosterKinds[kind].countKey;
    const int c = prefs.GetInt(key, 0);
    if (c >= 1) {
        prefs.SetInt(key, c - 1);
        setText(countLabel(kind), std::to_string(prefs.GetInt(key, 0)));
        if (BoardManager* board = BoardManager::instance()) {
            // A power of 0 stands for the question mark; other powers are passed to AddEffect().
            Tile* placed = kBoosterKinds[kind].power == 0 ? board->AddQuestionMark() : board->AddEffect(kBoosterKinds[kind].power);
            // Only a tile that was really returned is remembered for the pulse.
            if (placed) boosted_.push_back(&placed->gameObject());
        }
        refreshBoosterBadge();
        // From a count of 2, 1 is left and the button stays pressable; from 1, none is left and
        // the lines below disable it.
        if (c - 1 > 0) return;
    }
    // Also brings a negative stored count back to 0.
    prefs.SetInt(key, 0);
    setPressable(boosterButton(kind), false);
    refreshBoosterBadge();
}

void UIController::decreaseQuestionCount() { useBooster(0); }
void UIController::decreaseEffect1Count() { useBooster(1); }
void UIController::decreaseEffect2Count() { useBooster(2); }
void UIController::decreaseEffect3Count() { useBooster(3); }

void UIController::refreshBoosterBadge() {
    if (!boosterCountText) return;
    int total = 0;
    // A negative count adds nothing instead of lowering the total: 2, -1, 0 and 3 give 5. The sum
    // saturates rather than overflowing.
    for (const auto& kind : kBoosterKinds) total = saturatingAdd(total, std::max(0, engine().prefs().GetInt(kind.countKey, 0)));
    boosterCountText->text = std::to_string(total);
}

// ---- the pause panel and the switches ----

void UIController::ShowMenuPausePanel() {
    // With the moves spent the level is being judged and its result panel is on its way: a pause
    // panel would open under it.
    if (GUIManager::instance() && GUIManager::instance()->MoveCounter() <= 0) return;
    setPanelActive(true);
    show(menuPausePanel, true);
}

void UIController::ContinueMenuPausePanel() {
    show(menuPausePanel, false);
    setPanelActive(false);
}

void UIController::MapMenuPausePanel() {
    show(menuPausePanel, false);
    setPanelActive(false);
    engine().scenes().LoadScene(1);
}

void UIController::LoadGameAgain() {
    // Starts the level over by loading scene 2, where the other ways out load scene 1.
    engine().scenes().LoadScene(2);
    setPanelActive(false);
}

void UIController::soundStatus() {
    Store& prefs = engine().prefs();
    prefs.SetInt(keys::Sound, prefs.GetInt(keys::Sound, 0) != 0 ? 0 : 1);
    setSoundAndMusicButtons();
}

void UIController::MusicStatus() {
    Store& prefs = engine().prefs();
    prefs.SetInt(keys::Music, prefs.GetInt(keys::Music, 0) != 0 ? 0 : 1);
    setSoundAndMusicButtons();
}

void UIController::vibrationStatus() {
    Store& prefs = engine().prefs();
    // An unset value counts as on, here and in setSoundAndMusicButtons(), so the first press turns
    // vibration off. Sound and music take an unset value as off. The defaults in both places have
    // to agree, or a switch would show the opposite of what a press changes.
    prefs.SetInt(keys::Vibration, prefs.GetInt(keys::Vibration, 1) != 0 ? 0 : 1);
    setSoundAndMusicButtons();
}

void UIController::motionStatus() {
    Store& prefs = engine().prefs();
    // Flips what reducedMotion() answers from the store and the system setting together, not the
    // stored number alone, so a press reverses what the player sees.
    prefs.SetInt(keys::ReduceMotion, reducedMotion(prefs, engine().application().systemReducesMotion()) ? 0 : 1);
    setSoundAndMusicButtons();
}

// Brings all four switches into line with the store; each toggle writes its setting first and then
// calls this.
void UIController::setSoundAndMusicButtons() {
    const Store& prefs = engine().prefs();
    const bool music = prefs.GetInt(keys::Music, 0) != 0;
    show(offMark(musicButton), !music);
    if (AudioSource* source = musicSource()) source->setEnabled(music);
    show(offMark(soundButton), prefs.GetInt(keys::Sound, 0) == 0);
    show(offMark(vibrationButton), prefs.GetInt(keys::Vibration, 1) == 0);
    // The sense is reversed here: the setting is "reduce", so the off mark shows when it is on.
    show(offMark(motionButton), reducedMotion(prefs, engine().application().systemReducesMotion()));
}

// ---- the level end ----

void UIController::showBanner(bool won, bool shown) { show(won ? LevelCompleted : LevelFailed, shown); }

void UIController::ShowMenuCompletePanel(int stars) {
    setPanelActive(true);
    show(menuCompletePanel, true);
    setText(menuCompleteScore, std::to_string(currentScore()));
    setText(menuCompleteBestScore, GameController::playing().resultLine(engine().prefs()));
    nameLevel(engine(), menuCompleteLevel);
    // All three are set at each call, so no star stays lit from before; a number outside 1 to 3
    // shows none.
    show(completeStar1, stars >= 1 && stars <= 3);
    show(completeStar2, stars >= 2 && stars <= 3);
    show(completeStar3, stars == 3);
}

void UIController::showEarnings(const LevelEarnings& earned) {
    // Nuts first, then the boosters: the same order as earnedItems and earnedCounts, which share
    // the index.
    const int counts[5] = {earned.nuts, earned.boosters.question, earned.boosters.effect1, earned.boosters.effect2,
                           earned.boosters.effect3};
    int shownCount = 0;
    for (int i = 0; i < 5; ++i) shownCount += counts[i] > 0 ? 1 : 0;
    constexpr float kSpacing = 170;
    // Centres the row: three items stand at -170, 0 and 170, two at -85 and 85.
    float x = -kSpacing * static_cast<float>(shownCount - 1) / 2;
    for (std::size_t i = 0; i < earnedItems.size(); ++i) {
        GameObject* item = earnedItems[i];
        if (!item) continue;
        item->SetActive(counts[i] > 0);
        // A hidden item takes no place, so the shown ones stand side by side without a gap.
        if (counts[i] <= 0) continue;
        item->localPosition.x = x;
        x += kSpacing;
        setText(earnedCounts[i], "+" + std::to_string(counts[i]));
    }
    show(earnedRow, shownCount > 0);
    show(newBest, earned.newBest);
}

void UIController::ShowMenuFailedPanel(int stars) {
    BoardManager* board = BoardManager::instance();
    setPanelActive(true);
    show(menuFailedPanel, true);
    nameLevel(engine(), menuFailedLevel);
    setText(menuFailedScore, std::to_string(currentScore()));
    setText(menuFailedBestScore, GameController::playing().resultLine(engine().prefs()));
    setText(menuFailedTargetDesc1, board && !board->targetDescriptions.empty() ? board->targetDescriptions[0] : "");
    setText(menuFailedTargetDesc2, board && board->targetDescriptions.size() > 1 ? board->targetDescriptions[1] : "");
    // A tick only beside a target that was met; with no star at all, neither was.
    const TargetState status = board ? targetStatus(*board, currentScore()) : TargetState{};
    // Without a board both results are false, and the unmet marks show.
    const bool goalMet = stars != 0 && board && mainTargetMet(status);
    const bool starsMet = stars != 0 && board && starTargetMet(status, stars);
    show(targetCheck1, goalMet);
    show(targetUnCheck1, !goalMet);
    show(targetCheck2, starsMet);
    show(targetUnCheck2, !starsMet);
}

void UIController::NextMenuCompletePanel() {
    show(menuCompletePanel, false);
    setPanelActive(false);
    engine().scenes().LoadScene(1);
}

void UIController::ShowLevelFault(const std::string& file, const std::string& details) {
    setText(levelFaultTitle, GameController::playing().spokenName() + " can't be played");
    setText(levelFaultDetails, file + "\n" + details);
    show(levelFaultPanel, true);
}

void UIController::BackToMap() { engine().scenes().LoadScene("MapMenu"); }

// The order of the list is a ranking, and openPanel() relies on it by taking the first: with the
// pause and booster panels both open, it names the pause panel.
std::vector<std::string> UIController::openPanels() const {
    std::vector<std::string> open;
    // The ones that end a level first: they stay above whatever else is open.
    for (GameObject* panel :
         {levelFaultPanel, menuCompletePanel, menuFailedPanel, menuPausePanel, effectPanel, menuPlayPanel})
        if (panel && panel->activeSelf()) open.push_back(panel->name);
    // The shop comes last, after the level's own panels.
    if (market && market->marketPanel && market->marketPanel->activeSelf()) open.push_back(market->marketPanel->name);
    return open;
}

std::string UIController::openPanel() const {
    const auto open = openPanels();
    // An empty name means that no panel is open.
    return open.empty() ? "" : open.front();
}

}  // namespace lg
