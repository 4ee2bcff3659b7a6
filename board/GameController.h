#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace lg {

// The game-wide controller: the shared word list and its cursor, the level to play, the game
// mode of the loaded level, and the target texts. Its static fields live for the whole process.
class GameController : public Behaviour {
public:
    LG_COMPONENT(GameController)

    static inline GameController* instance = nullptr;
    static inline bool isTileChoose = false;
    static inline bool matchFound = false;
    static inline std::vector<std::string> tileWordList;
    static inline int listStartPosition = 0;
    static inline int charStartPosition = 0;
    static inline int levelNumber = 0;
    std::string GAME_MODE = "0";
    // Where a finished level is recorded (the map's stars store), set where the scenes are put
    // together: the board knows nothing of the map.
    static inline std::function<void(Engine&, int level, int stars)> levelCompleter;

    // Creation: loads the five word lists into the shared list, the first time in the run.
    void Awake() override;
    void OnDestroy() override;

    // The word lists go into the shared list once per run: loading them again with every level
    // would grow the list (and the memory and load time) without end.
    void readWords();
    void LoadWordsFromLocal(int length);
    void ProcessWordsFromString(std::string_view mapText);

    void SetTargets(const std::vector<std::string>& targets);
    static std::string getTargetPointText(const std::string& point);
    static std::string getTargetStarText(const std::string& star);
    static std::string getCollectLetterText(const std::string& count, const std::string& letter);
    static std::string getCollectWordText(const std::string& count, const std::string& type);

    // For development: completes levels 1 to 50 in order, each with 1, 2 or 3 stars drawn at random.
    void completeLevels();

    // Back to the state of a fresh process (tests run many games in one process).
    static void resetProcessState();

private:
    static inline bool wordListsRead_ = false;
};

// What is wrong with a word-list file's text, if anything: no words, binary data, or lines that
// end in a line feed alone (the whole file would be one entry).
std::optional<std::string> wordListFault(std::string_view text);

// The accepted entries of a word-list file: cut at CR LF, empty entries dropped, entries with a
// special character skipped.
std::vector<std::string> wordListEntries(std::string_view text);

}  // namespace lg
