#pragma once
#include <cassert>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BestWord.h"
#include "board/BoardEvents.h"
#include "board/BoardRequests.h"
#include "board/BoardState.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "formats/LevelFile.h"
#include "formats/PlayerData.h"

namespace lg {

class Tile;
struct LevelData;
struct LevelLine;

// The board controller of the game scene: the grid, the letter sprites, the letter supply, the
// level words, the star thresholds, the targets and the selection.
class BoardManager : public Behaviour {
public:
    LG_COMPONENT(BoardManager)

    // The game's live board (BoardManager.instance).
    [[nodiscard]] static BoardManager*& instance() { return boardState().boardManager; }
    std::vector<const Sprite*> characters;  // "A".."Z", and "&" at index 26
    std::vector<const Sprite*> squares;     // the two checkerboard squares
    std::vector<const Sprite*> levelCharacters;
    GameObject* tile = nullptr;     // tile template
    GameObject* square = nullptr;   // background square template; its size is the cell spacing
    GameObject* choosen = nullptr;  // template of one letter of the word row
    int xSize = 0;
    int ySize = 0;
    std::vector<std::vector<GameObject*>> tiles;        // [x][y]
    std::vector<std::vector<GameObject*>> squareTiles;  // [x][y]
    // The word being spelled (BoardManager.word).
    [[nodiscard]] static std::string& word() { return boardState().word; }
    std::string previousWord;
    std::vector<GameObject*> selectedTiles;
    std::vector<GameObject*> choosenLetter;
    std::vector<std::string> levelWordList;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int comboCount = 0;
    int targetLetterCount = 0;
    std::string targetLetter;
    int targetWordCount = 0;
    int targetWordType = 0;
    bool IsPanelActive = false;
    std::vector<std::string> targetDescriptions = std::vector<std::string>(10);
    LevelTarget target;  // the level's TARGET line

    // The level around the board, which it notifies (never asks); set when the scene is put together.
    BoardEvents* listener = nullptr;
    [[nodiscard]] BoardEvents& events() const {
        assert(listener && "the board's level flow is set when the game scene is built");
        return *listener;
    }
    // The level's flow that carries out the named entry points below (and Tile's); set with listener.
    BoardRequests* requester = nullptr;
    [[nodiscard]] BoardRequests& requests() const {
        assert(requester && "the board's level flow is set when the game scene is built");
        return *requester;
    }

    [[nodiscard]] bool IsShifting() const { return isShifting_; }
    void IsShifting(bool value) { isShifting_ = value; }

    // Creation and start-up: the start-up loads the level and tells the level's flow it is loaded.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void loadSprites();
    void getCharacterSprites();
    void getCharacterSprites(int listStartPosition, int charStartPosition, int charCount);

    void LoadDataFromLocal(int currentLevel);
    // Checks and builds a level from its text; `file` names it in reports.
    void loadLevelText(const std::string& text, const std::string& file);
    void ProcessGameDataFromString(std::string_view mapText);
    // The level, read once, line by line as the file gives them.
    void ProcessGameData(const LevelData& level);

    void CreateSquareAndEmptyTiles(float xOffset, float yOffset);
    void FillBoard(float xOffset, float yOffset);

    // Entry points handing to the level's flow (BoardRequests); the game's own code never calls them: no round trip.
    // The refill of the empty cells, a cell every 0.02 s, then power tiles, the star bar and the targets.
    Routine FindNullTiles() { return requests().FindNullTiles(); }
    // The star bar from the current score.
    void UpdateBar() { requests().UpdateBar(); }

    // Power tiles and question marks: for a long word or a combo, or from a booster (which
    // returns the tile it went to; nullptr when no tile could take it).
    void AddEffect();
    Tile* AddEffect(int effectType);
    Tile* AddQuestionMark();

    // ---- what the level's flow does with the board, step by step ----
    // A letter joins the word being spelled.
    void addToWord(Tile& tile);
    // The accepted word's tiles, in touch order: each counts towards a collect-letter target,
    // is emptied, and fires its power if it has one.
    void clearWordTiles();
    // The selection is undone and emptied.
    void deselectAll();
    // The combo rule, with the word accepted (or "" after a refusal).
    void updateCombo();
    // The empty cells, column by column from the left and from the bottom up.
    [[nodiscard]] std::vector<Tile*> emptyCells() const;
    // The open cells showing a letter, as a word would use them (the best word the board holds).
    [[nodiscard]] std::vector<BoardCell> letterCells() const;
    // Puts the next letters of the shared word list in the supply for that many cells.
    void supplyLetters(int count);
    // Where the refill goes: the empty cells with the letter each gets from the supply, in fill
    // order. The level's flow steps through them (LevelFlow::FindNullTiles, a cell every 0.02 s,
    // 10 points each), then asks for power tiles (AddEffect) and the settled targets.
    std::vector<std::pair<Tile*, const Sprite*>> lettersForEmptyCells();
    // Whether some common word of 3 or 4 letters (from the shared word list) can be spelled from
    // the board's letters, a question mark standing for any letter (true on a board of fewer than
    // three letters, where no word could ever be spelled).
    [[nodiscard]] bool holdsAShortCommonWord() const;
    // The tiles of a common word (from the shared word list, minLength to maxLength letters) that
    // begins with the letters of `start`, in order, and goes on with other tiles of the board (a
    // question mark standing for any letter): `start` and then the rest. Empty when there is none.
    // Tiles that `passOver` refuses are not given; the search goes on to the next word.
    [[nodiscard]] std::vector<Tile*> spellCommonWord(const std::vector<Tile*>& start, std::size_t minLength,
                                                     std::size_t maxLength,
                                                     const std::function<bool(const std::vector<Tile*>&)>& passOver = {}) const;
    // Empties the plain letter tiles (power tiles, question marks and tiles showing `keep`, the
    // letter a level collects, stay), for fresh letters; returns how many.
    int emptyPlainLetters(const std::string& keep = "");
    // The collect counts after a refill: never below 0; a word of the target length counts once.
    void settleTargetCounts(GameMode mode);
    // The power and question-mark tiles standing on the board (the boosters a won level gives).
    [[nodiscard]] Boosters leftoverBoosters() const;

    // The tile at a cell, or nullptr outside the board.
    [[nodiscard]] Tile* tileAt(int x, int y) const;
    // The first sprite of the letter set named like the character in upper case; nullptr if none.
    [[nodiscard]] const Sprite* spriteForCharacter(char c) const;
    // True once the level file has been read and built; false when it could not be played.
    [[nodiscard]] bool levelLoaded() const { return levelLoaded_; }

private:
    void processLine(const LevelLine& line, int& gridRow);
    void removeGrid();
    [[nodiscard]] Vec2 cellSpacing() const;
    void refuseLevel(const std::string& file, const std::string& why);
    // A random cell for a placement (never the rightmost column or the top row) that passes the
    // test; nullptr when no cell can pass, rather than drawing for ever.
    template <class Qualifies>
    Tile* drawCell(Qualifies qualifies);
    // Letters for the refill when the shared list runs out: the list again from its start, then
    // the level's own words, so every emptied cell still gets a letter.
    void topUpSupply(int wanted);

    bool isShifting_ = false;
    bool levelLoaded_ = false;
};

}  // namespace lg
