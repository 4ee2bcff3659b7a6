#include "level/LevelFlow.h"

#include "level/Daily.h"
#include "level/FirstWordGuide.h"

#include <algorithm>
#include <set>

#include "ads/AdmobController.h"
#include "app/DatabaseController1.h"
#include "app/SFXManager.h"
#include "board/BestWord.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "board/WordLists.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerStats.h"
#include "formats/Powers.h"
#include "formats/Scoring.h"
#include "map/LevelsMap.h"
#include "progress/GUIManager.h"
#include "progress/LevelRewards.h"
#include "progress/ProgressBarScript.h"
#include "progress/ProgressState.h"
#include "ui/TargetStatus.h"
#include "ui/UIController.h"
#include "ui/WordFeedback.h"
#include "board/BoardSprites.h"

namespace lg {

void LevelFlow::connect(BoardManager& board, GameController& controller, GUIManager& gui, ProgressBarScript& bar,
                        UIController& ui, WordFeedback& feedback) {
    board_ = &board;
    controller_ = &controller;
    gui_ = &gui;
    bar_ = &bar;
    ui_ = &ui;
    feedback_ = &feedback;
    board.listener = this;
    board.requester = this;
    gui.requester = this;
    Engine* e = &engine();
    ProgressBarScript* b = &bar;
    WordFeedback* f = &feedback;
    bar.onStarLit = [e, b, f](int k) {
        playSoundEffect(*e, static_cast<Clip>(static_cast<int>(Clip::Star01) + k));
        if (GameObject* marker = b->stars[static_cast<std::size_t>(k)]) f->starLit(*marker);
    };
}

// ---- loading the level ----

void LevelFlow::moveLimitRead(int moves) { setMoves(moves); }

void LevelFlow::starsRead() {
    bar_->thresholds = {board_->star1, board_->star2, board_->star3};
    bar_->PrepareStars();
}

void LevelFlow::levelLoaded() {
    progressState().words = {};
    // The first board is the level's own letters, never dealt again: a level whose letters can
    // spell no common word is the level checker's to warn about.
    ui_->ShowMenuPlayPanel();
    StartCoroutine(prepareBestMissed());
}

void LevelFlow::levelRefused(const std::string& file, const std::string& details) { ui_->ShowLevelFault(file, details); }

// ---- one word, end to end ----

void LevelFlow::tileTouched(Tile& tile) {
    // Nothing while the cell waits for its letter, while the refill runs or a panel covers the
    // board; and once the last move is spent no word can be paid for: the level end has begun.
    if (!tile.render || !tile.render->sprite || board_->IsShifting() || board_->IsPanelActive || gui_->MoveCounter() <= 0)
        return;
    if (!tile.isSelected) addLetter(tile);
    else submitWord(tile);
}

void LevelFlow::addLetter(Tile& tile) {
    GameController::isTileChoose() = false;
    tile.Select();
    playSoundEffect(engine(), Clip::Select);
    board_->addToWord(tile);
    tile.writeWord();
}

void LevelFlow::submitWord(Tile& tile) {
    GameController::isTileChoose() = true;
    tile.destroyChoosenLetters();
    ClearWordMatches(tile);
    chargeMove();
}

void LevelFlow::chargeMove() {
    // Every submission costs a move, accepted or refused; every fourth asks for a banner and an ad.
    GameController::isTileChoose() = false;
    setMoves(gui_->MoveCounter() - 1);
    ++gui_->count4Ads;
    if (gui_->count4Ads % 4 == 0 && AdmobController::instance()) {
        AdmobController::instance()->RequestBanner();
        AdmobController::instance()->ShowInterstitial();
    }
}

void LevelFlow::setMoves(int moves) {
    gui_->storeMoves(moves);
    // Every write that leaves none starts the level end; only its first start goes on.
    if (gui_->MoveCounter() <= 0) gui_->StartCoroutine(WaitForShifting());
}

void LevelFlow::ClearWordMatches(Tile& tile) {
    if (!tile.render || !tile.render->sprite) return;
    if (!ClearMatch().accepted()) return;
    GameController::matchFound() = false;
    // Owned by the touched tile, as the touch that started it; its first step runs now.
    tile.StartCoroutine(FindNullTiles());
    playSoundEffect(engine(), Clip::Clear);
}

LevelFlow::WordVerdict LevelFlow::checkWord() const {
    if (board_->selectedTiles.size() < 3) return {WordVerdict::Kind::TooShort, ""};
    DatabaseController1* dictionary = DatabaseController1::service(engine());
    const std::optional<std::string> matched = dictionary ? dictionary->matchedWord(BoardManager::word()) : std::nullopt;
    if (!matched) return {WordVerdict::Kind::NotAWord, ""};
    return {WordVerdict::Kind::Accepted, *matched};
}

LevelFlow::WordVerdict LevelFlow::ClearMatch() {
    // The word as the dictionary matched it: what the player played, a question mark read as its
    // letter, for everything that follows (the words list, the cards, the stats, the daily).
    WordVerdict verdict = checkWord();  // not const: it is returned by move
    if (verdict.accepted()) {
        // The word's letters as they stand, before their tiles are emptied: they fly to the score.
        std::vector<WordFeedback::Letter> letters;
        for (GameObject* object : board_->selectedTiles)
            if (const Tile* t = object->GetComponent<Tile>()) letters.push_back({object->position(), t->render ? t->render->sprite : nullptr});
        const std::size_t length = BoardManager::word().size();
        int powers = 0;
        for (GameObject* object : board_->selectedTiles)
            if (const Tile* t = object->GetComponent<Tile>()) powers += t->CharacterPower != 0;
        board_->clearWordTiles();
        GameController::matchFound() = true;
        // Every emptied cell (the word's and its powers') keeps its old letter image until its
        // refill step sets both renderers.
        const int points = static_cast<int>(board_->emptyCells().size()) * kPointsACell;
        feedback_->accepted(letters, points, length);
        progressState().words.found.push_back({verdict.word, points, powers});
        if (guide) guide->wordAccepted();
    } else {
        playSoundEffect(engine(), Clip::WrongMatch);
        vibrate(engine(), Buzz::RefusedWord);
        feedback_->refused(board_->selectedTiles, verdict.kind == WordVerdict::Kind::NotAWord ? WordFeedback::Refusal::NotAWord
                                                                                              : WordFeedback::Refusal::TooShort);
        if (guide) guide->wordRefused(board_->selectedTiles);
        board_->comboCount = 0;
        BoardManager::word() = "";
    }
    board_->deselectAll();
    board_->updateCombo();
    return verdict;
}

void LevelFlow::powerFired(int power, int x, int y, bool row) {
    // The area in world units, from the board's own cells (the cell spacing is the square's size).
    const Tile* origin = board_->tileAt(0, 0);
    const PowerKind* kind = powerKind(power);
    if (!origin || !kind) return;
    const Vec3 o = origin->gameObject().position();
    const float cell = kCellSize;
    const float columns = static_cast<float>(board_->xSize), rows = static_cast<float>(board_->ySize);
    const Vec2 at{o.x + static_cast<float>(x) * cell, o.y + static_cast<float>(y) * cell};
    const Vec2 boardCentre{o.x + (columns - 1) * cell / 2, o.y + (rows - 1) * cell / 2};
    const Vec2 rowBeam{columns * cell, cell * 0.9f}, columnBeam{cell * 0.9f, rows * cell};
    const auto alongRow = [&] { feedback_->powerFired({boardCentre.x, at.y}, rowBeam, *kind); };
    const auto alongColumn = [&] { feedback_->powerFired({at.x, boardCentre.y}, columnBeam, *kind); };
    switch (kind->area) {
    case PowerArea::Block: feedback_->powerFired(at, {cell * 3, cell * 3}, *kind); break;
    case PowerArea::Line: row ? alongRow() : alongColumn(); break;
    case PowerArea::Cross: alongRow(), alongColumn(); break;
    }
}

Routine LevelFlow::FindNullTiles() {
    board_->IsShifting(true);
    for (auto [cell, sprite] : board_->lettersForEmptyCells()) {
        gui_->Score(saturatingAdd(gui_->Score(), kPointsACell));
        co_await WaitForSeconds{0.02};
        cell->showSprite(sprite);  // its own renderer and its letter image
    }

    board_->AddEffect();
    UpdateBar();
    bar_->checkStars(gui_->Score());
    board_->levelCharacters.clear();
    const GameMode mode = controller_->gameMode;
    board_->settleTargetCounts(mode);
    if (mode == GameMode::Letter && ui_->targetLetterText) ui_->targetLetterText->text = std::to_string(board_->targetLetterCount);
    if (mode == GameMode::Words && ui_->targetWordCountText) ui_->targetWordCountText->text = std::to_string(board_->targetWordCount);
    BoardManager::word() = "";
    board_->IsShifting(false);
    // Once the moves are spent the board is only being judged: nothing is dealt again.
    if (gui_->MoveCounter() > 0 && !board_->holdsAShortCommonWord()) board_->StartCoroutine(freshLetters());
}

Routine LevelFlow::freshLetters() {
    // Unscored, and a few rounds at most: a word list of odd words could never satisfy it.
    board_->IsShifting(true);
    for (int round = 0; round < 3 && !board_->holdsAShortCommonWord(); ++round) {
        engine().log().info("No common word of 3 or 4 letters is left on the board: fresh letters for its plain tiles");
        // The letter a level collects stays: trading it away would take what the player came for.
        if (board_->emptyPlainLetters(controller_->gameMode == GameMode::Letter ? board_->targetLetter : "") == 0) break;
        playSoundEffect(engine(), Clip::Clear);
        co_await WaitForSeconds{0.15};
        for (auto [cell, sprite] : board_->lettersForEmptyCells()) {
            co_await WaitForSeconds{0.02};
            cell->showSprite(sprite);
        }
        board_->levelCharacters.clear();
        if (ui_->text) ui_->text->text = kFreshLetters;
    }
    board_->IsShifting(false);
}

void LevelFlow::UpdateBar() {
    // No third threshold: nothing to measure the score against, so the bar shows full once scored.
    const int score = gui_->Score();
    const int star3 = board_->star3;
    const float f = star3 != 0 ? static_cast<float>(score) / static_cast<float>(star3) : (score > 0 ? 1.f : 0.f);
    bar_->UpdateDisplay(f);
}

void LevelFlow::nextWordShown(const std::string& word) {
    if (ui_->text) ui_->text->text = word;
}

// ---- the level end ----

Routine LevelFlow::WaitForShifting() {
    // Only the first start of the level goes on: a second would record the level twice.
    if (gui_->levelEndStarted()) co_return;
    gui_->markLevelEndStarted();
    const BoardManager* board = board_;
    co_await WaitUntil{[board] { return !board->IsShifting(); }};
    co_await WaitForSeconds{0.25};
    gui_->StartCoroutine(GameOver());
}

bool LevelFlow::ControlLevelComplete(int star) const { return levelWon(targetStatus(*board_, gui_->Score()), star); }

namespace {

WordSource dictionaryWords(Engine& engine) {
    return [&engine](std::size_t from, const EachWord& each) {
        if (DatabaseController1* dictionary = DatabaseController1::service(engine)) dictionary->forEachWordAndLetters(each, from);
    };
}

}  // namespace

// What the player is offered is a word they could know: one of the common words the board's
// letters come from (and the dictionary takes), never a long rare one; the best of the whole
// dictionary is kept beside it.
struct LevelFlow::BestMissedSearches {
    static constexpr std::size_t kLongestOffered = 8;
    BestMissedSearches(Engine& engine, const std::vector<BoardCell>& cells, const std::set<std::string>& played)
        : common(gameCommonWords(engine, kLongestOffered)), offered(cells, played, common.get()), anywhere(cells, played) {}
    // Both look at the same words each step; true once both are over.
    bool step(const WordSource& words, std::size_t count) { return BestWordSearch::stepBoth(offered, anywhere, words, count); }
    std::shared_ptr<const WordSet> common;
    BestWordSearch offered, anywhere;
};

Routine LevelFlow::findBestMissed() {
    DatabaseController1* dictionary = DatabaseController1::service(engine());
    if (!dictionary || !dictionary->ready()) co_return;
    std::set<std::string> played;
    for (const PlayedWord& w : progressState().words.found) played.insert(w.word);
    auto cells = board_->letterCells();
    // Set up in the next frame: the level end's own frame has its saved writes and its banner.
    co_await NextFrame{};
    bestSearch_ = std::make_shared<BestMissedSearches>(engine(), cells, std::move(played));
    while (!bestSearch_->step(dictionaryWords(engine()), kWordsAFrame)) co_await NextFrame{};
    finishBestMissed();
}

Routine LevelFlow::prepareBestMissed() {
    co_await WaitForSeconds{2};
    gameCommonWords(engine(), BestMissedSearches::kLongestOffered);
}

void LevelFlow::finishBestMissed() {
    if (!bestSearch_) return;
    bestSearch_->step(dictionaryWords(engine()), static_cast<std::size_t>(-1));
    LevelWords& words = progressState().words;
    if (const auto& best = bestSearch_->offered.best()) words.bestMissed = PlayedWord{best->word, best->points};
    if (const auto& best = bestSearch_->anywhere.best()) words.bestAnywhere = PlayedWord{best->word, best->points};
    words.judged = true;
    bestSearch_.reset();
}

Routine LevelFlow::GameOver() {
    const int score = gui_->Score();
    const int level = GameController::levelNumber();
    const int bestBefore = bestScore(engine().prefs(), level);
    const int star = starsFor(score, {board_->star1, board_->star2, board_->star3});
    const bool won = ControlLevelComplete(star);
    // The stars go on the map at once, won or lost, and what the level owes is noted with them
    // in one transaction; it is paid as the banner goes (or at the next start, should the game
    // be stopped in between).
    Store& store = engine().prefs();
    const LevelPlay& play = GameController::playing();
    const Boosters boosters = won && play.pays() ? board_->leftoverBoosters() : Boosters{};
    store.transaction([&] {
        std::vector<StatsWord> words;
        for (const PlayedWord& w : progressState().words.found) words.push_back({w.word, w.points, w.powers});
        if (const Date* date = play.dailyRecord()) {
            recordDailyEnd(store, engine().log(), *date, {won, star, score, progressState().words});
            recordLevelStats(store, 0, false, words);
            return;
        }
        if (star >= 1 && star <= 3) LevelsMap::CompleteLevel(engine(), level, star);
        oweLevelEnd(store, {level, score, won, boosters});
        recordLevelStats(store, level, won, words);
    });
    gui_->setResult({true, won, star});
    StartCoroutine(findBestMissed());
    ui_->showBanner(won, true);
    playSoundEffect(engine(), won ? Clip::LevelComplete : Clip::GameOver);
    vibrate(engine(), won ? Buzz::LevelWon : Buzz::LevelLost);
    co_await WaitForSeconds{1};

    settleLevelEnd(store);  // the best score; for a won level the nuts and the boosters left
    ui_->showBanner(won, false);
    co_await WaitForSeconds{0.2};
    finishBestMissed();
    if (won) {
        ui_->ShowMenuCompletePanel(star);
        ui_->showEarnings({play.pays() ? kNutsForAWonLevel : 0, boosters, play.pays() && score > bestBefore});
    } else {
        ui_->ShowMenuFailedPanel(star);
    }
    if (AdmobController::instance()) AdmobController::instance()->ShowInterstitial();
}

}  // namespace lg
