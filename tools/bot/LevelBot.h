#pragma once
// A player that plays a level headless through the real game: it loads the level in the game
// scene, presses play, and each move reads the board, picks a word and touches its tiles, then
// lets the frames run (the refill, the level end) at the engine's own speed. Nothing of the
// rules is done here: the board, the dictionary, the score and the verdict are the game's.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/bot/Players.h"

namespace lg {
class Engine;
struct OpenDictionary;
}

namespace lg::bot {

struct GameReport {
    int level = 0;
    int player = kStrong;  // the player's number (players())
    std::uint64_t seed = 0;
    bool loaded = false;      // the level could be played at all
    int score = 0;
    int stars = 0;
    bool won = false;
    bool targetMet = false;   // the mode's goal (score, letters, words), apart from the stars
    int goalDone = 0;         // mode 1: target letters collected; mode 2: words of the length made
    int moves = 0;            // words submitted
    int deadMoves = 0;        // moves whose board held no word the player knows
    double wordsPerMove = 0;  // how many words the player could have played, on average
    int fewestWords = 0;      // on the poorest board of the game
    int boostersPlaced = 0;   // at the start, from what the player owned
    std::vector<std::string> words;
    double seconds = 0;       // wall time
};

// The words a player knows, with their letter counts, longest first.
class Vocabulary {
public:
    static Vocabulary fromFile(const std::filesystem::path& wordsFile, std::size_t maxLength);
    static Vocabulary fromLists(const std::filesystem::path& dataDir, std::size_t maxLength);  // Words/3..7.txt
    struct Word {
        std::string text;  // capitals
        std::array<std::uint8_t, 26> counts{};
        std::uint32_t letters = 0;  // bit i: the word holds letter 'A' + i
    };
    [[nodiscard]] const std::vector<Word>& words() const { return words_; }

    static Vocabulary fromWords(const std::vector<std::string>& words, std::size_t maxLength);

private:
    std::vector<Word> words_;
};

// How a game is played on the save: a fresh one (every game alike), or the one kept from the
// player's games before (a run through the map), placing the boosters it owns or not.
struct Visit {
    bool keepSave = false;
    bool placeOwned = false;
};

// A visit to the map's shop between games on a kept save.
struct ShopReport {
    int nutsBefore = 0, nutsAfter = 0;
    int videoNuts = 0;         // paid by the video watched
    int bought = 0;            // boosters bought
    int owned = 0;             // boosters owned after, of every kind
};

// One process's player: an engine over the game's data and a save folder of its own, kept
// from game to game (each game starts from a fresh save and the seed's randomness).
class LevelBot {
public:
    // baseDir: where what dataDir lacks is looked for (a folder of level files laid over the game's data).
    LevelBot(const std::filesystem::path& dataDir, const std::filesystem::path& saveDir, std::filesystem::path baseDir = {});
    ~LevelBot();
    // dailyDay from 0: the daily puzzle of that day (days since 1970-01-01), reported as `level`.
    GameReport play(int level, int player, std::uint64_t seed, long dailyDay = -1, Visit visit = {});
    // The map's shop on the kept save, with the simulated ad network: a rewarded video watched
    // to its end (when asked), then boosters bought with the nuts, the dearest first.
    ShopReport shop(std::uint64_t seed, bool watchVideo, bool buy);

private:
    const Vocabulary& vocabulary(int player);
    [[nodiscard]] std::filesystem::path dataFile(const std::filesystem::path& relative) const;
    std::filesystem::path dataDir_, saveDir_, baseDir_;
    std::map<int, std::unique_ptr<Vocabulary>> vocabularies_;  // by player
    std::unique_ptr<std::unordered_set<std::string>> dictionaryWords_;
    // Opened or read by the first game, taken over by the later ones: they never change.
    std::shared_ptr<OpenDictionary> dictionary_;
    std::shared_ptr<const std::vector<std::vector<std::string>>> wordLists_;
};

// A report as one JSON line.
std::string toJson(const GameReport& r);

}  // namespace lg::bot
