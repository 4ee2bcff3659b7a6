/*
 * Fills the shared word list, settles which level is played and turns a level's goal into the
 * texts and counts the board uses. The list and its cursor live in BoardState and outlast a
 * controller. openLevel has to run before Awake, because Awake asks the chosen level whether it
 * brings a deal of its own; if so, the regular deal is set aside and OnDestroy puts it back.
 * setGameMode has to come before SetTargets, since the mode selects what is written to the board.
 */
#include "board/GameController.h"

#include "board/BoardManager.h"
#include "board/GameUtils.h"
#include "engine/runtime/Engine.h"

namespace lg {

namespace {

// Handles one index at a time over the whole text: with the values 5 and A, "Collect {0} {1}
// characters" becomes "Collect 5 {1} characters" and then "Collect 5 A characters". A mark without
// a value stays in the text.
std::string replacePlaceholders(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted value, so a value that contains its own mark
        // cannot make the loop endless.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

}  // namespace

const LevelPlay& GameController::openLevel() {
    BoardState& state = boardState();
    // Level 0 without a stored daily falls through to mapLevel(0).
    state.playing = state.levelNumber == 0 && state.daily ? LevelPlay::daily(*state.daily) : LevelPlay::mapLevel(state.levelNumber);
    return state.playing;
}

void GameController::Awake() {
    instance() = this;
    // The lists must be read first: the deal set aside below has to be the filled one, and the
    // kept entries are what the daily list is built from.
    readWords();
    if (const auto seed = playing().ownDeal()) {
        // The daily's board draws from its date: the shared list dealt afresh, as a first game
        // would deal it, whatever was played before. The levels' own deal waits aside.
        regularDeal_ = Deal{std::move(tileWordList()), listStartPosition(), charStartPosition(), engine().random()};
        // The generator is reseeded after its state went into regularDeal_ and before the lists
        // are appended, because appendWords shuffles with it.
        engine().random().reseed(*seed);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before the
        // lists are added again.
        tileWordList().clear();
        listStartPosition() = charStartPosition() = 0;
        if (const auto lists = boardState().wordLists)
            for (const auto& entries : *lists) appendWords(entries);
    }
}

void GameController::OnDestroy() {
    // Filled only when Awake set a deal aside; after a map level the shared list and cursor stay
    // as play left them.
    if (regularDeal_) {
        tileWordList() = std::move(regularDeal_->list);
        listStartPosition() = regularDeal_->listStart;
        charStartPosition() = regularDeal_->charStart;
        engine().random() = regularDeal_->random;
        regularDeal_.reset();
    }
    // Another controller may have registered itself in the meantime; its entry must not be wiped.
    if (instance() == this) instance() = nullptr;
}

void GameController::readWords() {
    BoardState& state = boardState();
    if (state.wordListsRead) return;
    // Marked before loading, so a list that could not be read is not tried again by the next
    // controller.
    state.wordListsRead = true;
    if (const auto kept = state.wordLists) {
        // Read by a game before on this thread: the same entries, shuffled as the files' would be.
        for (const auto& entries : *kept) appendWords(entries);
        return;
    }
    auto lists = std::make_shared<WordListEntries>();
    // Loading already adds the entries to the shared list; the returned copy is kept for dealing
    // again later. An unreadable list still takes its place as an empty vector.
    for (int length = kShortestWordList; length <= kLongestWordList; ++length) lists->push_back(LoadWordsFromLocal(length));
    state.wordLists = std::move(lists);
}

// The whole list is shuffled after each addition, not just the new entries, so the final order
// depends on the sequence in which the lists join.
void GameController::appendWords(const std::vector<std::string>& entries) {
    tileWordList().insert(tileWordList().end(), entries.begin(), entries.end());
    GameUtils::Shuffle(tileWordList(), engine().random());
}

std::vector<std::string> GameController::LoadWordsFromLocal(int length) {
    // A missing or damaged list is left out (and logged); the game plays on with the others.
    const auto text = readWordListText(engine(), length);
    return text ? ProcessWordsFromString(*text) : std::vector<std::string>{};
}

std::vector<std::string> GameController::ProcessWordsFromString(std::string_view mapText) {
    std::vector<std::string> entries = wordListEntries(mapText);
    appendWords(entries);
    return entries;
}

void GameController::setGameMode(const std::string& modeText) {
    GAME_MODE = modeText;
    gameMode = gameModeOf(modeText);
}

void GameController::SetTargets(const LevelTarget& target) {
    BoardManager* board = BoardManager::instance();
    if (!board) return;
    // Clears the texts of an earlier level. Slot 0 then takes the goal and slot 1 the star demand.
    board->targetDescriptions.assign(10, "");
    const std::string stars = target.fields.size() > 1 ? target.fields[1] : "";
    if (gameMode == GameMode::Score) {
        board->targetDescriptions[0] = getTargetPointText(target.goal);
        board->targetDescriptions[1] = getTargetStarText(stars);
    } else if (gameMode == GameMode::Letter || gameMode == GameMode::Words) {
        board->targetDescriptions[1] = getTargetStarText(stars);
        // Only the count and the letter or word type of the current mode are written; the fields
        // of the other mode keep their values.
        if (gameMode == GameMode::Letter) {
            board->targetDescriptions[0] = getCollectLetterText(target.count, target.second);
            board->targetLetterCount = target.countValue;
            board->targetLetter = target.second;
        } else {
            board->targetDescriptions[0] = getCollectWordText(target.count, target.second);
            board->targetWordCount = target.countValue;
            board->targetWordType = target.secondValue;
        }
    }
}

std::string GameController::getTargetPointText(const std::string& point) {
    return replacePlaceholders("Collect {0} points", {point});
}

// Compares the text exactly, so anything but a bare 1, 2 or 3 gives an empty description.
std::string GameController::getTargetStarText(const std::string& star) {
    if (star == "1") return "Get One Star";
    if (star == "2") return "Get Two Star";
    if (star == "3") return "Get Three Star";
    return "";
}

std::string GameController::getCollectLetterText(const std::string& count, const std::string& letter) {
    return replacePlaceholders("Collect {0} {1} characters", {count, letter});
}

std::string GameController::getCollectWordText(const std::string& count, const std::string& type) {
    return replacePlaceholders("Collect {0} words have {1} characters", {count, type});
}

void GameController::completeLevels() {
    // Calling an empty std::function would throw.
    if (!levelCompleter()) return;
    for (int level = 1; level <= 50; ++level) levelCompleter()(engine(), level, engine().random().Range(1, 4));
}

}  // namespace lg
