#pragma once
#include "engine/core/Behaviour.h"

namespace lg {

class WordFeedback;
class WordPanels;

// The word row under the board: while it still shows an accepted word's points, a touch on it
// opens that word's card. It is no tile: it costs no move and picks no letter.
class WordRowTouch : public Behaviour {
public:
    LG_COMPONENT(WordRowTouch)
    WordFeedback* feedback = nullptr;
    WordPanels* panels = nullptr;

    // Whether a touch now would open a card.
    [[nodiscard]] bool open() const;
    void OnMouseUpAsButton() override;
};

}  // namespace lg
