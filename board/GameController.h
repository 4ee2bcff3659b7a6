#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardState.h"
#include "board/WordLists.h"
#include "engine/core/Behaviour.h"
#include "engine/io/Random.h"
#include "formats/LevelFile.h"

namespace lg {

// The game-wide controller: the shared word list and its cursor, the level to play, the game
// mode of the loaded level, and the target texts. Its static fields live for the whole game: they
// are the game session's (BoardState), reached through accessors of the same names.
class GameController : public Behaviour {
public:
    LG_COMPONENT(GameController)

    [[nodiscard]] static GameController*& instance() { return boardState().gameController; }
    // What the last submission did (BoardState): a record to read; nothing decides by it.
    [[nodiscard]] static bool& isTileChoose() { return boardState().isTileChoose; }
    [[nodiscard]] static bool& matchFound() { return boardState().matchFound; }
    [[nodiscard]] static std::vector<std::string>& tileWordList() { return boardState().tileWordList; }
    [[nodiscard]] static int& listStartPosition() { return boardState().listStartPosition; }
    [[nodiscard]] static int& charStartPosition() { return boardState().charStartPosition; }
    [[nodiscard]] static int& levelNumber() { return boardState().levelNumber; }
    // Decides which level the game scene plays, as it opens (before any of its objects is made):
    // the daily puzzle last opened when the level to play is 0, else that level of the map.
    static const LevelPlay& openLevel();
    // The level the game scene plays, as openLevel decided it.
    [[nodiscard]] static const LevelPlay& playing() { return boardState().playing; }
    std::string GAME_MODE = "0";          // the level's MODE as its file gives it
    GameMode gameMode = GameMode::Score;  // the same, read once: what every rule compares
    // Sets both from a level's MODE line.
    void setGameMode(const std::string& modeText);
    // The mode of the level being played (a score before any level is loaded).
    [[nodiscard]] static GameMode currentMode() { return instance() ? instance()->gameMode : GameMode::Score; }
    // Where a finished level is recorded (the map's stars store), set where the game is put
    // together: the board knows nothing of the map.
    [[nodiscard]] static std::function<void(Engine&, int level, int stars)>& levelCompleter() { return boardState().levelCompleter; }

    // Creation: loads the five word lists into the shared list, the first time in the run; for a
    // level with a deal of its own (the daily puzzle), sets the regular levels' deal aside and
    // deals the level's.
    void Awake() override;
    void OnDestroy() override;

    // The word lists go into the shared list once per run: loading them again with every level
    // would grow the list (and the memory and load time) without end.
    void readWords();
    // Reads Words/<length>.txt (readWordListText) into the shared list; returns the entries it added.
    std::vector<std::string> LoadWordsFromLocal(int length);
    std::vector<std::string> ProcessWordsFromString(std::string_view mapText);

    void SetTargets(const LevelTarget& target);
    static std::string getTargetPointText(const std::string& point);
    static std::string getTargetStarText(const std::string& star);
    static std::string getCollectLetterText(const std::string& count, const std::string& letter);
    static std::string getCollectWordText(const std::string& count, const std::string& type);

    // For development: completes levels 1 to 50 in order, each with 1, 2 or 3 stars drawn at random.
    void completeLevels();

private:
    // Entries join the shared list, which is shuffled again.
    void appendWords(const std::vector<std::string>& entries);

    // The regular levels' deal (the shared list, its cursor, the game's random numbers) while
    // this controller's scene plays the daily puzzle: put back as the scene ends, so the next
    // level goes on where the last one left off, as if no daily had been played.
    struct Deal {
        std::vector<std::string> list;
        int listStart = 0, charStart = 0;
        Random random;
    };
    std::optional<Deal> regularDeal_;
};

}  // namespace lg
