#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace lg {

class Label;

// About the game, from the menu: where its words, definitions and font come from, with WordNet's
// licence in full (its notice must show wherever its data goes) and the other licences named.
class AboutPanel : public Behaviour {
public:
    LG_COMPONENT(AboutPanel)
    GameObject* panel = nullptr;
    Label* licence = nullptr;

    void show();
    void close();
};

// Builds the panel on the canvas, closed, over what the canvas holds already.
void buildAboutPanel(Engine& engine, GameObject& canvas, AboutPanel& panel);

}  // namespace lg
