#pragma once
#include "formats/PlayerData.h"

namespace lg {

// The four kinds of booster, in the order the booster panel and the shop list them.
struct BoosterKind {
    const char* name;      // as the shop shows it
    const char* countKey;  // the stored count
    int price;             // in nuts
    int power;             // the power it places; 0: a question mark
};

inline constexpr BoosterKind kBoosterKinds[4] = {
    {"Question mark", keys::QuestionCount, 1, 0},
    {"Block", keys::Effect1Count, 2, 1},
    {"Line", keys::Effect2Count, 3, 2},
    {"Cross", keys::Effect3Count, 5, 3},
};

class Engine;
struct Sprite;

// The picture of a kind of booster, as the booster panel and the shop show it.
const Sprite* boosterIcon(Engine& engine, int kind);
// The picture of a nut, the shop's currency.
const Sprite* nutIcon(Engine& engine);

}  // namespace lg
