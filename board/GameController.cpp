#include "board/GameController.h"

#include "board/BoardManager.h"
#include "board/GameUtils.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Engine.h"
#include "formats/Text.h"

namespace lg {

namespace {

std::string replacePlaceholders(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

}  // namespace

std::vector<std::string> wordListEntries(std::string_view text) {
    std::vector<std::string> words;
    for (auto& entry : splitDroppingEmpty(text, "\r\n"))
        if (!GameUtils::hasSpecialChar(entry)) words.push_back(std::move(entry));
    return words;
}

void GameController::Awake() {
    instance() = this;
    readWords();
    if (const DailyPlay* d = daily()) {
        // The daily's board draws from its date: the shared list dealt afresh, as a first game
        // would deal it, whatever was played before.
        engine().random().reseed(d->seed);
        tileWordList().clear();
        listStartPosition() = charStartPosition() = 0;
        if (const auto lists = boardState().wordLists)
            for (const auto& entries : *lists) appendWords(entries);
    }
}

void GameController::OnDestroy() {
    if (instance() == this) instance() = nullptr;
}

void GameController::readWords() {
    BoardState& state = boardState();
    if (state.wordListsRead) return;
    state.wordListsRead = true;
    if (const auto kept = state.wordLists) {
        // Read by a game before on this thread: the same entries, shuffled as the files' would be.
        for (const auto& entries : *kept) appendWords(entries);
        return;
    }
    auto lists = std::make_shared<WordListEntries>();
    for (int length = 3; length <= 7; ++length) lists->push_back(LoadWordsFromLocal(length));
    state.wordLists = std::move(lists);
}

void GameController::appendWords(const std::vector<std::string>& entries) {
    tileWordList().insert(tileWordList().end(), entries.begin(), entries.end());
    GameUtils::Shuffle(tileWordList(), engine().random());
}

std::optional<std::string> wordListFault(std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0 || (u < 0x20 && c != '\r' && c != '\n' && c != '\t'))
            return std::string("holds binary data, not words");
    }
    if (text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos)
        return std::string("has lines that end in a line feed alone; a word list needs a carriage return and a line feed "
                           "after every word");
    if (wordListEntries(text).empty()) return std::string("holds no words");
    return std::nullopt;
}

std::vector<std::string> GameController::LoadWordsFromLocal(int length) {
    const std::string path = "Words/" + std::to_string(length);
    auto text = engine().resources().LoadText(path);
    if (!text) text = engine().resources().LoadText(path);
    if (!text) {
        // The game plays on with the other lists.
        engine().log().error("Word list " + path + ".txt: not found in " + engine().resources().dataDir().string() +
                             "; playing on without it");
        return {};
    }
    if (const auto fault = wordListFault(*text)) {
        engine().log().error("Word list " + engine().resources().find(path, "txt").value_or(path + ".txt").string() + ": " +
                             *fault + "; playing on without it");
        return {};
    }
    return ProcessWordsFromString(*text);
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

void GameController::SetTargets(const std::vector<std::string>& targets) {
    BoardManager* board = BoardManager::instance();
    if (!board) return;
    board->targetDescriptions.assign(10, "");
    auto target = [&](std::size_t i) { return i < targets.size() ? targets[i] : std::string(); };
    if (gameMode == GameMode::Score) {
        board->targetDescriptions[0] = getTargetPointText(target(0));
        board->targetDescriptions[1] = getTargetStarText(target(1));
    } else if (gameMode == GameMode::Letter || gameMode == GameMode::Words) {
        const auto parts = splitDroppingEmpty(target(0), "-");
        const std::string count = parts.size() > 0 ? parts[0] : "";
        const std::string second = parts.size() > 1 ? parts[1] : "";
        const int countValue = intFieldOr0(parts, 0);
        board->targetDescriptions[1] = getTargetStarText(target(1));
        if (gameMode == GameMode::Letter) {
            board->targetDescriptions[0] = getCollectLetterText(count, second);
            board->targetLetterCount = countValue;
            board->targetLetter = second;
        } else {
            board->targetDescriptions[0] = getCollectWordText(count, second);
            board->targetWordCount = countValue;
            board->targetWordType = intFieldOr0(parts, 1);
        }
    }
}

std::string GameController::getTargetPointText(const std::string& point) {
    return replacePlaceholders("Collect {0} points", {point});
}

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
    if (!levelCompleter()) return;
    for (int level = 1; level <= 50; ++level) levelCompleter()(engine(), level, engine().random().Range(1, 4));
}


}  // namespace lg
