// What a tile does when touched: letters join the word, a touch on a selected letter submits it.
#include "ads/AdmobController.h"
#include "app/DatabaseController1.h"
#include "app/SFXManager.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "progress/GUIManager.h"

namespace lg {

void Tile::OnMouseDown() {
    BoardManager* board = BoardManager::instance;
    if (!board || !render || !render->sprite || board->IsShifting() || board->IsPanelActive) return;
    // Once the last move is spent no word can be paid for: the level end has begun.
    if (GUIManager::instance && GUIManager::instance->MoveCounter() <= 0) return;
    if (!isSelected) {
        GameController::isTileChoose = false;
        Select();
        BoardManager::word += render->sprite->name;
        board->selectedTiles.push_back(&gameObject());
        writeWord();
        return;
    }
    GameController::isTileChoose = true;
    destroyChoosenLetters();
    ClearWordMatches();
    if (!GameController::isTileChoose) return;
    GameController::isTileChoose = false;
    if (GUIManager* gui = GUIManager::instance) {
        gui->MoveCounter(gui->MoveCounter() - 1);
        ++gui->count4Ads;
        if (gui->count4Ads % 4 == 0 && AdmobController::instance) {
            AdmobController::instance->RequestBanner();
            AdmobController::instance->ShowInterstitial();
        }
    }
}

void Tile::Select() {
    isSelected = true;
    if (render) render->color = selectedColor;
    if (auto* image = letterRenderer()) image->color = selectedColor;
    if (render) render->enabled = false;
    if (characterEffects[0]) characterEffects[0]->SetActive(true);
    playSoundEffect(engine(), Clip::Select);
}

void Tile::Deselect() {
    isSelected = false;
    if (render) render->color = Color::white();
    if (auto* image = letterRenderer()) image->color = Color::white();
    if (render) render->enabled = true;
    if (characterEffects[0]) characterEffects[0]->SetActive(false);
}

void Tile::writeWord() {
    BoardManager* board = BoardManager::instance;
    if (!board || !board->choosen) return;
    const auto* templateRenderer = board->choosen->GetComponent<SpriteRenderer>();
    float w = templateRenderer ? templateRenderer->bounds().size.x : 0;
    float x = 0;
    if (board->choosenLetter.empty()) {
        x = -3 + w;
    } else {
        if (w == 0) w = 0.65f;
        x = board->choosenLetter.back()->position().x + w;
    }
    GameObject& copy = engine().Instantiate(*board->choosen, Vec3{x, -4.6f, 0}, board->choosen->localRotation);
    copy.name = "ChoosenLetter";
    if (auto* r = copy.GetComponent<SpriteRenderer>()) r->sprite = render ? render->sprite : nullptr;
    board->choosenLetter.push_back(&copy);
}

void Tile::destroyChoosenLetters() {
    BoardManager* board = BoardManager::instance;
    if (!board) return;
    for (GameObject* letter : board->choosenLetter) engine().Destroy(letter);
    board->choosenLetter.clear();
}

void Tile::ClearWordMatches() {
    if (!render || !render->sprite) return;
    ClearMatch();
    if (!GameController::matchFound) return;
    GameController::matchFound = false;
    if (BoardManager* board = BoardManager::instance) {
        // Owned by this tile, as the touch that started it; its first step runs now.
        StartCoroutine(board->FindNullTiles());
    }
    playSoundEffect(engine(), Clip::Clear);
}

void Tile::ClearMatch() {
    BoardManager* board = BoardManager::instance;
    if (!board) return;
    bool accepted = false;
    if (board->selectedTiles.size() >= 3) {
        DatabaseController1* dictionary = DatabaseController1::service(engine());
        accepted = dictionary && dictionary->isWordExists(BoardManager::word);
    }
    if (accepted) {
        const bool collectLetter = GameController::instance && GameController::instance->GAME_MODE == "1";
        for (GameObject* object : board->selectedTiles) {
            Tile* t = object->GetComponent<Tile>();
            if (!t) continue;
            if (collectLetter && t->render && t->render->sprite && t->render->sprite->name == board->targetLetter &&
                board->targetLetterCount >= 1)
                --board->targetLetterCount;
            if (t->render) t->render->sprite = nullptr;
            if (t->CharacterPower >= 1 && t->CharacterPower <= 3) {
                const int power = t->CharacterPower;
                t->CharacterPower = 0;
                if (GameObject* effect = t->effectObject()) {
                    effect->SetParent(nullptr);  // off the tile now, so its second child is free at once
                    effect->SetActive(false);
                    engine().Destroy(effect);
                }
                if (power == 1) t->Power1(t->xIndex, t->yIndex);
                if (power == 2) t->Power2(t->xIndex, t->yIndex);
                if (power == 3) t->Power3(t->xIndex, t->yIndex);
            }
        }
        GameController::matchFound = true;
    } else {
        playSoundEffect(engine(), Clip::WrongMatch);
        board->comboCount = 0;
        BoardManager::word = "";
    }
    for (GameObject* object : board->selectedTiles)
        if (Tile* t = object->GetComponent<Tile>()) t->Deselect();
    board->selectedTiles.clear();

    if (board->previousWord.empty()) {
        board->previousWord = BoardManager::word;
    } else if (BoardManager::word.size() < 5) {
        board->comboCount = 0;
    } else {
        board->previousWord = BoardManager::word;
        ++board->comboCount;
    }
}

}  // namespace lg
