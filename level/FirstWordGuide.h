#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace lg {

class BoardManager;
class GUIManager;
class Tile;

// A first-time player's first word, shown: on the first launch's level 1 a hand points at the
// tiles of a real word on the board one after another, then at the first again to send it, with
// one line of text. It follows the player's touches (a letter picked that is not the one shown
// makes it look for a word that begins with what is picked, or shows the picks to send when none
// does), never takes a touch itself, and ends for good once a word is accepted. After a refused
// word it looks for a real word again from the empty selection, and never shows tiles that were
// refused together again.
class FirstWordGuide : public Behaviour {
public:
    LG_COMPONENT(FirstWordGuide)
    static constexpr const char* kDoneKey = "FirstWordGuided";  // 1 once the first word was accepted
    static constexpr const char* kText = "Touch letters anywhere; touch a picked one again to send";

    BoardManager* board = nullptr;
    GUIManager* gui = nullptr;
    GameObject* hand = nullptr;  // a world object with the hand's sprite
    GameObject* ring = nullptr;  // a ring round the tile pointed at
    GameObject* line = nullptr;  // the line of text, on its strip

    void Start() override;
    void Update() override;
    // A word was accepted: the player knows how now.
    void wordAccepted();
    // A word of these tiles was refused.
    void wordRefused(const std::vector<GameObject*>& tiles);
    // The tile the hand points at now, when it shows.
    [[nodiscard]] const Tile* pointedAt() const { return shown_ ? target_ : nullptr; }

private:
    void show(bool shown);
    [[nodiscard]] bool wasRefused(std::vector<Tile*> tiles) const;
    bool active_ = false;
    bool shown_ = false;
    std::vector<Tile*> word_;
    std::vector<std::vector<Tile*>> refused_;  // each refused word's tiles, sorted
    Tile* target_ = nullptr;
    double t_ = 0;
};

}  // namespace lg
