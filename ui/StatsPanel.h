#pragma once
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"

namespace lg {

class Label;

// The player's statistics, from the menu: read from the store each time it opens.
class StatsPanel : public Behaviour {
public:
    LG_COMPONENT(StatsPanel)
    static constexpr std::size_t kLines = 9;

    GameObject* panel = nullptr;
    std::array<Label*, kLines> values{};
    // The levels on the map, whose stars it counts, worked out when the panel opens (scene data;
    // none when not given), so the menu does not read the map's layout to be built.
    std::function<int()> countLevels;

    void show();
    void close();
};

// Builds the panel on the canvas, closed, over what the canvas holds already.
void buildStatsPanel(Engine& engine, GameObject& canvas, StatsPanel& panel);

}  // namespace lg
