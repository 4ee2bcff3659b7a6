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
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "ads/SimulatedAdNetwork.h"
#include "tools/bot/Players.h"

namespace lg {
class Engine;
class GameSession;
struct OpenDictionary;
}  // namespace lg

namespace lg::bot {

struct GameReport {
    int level = 0;
    int player = kStrong;  // the player's number (players())
    std::uint64_t seed = 0;
    bool loaded = false;  // the level could be played at all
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
    double seconds = 0;  // wall time
};

// Levels played one after another in one game with the simulated ad network, as a player would
// sit through them: each interstitial looked at for a while and closed, and, if asked, a pause
// to think before each move and on each result panel.
struct AdRun {
    ads::SimulatedAdSettings ads;  // the network's settings (the game's own unless told)
    double closeAfter = 2;         // seconds an interstitial shows before the player closes it
    double think = 0;              // seconds before each move and on each result panel
};

struct AdRunReport {
    int player = kStrong;
    std::uint64_t seed = 0;
    std::vector<GameReport> levels;     // in the order played
    double gameSeconds = 0;             // the game's clock over the whole run
    std::vector<double> interstitials;  // when each was shown, by the game's clock
    std::map<std::string, int> adLog;   // the ads controller's log lines, and how often each came
    [[nodiscard]] int moves() const;
    // The least time between two interstitials shown (0 with fewer than two).
    [[nodiscard]] double shortestGap() const;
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

// Removes the saved data of a save folder (the file, its log and its copy): the next game there
// starts from a fresh save.
void removeSave(const std::filesystem::path& folder);

// How a game is played on the save: a fresh one (every game alike), or the one kept from the
// player's games before (a run through the map), placing the boosters it owns or not.
struct Visit {
    bool keepSave = false;
    bool placeOwned = false;
};

// A visit to the map's shop between games on a kept save.
struct ShopReport {
    int nutsBefore = 0, nutsAfter = 0;
    int videoNuts = 0;  // paid by the video watched
    int bought = 0;     // boosters bought
    int owned = 0;      // boosters owned after, of every kind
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
    // The levels in turn in one game (from a fresh save), with ads.
    AdRunReport playRun(const std::vector<int>& levels, int player, std::uint64_t seed, const AdRun& run);
    // The map's shop on the kept save, with the simulated ad network: a rewarded video watched
    // to its end (when asked), then boosters bought with the nuts, the dearest first.
    ShopReport shop(std::uint64_t seed, bool watchVideo, bool buy);

private:
    const Vocabulary& vocabulary(int player);
    [[nodiscard]] std::filesystem::path dataFile(const std::filesystem::path& relative) const;
    // A game from a fresh save, its dictionary and word lists taken over from the games before.
    std::unique_ptr<GameSession> newGame(std::uint64_t engineSeed, const std::optional<ads::SimulatedAdSettings>& ads,
                                         bool keepSave = false);
    class Frames;
    // Plays the level the game has just opened to its end; r says how it went.
    void playOpenLevel(GameSession& session, const Player& who, const Vocabulary& words, std::mt19937_64& rng, Frames& frames,
                       double think, GameReport& r, Visit visit = {});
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
