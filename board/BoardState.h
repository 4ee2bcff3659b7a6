#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SessionContext.h"
#include "formats/LevelPlay.h"

namespace lg {

class BoardManager;
class Engine;
class GameController;
class WordSet;

// The entries of the five word lists (Words/3..7) as a game read them, list by list. A later game
// on the same thread may take them over instead of reading the files again (the level bot's do).
using WordListEntries = std::vector<std::vector<std::string>>;

// What the board keeps for a whole game (the board's classes reach it through their static
// accessors: BoardManager::instance(), GameController::levelNumber() and the others).
struct BoardState {
    BoardManager* boardManager = nullptr;      // BoardManager.instance
    std::string word;                          // BoardManager.word: the word being spelled
    GameController* gameController = nullptr;  // GameController.instance
    // The record of a submission, written by the level's flow; what it does next follows the
    // word's verdict, never these.
    bool isTileChoose = false;              // a word is being sent: cleared as its move is charged or a letter is added
    bool matchFound = false;                // the word checked was accepted: cleared as its refill starts
    std::vector<std::string> tileWordList;  // the shared word list the refill draws from
    int listStartPosition = 0;              // the supply's cursor in it
    int charStartPosition = 0;
    int levelNumber = 0;                               // the level to play (0: the daily puzzle, below)
    std::optional<DailyPlay> daily;                    // the daily puzzle last opened
    LevelPlay playing = LevelPlay::mapLevel(0);        // the level the game scene opened last
    bool wordListsRead = false;                        // the word lists are read once a game
    std::shared_ptr<const WordListEntries> wordLists;  // what was read (or handed over at the start)
    // Where a finished level is recorded (the map's stars), set where the game is put together.
    std::function<void(Engine&, int level, int stars)> levelCompleter;
    // The short common words of the shared list, by letter counts, and the list size they were made from.
    std::vector<std::array<std::uint8_t, 26>> shortCommonWords;
    std::size_t shortCommonWordsFrom = std::numeric_limits<std::size_t>::max();
    // The common words in upper case (made once for every level end's search), with the lists and
    // the longest length they were made from.
    std::shared_ptr<const WordSet> commonWords;
    std::shared_ptr<const WordListEntries> commonWordsFrom;
    std::size_t commonWordsLongest = 0;
};

[[nodiscard]] inline BoardState& boardState() { return SessionContext::current().get<BoardState>(); }

}  // namespace lg
