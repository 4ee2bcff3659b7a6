#include "tools/bot/Players.h"

namespace lg::bot {

const char* familyName(Family f) {
    switch (f) {
    case Family::Beginner: return "beginner";
    case Family::Casual: return "casual";
    case Family::Adult: return "adult";
    case Family::Good: return "good";
    case Family::Strong: return "strong";
    }
    return "?";
}

const std::vector<Player>& players() {
    // A player who shops (on a run through the map) and finds a long word on a share of moves.
    const auto person = [](Player p, double longShare) {
        p.longShare = longShare;
        p.shops = true;
        return p;
    };
    const auto blind = [](Player p) {
        p.targetBlind = true;
        return p;
    };
    // clang-format off

    //                      name                family            words             max  top shorter power boosters knows  held out
    static const std::vector<Player> all = {
        {"strong",            Family::Strong,   Words::Dictionary, 64, 1, 0.0,  true,  0, 1.0},
        {"casual",            Family::Casual,   Words::Refill,      5, 1, 0.0,  false, 0, 1.0},
        {"beginner",          Family::Beginner, Words::Refill,      4, 1, 0.0,  false, 0, 1.0},
        // Beginners: short words, not always the best of them.
        {"beginner-small",    Family::Beginner, Words::Small,       4, 3, 0.3,  false, 0, 1.0},
        {"beginner-mixed",    Family::Beginner, Words::Refill,      4, 3, 0.4,  false, 0, 1.0},
        {"beginner-few",      Family::Beginner, Words::Refill,      4, 2, 0.6,  false, 0, 0.65},
        // Casual players: everyday words of up to five letters, from fewer or more words than the
        // refill's, chosen loosely or at best.
        {"casual-everyday",   Family::Casual,   Words::Everyday,    5, 3, 0.3,  false, 0, 1.0},
        {"casual-small",      Family::Casual,   Words::Small,       5, 3, 0.2,  false, 0, 1.0},
        {"casual-mixed",      Family::Casual,   Words::Refill,      5, 3, 0.35, false, 0, 1.0},
        {"casual-keen",       Family::Casual,   Words::Everyday,    5, 1, 0.0,  false, 0, 1.0},
        // Good players: up to seven letters, the boosters they own placed at the start.
        {"good",              Family::Good,     Words::Everyday,    7, 1, 0.0,  false, 1, 1.0},
        {"good-refill",       Family::Good,     Words::Refill,      7, 3, 0.2,  false, 1, 1.0},
        {"good-everyday",     Family::Good,     Words::Everyday,    7, 3, 0.3,  false, 1, 1.0},
        // Strong players: any length, power tiles counted, boosters used.
        {"strong-everyday",   Family::Strong,   Words::Everyday,   64, 1, 0.0,  true,  2, 1.0},
        // Held out: other words and other habits, on seeds the maker never plays.
        {"heldout-beginner",  Family::Beginner, Words::Refill,      4, 2, 0.5,  false, 0, 0.75, true},
        {"heldout-casual",    Family::Casual,   Words::Everyday,    5, 2, 0.25, false, 0, 0.8,  true},
        {"heldout-points",    Family::Casual,   Words::Refill,      5, 1, 0.0,  true,  0, 0.9,  true},
        {"heldout-good",      Family::Good,     Words::Dictionary,  7, 2, 0.15, false, 0, 0.5,  true},
        // Players as people play: the words they know by familiarity, a word of six or seven
        // letters on a share of their moves, loose picks, and boosters bought and placed on a
        // level that has beaten them.
        person({"beginner-tiny",     Family::Beginner, Words::Tiny,     4, 3, 0.3,  false, 0, 1.0}, 0),
        person({"beginner-shop",     Family::Beginner, Words::Small,    4, 2, 0.3,  false, 0, 1.0}, 0),
        person({"casual-six",        Family::Casual,   Words::Refill,   5, 3, 0.3,  false, 0, 1.0}, 0.10),
        person({"casual-loose",      Family::Casual,   Words::Small,    5, 5, 0.3,  false, 0, 1.0}, 0.10),
        // The everyday adult: common words, six letters on a quarter of its moves, loose picks.
        person({"adult",             Family::Adult,    Words::Refill,   5, 3, 0.2,  false, 0, 1.0}, 0.25),
        person({"adult-common",      Family::Adult,    Words::Common,   5, 4, 0.25, false, 0, 1.0}, 0.25),
        person({"adult-loose",       Family::Adult,    Words::Refill,   5, 6, 0.3,  false, 0, 1.0}, 0.25),
        person({"good-half",         Family::Good,     Words::Everyday, 5, 2, 0.1,  false, 0, 1.0}, 0.50),
        person({"heldout-tiny",      Family::Beginner, Words::Tiny,     4, 2, 0.4,  false, 0, 0.9,  true}, 0),
        person({"heldout-loose",     Family::Casual,   Words::Refill,   5, 0, 0.0,  false, 0, 1.0,  true}, 0),
        person({"heldout-six",       Family::Casual,   Words::Refill,   5, 2, 0.2,  false, 0, 0.9,  true}, 0.10),
        person({"heldout-adult",     Family::Adult,    Words::Common,   5, 3, 0.25, false, 0, 0.8,  true}, 0.25),
        blind(person({"heldout-blind", Family::Adult,  Words::Refill,   5, 2, 0.2,  false, 0, 1.0,  true}, 0.25)),
        person({"heldout-half",      Family::Good,     Words::Common,   5, 3, 0.15, false, 0, 0.85, true}, 0.50),
    };
    // clang-format on
    return all;
}

int playerNumber(const std::string& name) {
    const auto& all = players();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (name == all[i].name) return static_cast<int>(i);
    return -1;
}

std::vector<int> familyPlayers(Family family, bool heldOut) {
    std::vector<int> out;
    const auto& all = players();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].family == family && all[i].heldOut == heldOut) out.push_back(static_cast<int>(i));
    return out;
}

std::vector<int> makerPlayers() {
    std::vector<int> out;
    const auto& all = players();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!all[i].heldOut) out.push_back(static_cast<int>(i));
    return out;
}

std::vector<int> heldOutPlayers() {
    std::vector<int> out;
    const auto& all = players();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].heldOut) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace lg::bot
