#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "ui/DragScroll.h"

namespace lg {

class Label;

// About the game, from the menu: where its words, definitions and font come from, with WordNet's
// licence in full (its notice must show wherever its data goes) and the other licences named.
// The licence is read at the size of the panel's other text, a few paragraphs at a time: a finger
// dragged up or down it scrolls a paragraph at a time.
class AboutPanel : public Behaviour {
public:
    LG_COMPONENT(AboutPanel)
    GameObject* panel = nullptr;
    Label* licence = nullptr;
    Label* more = nullptr;  // where the reader is in the licence, and that it scrolls

    void show();
    void close();
    void Update() override;
    // Shows the licence from its `first` paragraph on (kept within it).
    void scrollTo(std::size_t first);
    [[nodiscard]] std::size_t firstShown() const { return first_; }
    [[nodiscard]] std::size_t paragraphCount() const { return paragraphs_.size(); }

private:
    std::vector<std::string> paragraphs_;
    std::size_t first_ = 0;
    DragScroll drag_;
};

// Builds the panel on the canvas, closed, over what the canvas holds already.
void buildAboutPanel(Engine& engine, GameObject& canvas, AboutPanel& panel);

}  // namespace lg
