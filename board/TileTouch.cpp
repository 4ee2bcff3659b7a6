// A tile under the finger: its touch goes to the level's flow, which checks and sends the word;
// the steps of building a word on the board that it calls (selecting, the word row, emptying the
// word's tiles, the combo rule) are here.
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "formats/ScreenFit.h"

namespace lg {

namespace {
BoardManager& boardOf() {
    assert(BoardManager::instance() && "a tile belongs to the game scene's board");
    return *BoardManager::instance();
}
}  // namespace

void Tile::OnMouseDown() { boardOf().events().tileTouched(*this); }

void Tile::ClearWordMatches() { boardOf().requests().ClearWordMatches(*this); }

WordVerdict Tile::ClearMatch() { return boardOf().requests().ClearMatch(); }

// The tile's own renderer is greyed and then switched off, which leaves the greyed letter image
// and the highlight to show the pick. Deselect reverses each of these steps, so a change here
// needs its opposite there.
void Tile::Select() {
    isSelected = true;
    if (render) render->color = selectedColor;
    if (auto* image = letterRenderer()) image->color = selectedColor;
    if (render) render->enabled = false;
    if (characterEffects[0]) characterEffects[0]->SetActive(true);
}

void Tile::Deselect() {
    isSelected = false;
    if (render) render->color = Color::white();
    if (auto* image = letterRenderer()) image->color = Color::white();
    if (render) render->enabled = true;
    if (characterEffects[0]) characterEffects[0]->SetActive(false);
}

void Tile::writeWord() {
    BoardManager& board = boardOf();
    if (!board.choosen) return;
    const auto* templateRenderer = board.choosen->GetComponent<SpriteRenderer>();
    float w = templateRenderer ? templateRenderer->bounds().size.x : 0;
    float x = 0;
    // The first letter stands one width right of -3, the later ones one width right of the last.
    // With a width of 0.65 that gives -2.35, then -1.7, then -1.05.
    if (board.choosenLetter.empty()) {
        x = -3 + w;
    } else {
        // Without a measured width the letters would pile up on one spot.
        if (w == 0) w = 0.65f;
        x = board.choosenLetter.back()->position().x + w;
    }
    GameObject& copy = engine().Instantiate(*board.choosen, Vec3{x, screenfit::kWordRowY, 0}, board.choosen->localRotation);
    copy.name = "ChoosenLetter";
    if (auto* r = copy.GetComponent<SpriteRenderer>()) r->sprite = render ? render->sprite : nullptr;
    board.choosenLetter.push_back(&copy);
}

void Tile::destroyChoosenLetters() {
    BoardManager& board = boardOf();
    // Destroy only queues the copies for removal, so the list is cleared here to keep no pointer
    // to an object about to go.
    for (GameObject* letter : board.choosenLetter) engine().Destroy(letter);
    board.choosenLetter.clear();
}

void BoardManager::addToWord(Tile& tile) {
    word() += tile.letter();
    selectedTiles.push_back(&tile.gameObject());
}

void BoardManager::clearWordTiles() {
    const bool collectLetter = GameController::currentMode() == GameMode::Letter;
    for (GameObject* object : selectedTiles) {
        Tile* t = object->GetComponent<Tile>();
        if (!t) continue;
        // The letter has to be read before the sprite is taken away below. A tile that an earlier
        // power in the word already emptied has no letter left, so it is not counted twice.
        if (collectLetter && t->letter() == targetLetter && targetLetterCount >= 1) --targetLetterCount;
        if (t->render) t->render->sprite = nullptr;
        if (const PowerKind* power = powerKind(t->CharacterPower)) {
            // The power is taken off before it fires, so the tile counts as a plain one from here
            // on. Power tiles later in the word still hold theirs, so the area skips them until
            // their own turn.
            t->CharacterPower = 0;
            if (GameObject* effect = t->effectObject()) {
                effect->SetParent(nullptr);  // off the tile now, so its second child is free at once
                effect->SetActive(false);
                engine().Destroy(effect);
            }
            t->firePower(*power, t->xIndex, t->yIndex);
        }
    }
}

void BoardManager::deselectAll() {
    for (GameObject* object : selectedTiles)
        if (Tile* t = object->GetComponent<Tile>()) t->Deselect();
    selectedTiles.clear();
}

// The first word only fills previousWord. After it, a word under five characters sets the combo to
// 0 and one of five or more adds 1: from 0, words of 4, 5, 6 and 3 letters leave it at 0, 1, 2 and
// 0.
void BoardManager::updateCombo() {
    if (previousWord.empty()) {
        previousWord = word();
    } else if (word().size() < 5) {
        comboCount = 0;
    } else {
        previousWord = word();
        ++comboCount;
    }
}

}  // namespace lg
