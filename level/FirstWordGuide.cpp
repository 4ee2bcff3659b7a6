#include "level/FirstWordGuide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "map/LevelsMap.h"
#include "progress/GUIManager.h"

namespace lg {

void FirstWordGuide::Start() {
    // Level 1 of a first launch: never played to a star, never guided before.
    const Store& prefs = engine().prefs();
    active_ = GameController::levelNumber() == 1 && prefs.GetInt(kDoneKey, 0) == 0 &&
              prefs.GetInt(KeyValueMapProgressManager::key(1), 0) == 0;
    show(false);
}

void FirstWordGuide::show(bool shown) {
    shown_ = shown;
    if (hand) hand->SetActive(shown);
    if (ring) ring->SetActive(shown);
    if (line) line->SetActive(shown);
}

void FirstWordGuide::wordAccepted() {
    if (!active_) return;
    active_ = false;
    word_.clear();
    show(false);
    engine().prefs().SetInt(kDoneKey, 1);
}

void FirstWordGuide::wordRefused(const std::vector<GameObject*>& tiles) {
    if (!active_) return;
    std::vector<Tile*> refused;
    for (GameObject* o : tiles)
        if (Tile* t = o ? o->GetComponent<Tile>() : nullptr) refused.push_back(t);
    std::sort(refused.begin(), refused.end());
    if (!refused.empty() && !wasRefused(refused)) refused_.push_back(std::move(refused));
    word_.clear();  // look again, from the empty selection
}

bool FirstWordGuide::wasRefused(std::vector<Tile*> tiles) const {
    // The same tiles in any order: a refused word keeps its letters, so they would be refused again.
    std::sort(tiles.begin(), tiles.end());
    return std::find(refused_.begin(), refused_.end(), tiles) != refused_.end();
}

void FirstWordGuide::Update() {
    if (!active_ || !board || !gui) return show(false);
    // Not while a panel covers the board, the refill runs or the level is being judged.
    if (board->IsPanelActive || board->IsShifting() || gui->MoveCounter() <= 0) return show(false);

    // What the player has picked, in order.
    std::vector<Tile*> picked;
    for (GameObject* o : board->selectedTiles)
        if (Tile* t = o->GetComponent<Tile>()) picked.push_back(t);
    // The word shown must still begin with what is picked and still stand on the board.
    const bool follows = word_.size() >= picked.size() && std::equal(picked.begin(), picked.end(), word_.begin());
    const bool standing = std::all_of(word_.begin(), word_.end(), [](const Tile* t) { return !t->letter().empty(); });
    if (word_.empty() || !follows || !standing)
        word_ = board->spellCommonWord(picked, 3, 4, [this](const std::vector<Tile*>& tiles) { return wasRefused(tiles); });
    // No word begins so: send these and start over, unless these very tiles were refused before.
    if (word_.empty() && !picked.empty() && !wasRefused(picked)) word_ = picked;
    if (word_.empty()) return show(false);

    target_ = word_.size() > picked.size() ? word_[picked.size()] : word_.front();
    show(true);
    t_ += engine().time().deltaTime;
    // Under the tile, its finger up to it, nodding towards it.
    const Vec3 at = target_->gameObject().position();
    const float wave = static_cast<float>(std::sin(t_ * 2 * std::numbers::pi * 1.3));
    if (hand) hand->setPosition({at.x + 0.12f, at.y - 0.66f + 0.07f * wave, 0});
    if (ring) {
        ring->setPosition({at.x, at.y, 0});
        const float k = 1.04f + 0.05f * wave;
        ring->localScale = {k, k, 1};
    }
}

}  // namespace lg
