/*
 * Gives scripts their game commands and builds the JSON they print. addGameCommands registers
 * handlers on the driver: some change the game and run the frames it needs to settle, others print
 * one line made by gameState, cardJson or statsJson. A handler reports wrong arguments by throwing
 * ScriptError.
 */
#include "shell/GameScript.h"

#include <algorithm>
#include <cctype>

#include "ads/AdsScriptState.h"
#include "app/AppScriptState.h"
#include "app/DatabaseController1.h"
#include "app/Definitions.h"
#include "board/BoardScriptState.h"
#include "board/GameController.h"
#include "engine/headless/ScriptDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/Daily.h"
#include "formats/PlayerStats.h"
#include "formats/Text.h"
#include "level/Daily.h"
#include "level/LevelScriptState.h"
#include "map/MapLayout.h"
#include "map/MapScriptState.h"
#include "progress/ProgressScriptState.h"
#include "ui/UiScriptState.h"

namespace lg {

nlohmann::json gameState(Engine& engine) {
    // Each folder reports its own part; the object's keys are sorted, so the order written here
    // does not change the line printed.
    nlohmann::json out;
    out["scene"] = engine.scenes().activeSceneName();
    describeBoard(out);
    describeProgress(out);
    describeUi(engine, out);
    describeLevel(engine, out);
    describeMap(out);
    describeApp(engine, out);
    describeAds(out);
    // What the game asked of the platform.
    out["lastOpenedUrl"] = engine.application().lastOpenedUrl();
    out["lastShared"] = engine.application().lastShared();
    out["vibrations"] = engine.application().vibrations();
    return out;
}

// Joins two sources: Definitions supplies the card, and the dictionary decides whether the word
// counts in play. While the dictionary isn't ready, a word of letters gets no "valid" key at all,
// so a reader must not take its absence for false.
nlohmann::json cardJson(Engine& engine, const std::string& word) {
    // Indexed by the number of card.status, so the order must follow that enum; a status added
    // there needs its text here.
    static constexpr const char* kStatus[] = {"defined", "none", "coming", "missing"};
    const WordCard card = Definitions::of(engine).lookUp(word);
    nlohmann::json out{{"word", card.word}, {"status", kStatus[static_cast<int>(card.status)]}, {"text", card.glossLine()}};
    // Empty fields are written as null, so the keys are there for every word.
    out["base"] = card.base.empty() ? nlohmann::json(nullptr) : nlohmann::json(card.base);
    out["partOfSpeech"] = card.partOfSpeech.empty() ? nlohmann::json(nullptr) : nlohmann::json(card.partOfSpeech);
    out["gloss"] = card.gloss.empty() ? nlohmann::json(nullptr) : nlohmann::json(card.gloss);
    // A word is letters only: "%", "_" or a question mark's "&" make none (and are never wildcards).
    const bool letters = !card.word.empty() && std::all_of(card.word.begin(), card.word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    DatabaseController1* dictionary = DatabaseController1::service(engine);
    // A text that isn't all letters is refused at once, without waiting for the dictionary.
    if (!letters || (dictionary && dictionary->ready())) {
        std::string upper = card.word;
        // The dictionary is asked in capitals, while the card's word is in small letters. The cast
        // to unsigned char matters because std::toupper is undefined for negative values.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The order of the && matters: dictionary may be null here when letters is false, and the
        // short circuit keeps it from being used.
        out["valid"] = letters && dictionary->isWordExists(upper);
        // The dictionary's refusal overrides the status and text from the card; base, part of
        // speech and gloss stay as they were looked up.
        if (!out["valid"].get<bool>()) {
            out["status"] = "not a word";
            out["text"] = "Not a word";
        }
    }
    return out;
}

nlohmann::json statsJson(Engine& engine) {
    // The map's level count is passed in because the saved preferences are read against it.
    const PlayerStats s = readStats(engine.prefs(), levelsOnTheMap(engine));
    return {{"levelsWon", s.levelsWon}, {"stars", s.stars}, {"starsPossible", s.starsPossible}, {"wordsFound", s.wordsFound}, {"longestWord", s.longestWord}, {"bestWord", s.bestWord}, {"bestWordPoints", s.bestWordPoints}, {"averageWordLength", s.averageWordLength()}, {"nutsEarned", s.nutsEarned}, {"nutsSpent", s.nutsSpent}, {"powersFired", s.powersFired}};
}

// The handlers keep references to the driver, the engine and the stream, so all three must outlive
// the last command run.
void addGameCommands(ScriptDriver& driver, Engine& engine, std::ostream& out) {
    driver.setCommand("level", [&driver, &engine](const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("usage: level N");
        const long number = parseCount(args[0], "the level number");
        // The same upper limit as --level, and it keeps the cast to int below from losing
        // anything.
        if (number > 1000000) throw ScriptError("there is no level " + args[0]);
        GameController::levelNumber() = static_cast<int>(number);
        engine.scenes().LoadScene("Game");
        driver.frames(2);  // the load, then the board's start-up
    });
    driver.setCommand("set-pref", [&engine](const std::vector<std::string>& args) {
        if (args.size() < 2) throw ScriptError("usage: set-pref KEY VALUE");
        std::string value = args[1];
        // Joins the remaining arguments with single spaces, so "set-pref Name two words" stores
        // "two words" under Name.
        for (std::size_t i = 2; i < args.size(); ++i) value += " " + args[i];
        int number = 0;
        // A whole number is stored as an int, anything else as text.
        if (parseInt(value, number)) engine.prefs().SetInt(args[0], number);
        else engine.prefs().SetString(args[0], value);
    });
    driver.setCommand("define", [&engine, &out](const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("usage: define WORD");
        out << jsonLine(cardJson(engine, args[0])) << std::endl;
    });
    driver.setCommand("daily", [&driver, &engine](const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("usage: daily YYYY-MM-DD");
        const auto date = Date::parse(args[0]);
        if (!date) throw ScriptError("not a date: " + args[0] + " (YYYY-MM-DD, from 1970)");
        // Checked before any frame runs, so a puzzle that can't be made ends the command here.
        if (!openDaily(engine, *date)) throw ScriptError("the daily puzzle of " + args[0] + " cannot be made (see the log)");
        driver.frames(2);  // the load, then the board's start-up
    });
    driver.setCommand("stats", [&engine, &out](const std::vector<std::string>& args) {
        if (!args.empty()) throw ScriptError("usage: stats");
        out << jsonLine(statsJson(engine)) << std::endl;
    });
    driver.setCommand("state", [&engine, &out](const std::vector<std::string>& args) {
        if (!args.empty()) throw ScriptError("usage: state");
        // The same line the application's state report gives, since both come from gameState.
        out << jsonLine(gameState(engine)) << std::endl;
    });
}

}  // namespace lg
