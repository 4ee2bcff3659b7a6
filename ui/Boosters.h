#pragma once
#include "formats/PlayerData.h"
#include "formats/Powers.h"

namespace lg {

// The four kinds of booster, in the order the booster panel and the shop list them: the question
// mark, then the powers' (their names, counts and prices in the power table).
struct BoosterKind {
    const char* name;      // as the shop shows it
    const char* countKey;  // the stored count
    int price;             // in nuts
    int power;             // the power it places; 0: a question mark
};

constexpr BoosterKind boosterOf(const PowerKind& power) { return {power.name, power.countKey, power.price, power.number}; }

inline constexpr BoosterKind kBoosterKinds[4] = {
    {"Question mark", keys::QuestionCount, 1, 0},
    boosterOf(kPowers[0]),
    boosterOf(kPowers[1]),
    boosterOf(kPowers[2]),
};

class Engine;
struct Sprite;

// The picture of a kind of booster, as the booster panel and the shop show it.
const Sprite* boosterIcon(Engine& engine, int kind);
// The picture of a nut, the shop's currency.
const Sprite* nutIcon(Engine& engine);

}  // namespace lg
