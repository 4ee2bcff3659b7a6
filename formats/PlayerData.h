#pragma once
#include <string>
#include <vector>

namespace lg {

class Store;

// Everything the game remembers between runs, one key each in the persistent store. A missing
// int reads as 0 and a missing "Sprite" as "1"; counters are changed by read, add, write back.
namespace keys {
inline constexpr const char* NutCount = "NutCount";            // nuts, the shop currency
inline constexpr const char* QuestionCount = "QuestionCount";  // question-mark boosters owned
inline constexpr const char* Effect1Count = "Effect1Count";    // boosters of power 1, 2 and 3 owned
inline constexpr const char* Effect2Count = "Effect2Count";
inline constexpr const char* Effect3Count = "Effect3Count";
inline constexpr const char* Sound = "Sound";          // sound effects on when exactly 1
inline constexpr const char* Music = "Music";          // music on when not 0
inline constexpr const char* Vibration = "Vibration";  // buzzes on when not 0 (on when missing)
inline constexpr const char* Sprite = "Sprite";        // the folder of the letter set
// Less motion: 1 turns shakes, flights and bursts into fades, 0 keeps them; when missing, the
// system's own setting decides.
inline constexpr const char* ReduceMotion = "ReduceMotion";
// Nuts of a rewarded video watched to its end and not yet paid (written as the reward comes in).
inline constexpr const char* VideoRewardOwed = "VideoRewardOwed";
// Best score of a level: "HighScore_7".
inline std::string HighScore(int level) { return "HighScore_" + std::to_string(level); }
// A level's own values are "Level.<number>.<what>", the number with at least three digits:
// its stars ("Level.007.StarsCount", 0 to 3) and whether it has ever been won ("Level.007.Won").
inline constexpr const char* StarsCount = "StarsCount";
inline constexpr const char* Won = "Won";
std::string level(int number, const char* what);
inline std::string levelStars(int number) { return level(number, StarsCount); }
// The regular expression that matches keys::level(n, what) for every n (`what`: letters only).
std::string levelPattern(const char* what);
}  // namespace keys

// What a rewarded video watched to its end pays.
inline constexpr int kVideoReward = 5;

// A count of each kind of booster: a question mark, and the powers block, line and cross.
struct Boosters {
    int question = 0;
    int effect1 = 0;
    int effect2 = 0;
    int effect3 = 0;
    friend bool operator==(const Boosters&, const Boosters&) = default;
};

// Adds to a stored counter (0 when missing) and writes it back at once. The sum stops at the
// largest and smallest int instead of wrapping round.
void addToCounter(Store& store, const std::string& key, int amount);
// a + b, held at the ends of the int range.
int saturatingAdd(int a, int b);
// Whether to answer with fades instead of movement: the player's switch, or the system's wish
// until the player has chosen.
[[nodiscard]] bool reducedMotion(const Store& store, bool systemAsks);
// The stored best score of a level, 0 when there is none.
int bestScore(const Store& store, int level);

// Holds every saved value the game could not have written within its range (a count or a best
// score below 0, a level's stars outside 0 to 3) and writes it back; returns a line for each,
// naming its key, for the log.
std::vector<std::string> keepSavedValuesInRange(Store& store);

}  // namespace lg
