#pragma once
// The players that test the levels: families of players by strength, each a few players who know
// different words and play them differently, and held-out players the level maker never plays,
// who check that the levels hold for players it was not tuned to.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace lg::bot {

enum class Family {
    Beginner,
    Casual,
    Adult,
    Good,
    Strong
};
const char* familyName(Family f);

// Where a player's words come from.
// The layers of what a person knows, by how familiar the words are: each holds the ones before.
enum class Words {
    Tiny,        // SCOWL's very most common words (size 10) the dictionary takes
    Small,       // SCOWL's most common words (sizes up to 20) the dictionary takes
    Refill,      // the common words the board refills from (data/Words: SCOWL up to 35)
    Common,      // SCOWL's common words (sizes up to 35) the dictionary takes
    Everyday,    // a larger everyday vocabulary (SCOWL up to 50) the dictionary takes
    Dictionary,  // every word of the dictionary
};

struct Player {
    const char* name;
    Family family;
    Words words;
    std::size_t maxLength;    // the longest words it plays
    int topK = 1;             // it plays one of its K best words, at random (1: always the best; 0: any it sees)
    double shorter = 0;       // the chance, each move, that it settles for a shorter word than its best
    bool powerAware = false;  // counts the cells its power tiles would empty
    int boosters = 0;         // of each kind owned when a level starts, all placed at once
    double knows = 1;         // the share of its words it knows (a part picked by its name)
    bool heldOut = false;     // never played by the level maker: only by the report and the checks
    // The share of moves on which it also finds a word of six or seven letters (its words up to
    // seven letters then; maxLength the rest of the time).
    double longShare = 0;
    bool targetBlind = false;  // plays for points alone, as one who skipped the start panel
    // On a run through the map: once a level has beaten it, it buys boosters with its nuts and
    // places all it owns, and after each loss it watches a video for nuts.
    bool shops = false;
};

// The longest words a player ever plays.
inline std::size_t reachOf(const Player& p) { return p.longShare > 0 ? std::max<std::size_t>(p.maxLength, 7) : p.maxLength; }

// Every player, by number (a report names its player by number). The first three are the players
// the levels were first made with, unchanged: strong (0), casual (1), beginner (2).
const std::vector<Player>& players();
int playerNumber(const std::string& name);  // -1 when there is none
inline const Player& player(int number) { return players()[static_cast<std::size_t>(number)]; }

// The numbers of a family's players (held out or not).
std::vector<int> familyPlayers(Family family, bool heldOut = false);
// The level maker's players: every family's, none held out.
std::vector<int> makerPlayers();
std::vector<int> heldOutPlayers();

inline constexpr int kStrong = 0, kCasual = 1, kBeginner = 2;

}  // namespace lg::bot
