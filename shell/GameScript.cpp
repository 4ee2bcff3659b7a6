#include "shell/GameScript.h"

#include <algorithm>

#include "ads/AdmobController.h"
#include "ads/SimulatedAdNetwork.h"
#include "app/DatabaseController1.h"
#include "app/Definitions.h"
#include "app/GameManager.h"
#include "app/TutorialController.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/ScriptDriver.h"
#include "progress/GUIManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/Store.h"
#include "formats/Daily.h"
#include "formats/PlayerStats.h"
#include "level/Daily.h"
#include "formats/Text.h"
#include "formats/PlayerData.h"
#include "map/LevelsMap.h"
#include "map/MapCamera.h"
#include "map/MapLayout.h"
#include "map/MapNote.h"
#include "map/WaypointsMover.h"
#include "progress/ProgressBarScript.h"
#include "progress/ProgressState.h"
#include "ui/MarketController.h"
#include "ui/UIController.h"
#include "ui/WordFeedback.h"
#include "ui/WordPanels.h"
#include "level/FirstWordGuide.h"

namespace lg {

namespace {

nlohmann::json boardState(const BoardManager& board) {
    nlohmann::json out;
    out["xSize"] = board.xSize;
    out["ySize"] = board.ySize;
    out["levelLoaded"] = board.levelLoaded();
    nlohmann::json cells = nlohmann::json::array();
    for (int x = 0; x < board.xSize; ++x) {
        for (int y = 0; y < board.ySize; ++y) {
            const Tile* tile = board.tileAt(x, y);
            if (!tile) continue;
            cells.push_back({{"x", x},
                             {"y", y},
                             {"letter", tile->letter()},
                             {"closed", !tile->gameObject().activeSelf()},
                             {"CharacterPower", tile->CharacterPower},
                             {"selected", tile->isSelected}});
        }
    }
    out["cells"] = std::move(cells);
    out["targets"] = board.target.fields;
    out["targetDescriptions"] = board.targetDescriptions;
    out["targetLetterCount"] = board.targetLetterCount;
    out["targetLetter"] = board.targetLetter;
    out["targetWordCount"] = board.targetWordCount;
    out["targetWordType"] = board.targetWordType;
    out["star1"] = board.star1;
    out["star2"] = board.star2;
    out["star3"] = board.star3;
    out["IsPanelActive"] = board.IsPanelActive;
    out["IsShifting"] = board.IsShifting();
    out["comboCount"] = board.comboCount;
    out["previousWord"] = board.previousWord;
    return out;
}

nlohmann::json labelText(const Label* label) { return label ? nlohmann::json(label->text) : nlohmann::json(nullptr); }
nlohmann::json pressable(const Button* button) { return button ? nlohmann::json(button->interactable) : nlohmann::json(nullptr); }
bool shown(const GameObject* object) { return object && object->activeInHierarchy(); }

nlohmann::json panelsState(const UIController& ui) {
    nlohmann::json out;
    out["openPanels"] = ui.openPanels();
    out["openPanel"] = ui.openPanel();
    out["boosterCounts"] = {{"questionCountText", labelText(ui.questionCountText)},
                            {"effect1CountText", labelText(ui.effect1CountText)},
                            {"effect2CountText", labelText(ui.effect2CountText)},
                            {"effect3CountText", labelText(ui.effect3CountText)}};
    out["boosterButtons"] = {{"questionButton", pressable(ui.questionButton)},
                             {"effect1Button", pressable(ui.effect1Button)},
                             {"effect2Button", pressable(ui.effect2Button)},
                             {"effect3Button", pressable(ui.effect3Button)}};
    out["boosterCountText"] = labelText(ui.boosterCountText);
    out["playStars"] = {shown(ui.playStar1), shown(ui.playStar2), shown(ui.playStar3)};
    out["playTargetDescriptions"] = {labelText(ui.playTargetDescription1), labelText(ui.playTargetDescription2)};
    out["targetDisplay"] = {{"gameTargetText", ui.gameTargetText && shown(&ui.gameTargetText->gameObject()) ? labelText(ui.gameTargetText) : nullptr},
                            {"targetLevelPanel", shown(ui.targetLevelPanel)},
                            {"targetLetterText", labelText(ui.targetLetterText)},
                            {"targetLetterImage", ui.targetLetterImage && ui.targetLetterImage->sprite ? nlohmann::json(ui.targetLetterImage->sprite->name) : nullptr},
                            {"targetWordPanel", shown(ui.targetWordPanel)},
                            {"targetWordCountText", labelText(ui.targetWordCountText)},
                            {"targetWordTypeText", labelText(ui.targetWordTypeText)}};
    out["soundOff"] = ui.soundButton ? shown(ui.soundButton->gameObject().child(0)) : false;
    out["musicOff"] = ui.musicButton ? shown(ui.musicButton->gameObject().child(0)) : false;
    out["vibrationOff"] = ui.vibrationButton ? shown(ui.vibrationButton->gameObject().child(0)) : false;
    return out;
}

// The stars a node shows, read from its display (not from the store).
int starsShown(const MapLevel& node) {
    int shownStars = 0;
    if (shown(node.StarsHoster))
        for (const GameObject* star : {node.Star1, node.Star2, node.Star3}) shownStars += shown(star) ? 1 : 0;
    if (shown(node.SolidStarsHoster)) {
        const GameObject* solid[4] = {node.SolidStars0, node.SolidStars1, node.SolidStars2, node.SolidStars3};
        for (int count = 0; count < 4; ++count)
            if (shown(solid[count])) shownStars = count;
    }
    return shownStars;
}

nlohmann::json mapState(const LevelsMap& map) {
    nlohmann::json out;
    nlohmann::json nodes = nlohmann::json::array();
    for (const MapLevel* node : map.GetMapLevels())
        nodes.push_back({{"name", node->gameObject().name},
                         {"Number", node->Number},
                         {"IsLocked", node->IsLocked},
                         {"lockShown", shown(node->Lock)},
                         {"stars", starsShown(*node)}});
    out["nodes"] = std::move(nodes);
    out["CharacterLevel"] = map.CharacterLevel ? nlohmann::json(map.CharacterLevel->Number) : nlohmann::json(nullptr);
    if (const WaypointsMover* mover = map.WaypointsMover) {
        const Vec3 at = mover->gameObject().position();
        out["character"] = {{"x", at.x}, {"y", at.y}, {"walking", mover->isRunning()}};
    }
    if (const MapCamera* camera = map.MapCamera) {
        const Vec3 at = camera->gameObject().position();
        out["camera"] = {{"x", at.x}, {"y", at.y}};
    }
    out["note"] = map.Note && map.Note->showing() ? nlohmann::json(map.Note->line()) : nlohmann::json(nullptr);
    return out;
}

}  // namespace

nlohmann::json gameState(Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.scenes().activeSceneName();
    out["levelNumber"] = GameController::levelNumber();
    out["GAME_MODE"] = GameController::instance() ? nlohmann::json(GameController::instance()->GAME_MODE) : nlohmann::json(nullptr);
    if (BoardManager::instance()) out.update(boardState(*BoardManager::instance()));
    if (GUIManager::instance()) {
        const GUIManager& gui = *GUIManager::instance();
        out["score"] = gui.Score();
        out["movesLeft"] = gui.MoveCounter();
        out["moveCounter"] = gui.MoveCounter();
        out["count4Ads"] = gui.count4Ads;
        if (gui.result().known)
            out["result"] = {{"won", gui.result().won}, {"stars", gui.result().stars}};
        else
            out["result"] = nullptr;
        const LevelWords& words = progressState().words;
        out["wordsFound"] = nlohmann::json::array();
        for (const PlayedWord& w : words.found) out["wordsFound"].push_back({{"word", w.word}, {"points", w.points}});
        if (const GameObject* root = engine.findRoot("WordPanels"))
            if (const WordPanels* panels = root->GetComponent<WordPanels>())
                out["wordPanels"] = {{"words", panels->wordsShown()},
                                     {"card", panels->cardShown().empty() ? nlohmann::json(nullptr) : nlohmann::json(panels->cardShown())}};
        if (gui.result().known) {
            const auto scored = [](const std::optional<PlayedWord>& w) {
                return w ? nlohmann::json{{"word", w->word}, {"points", w->points}} : nlohmann::json(nullptr);
            };
            out["bestMissed"] = scored(words.bestMissed);
            out["bestAnywhere"] = scored(words.bestAnywhere);
        }
    }
    if (const ProgressBarScript* bar = ProgressBarScript::Instance()) {
        out["litStars"] = {bar->isLit(0), bar->isLit(1), bar->isLit(2)};
        out["barFill"] = bar->slider ? bar->slider->fillAmount : 0.f;
    }
    if (const UIController* ui = UIController::instance()) out.update(panelsState(*ui));
    if (GameObject* guideObject = engine.Find("FirstWordGuide")) {
        const auto* guide = guideObject->GetComponent<FirstWordGuide>();
        const Tile* at = guide ? guide->pointedAt() : nullptr;
        out["hint"] = at ? nlohmann::json{{"x", at->xIndex}, {"y", at->yIndex}, {"letter", at->letter()}} : nlohmann::json(nullptr);
    }
    if (GameObject* row = engine.Find("WordFeedback")) {
        const auto* f = row->GetComponent<WordFeedback>();
        if (f && f->refusal() != WordFeedback::Refusal::None)
            out["feedback"] = {{"text", ""}, {"refused", WordFeedback::refusalName(f->refusal())}, {"age", f->age()}, {"points", 0}};
        else if (f && !f->text().empty())
            out["feedback"] = {{"text", f->text()}, {"refused", nullptr}, {"age", f->age()}, {"points", f->wordPoints()}};
        else
            out["feedback"] = nullptr;
    }
    if (const LevelsMap* map = LevelsMap::_instance()) out.update(mapState(*map));
    if (GameObject* shop = engine.Find("MarketController")) {
        if (const auto* market = shop->GetComponent<MarketController>()) {
            out["market"] = {{"open", shown(market->marketPanel)},
                             {"nutCountText", labelText(market->nutCountText)},
                             {"buyQm", pressable(market->buyQm)},
                             {"buyE1", pressable(market->buyE1)},
                             {"buyE2", pressable(market->buyE2)},
                             {"buyE3", pressable(market->buyE3)}};
        }
    }
    if (const GameManager* manager = GameManager::instance()) {
        out["currentScene"] = manager->currentScene;
        out["isReturning"] = manager->isReturning;
        out["faderAlpha"] = manager->faderImg ? manager->faderImg->color.a : 0.f;
        out["faderShown"] = shown(manager->faderObj);
        if (const AudioSource* music = manager->music()) out["music"] = {{"on", music->enabled()}, {"playing", music->isPlaying()}};
    }
    if (GameObject* tutorialObject = engine.Find("TutorialController")) {
        if (const auto* tutorial = tutorialObject->GetComponent<TutorialController>()) {
            out["tutorial"] = {{"open", shown(tutorial->infoPanel)},
                               {"index", tutorial->index},
                               {"pages", tutorial->tutorials.size()},
                               {"left", tutorial->left && shown(&tutorial->left->gameObject())},
                               {"right", tutorial->right && shown(&tutorial->right->gameObject())}};
        }
    }
    out["nutCount"] = engine.prefs().GetInt("NutCount", 0);
    out["daily"] = dailyJson(engine);
    if (const auto* network = dynamic_cast<const ads::SimulatedAdNetwork*>(ads::AdNetwork::current())) {
        const auto s = network->status();
        out["banner"] = {{"shown", s.bannerShown}, {"placement", "bottom"}, {"height", s.bannerHeight}};
        out["interstitial"] = {{"loaded", s.interstitialLoaded}, {"showing", s.interstitialShowing}, {"shown", s.interstitialsShown}};
        out["video"] = {{"loaded", s.videoLoaded}, {"showing", s.videoShowing}, {"secondsLeft", s.videoSecondsLeft}};
        out["rewarded"] = AdmobController::instance() && AdmobController::instance()->rewarded();
    }
    out["lastOpenedUrl"] = engine.application().lastOpenedUrl();
    out["lastShared"] = engine.application().lastShared();
    out["reducedMotion"] = reducedMotion(engine.prefs(), engine.application().systemReducesMotion());
    out["vibrations"] = engine.application().vibrations();
    out["word"] = BoardManager::word();
    out["tileWordList"] = GameController::tileWordList().size();
    out["listStartPosition"] = GameController::listStartPosition();
    out["charStartPosition"] = GameController::charStartPosition();
    return out;
}

nlohmann::json cardJson(Engine& engine, const std::string& word) {
    static constexpr const char* kStatus[] = {"defined", "none", "coming", "missing"};
    const WordCard card = Definitions::of(engine).lookUp(word);
    nlohmann::json out{{"word", card.word}, {"status", kStatus[static_cast<int>(card.status)]}, {"text", card.glossLine()}};
    out["base"] = card.base.empty() ? nlohmann::json(nullptr) : nlohmann::json(card.base);
    out["partOfSpeech"] = card.partOfSpeech.empty() ? nlohmann::json(nullptr) : nlohmann::json(card.partOfSpeech);
    out["gloss"] = card.gloss.empty() ? nlohmann::json(nullptr) : nlohmann::json(card.gloss);
    // A word is letters only: "%", "_" or a question mark's "&" make none (and are never wildcards).
    const bool letters = !card.word.empty() && std::all_of(card.word.begin(), card.word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    DatabaseController1* dictionary = DatabaseController1::service(engine);
    if (!letters || (dictionary && dictionary->ready())) {
        std::string upper = card.word;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out["valid"] = letters && dictionary->isWordExists(upper);
        if (!out["valid"].get<bool>()) {
            out["status"] = "not a word";
            out["text"] = "Not a word";
        }
    }
    return out;
}

nlohmann::json dailyJson(Engine& engine) {
    const BoardState& board = boardState();
    const Date today = Date::today();
    const Date date = board.daily ? board.daily->date : today;
    const auto result = dailyResult(engine.prefs(), date);
    // The streaks as of the date open: the dates won in a row up to it (today's when none is).
    const DailyStreaks streaks = dailyStreaks(engine.prefs(), date);
    return {{"date", date.text()},
            {"playing", GameController::playing().dailyRecord() != nullptr},
            {"status", !result ? "not played" : result->won ? "won" : "lost"},
            {"stars", result ? result->stars : 0},
            {"score", result ? nlohmann::json(result->score) : nlohmann::json(nullptr)},
            {"streak", streaks.current},
            {"bestStreak", streaks.best},
            {"share", result ? nlohmann::json(dailyShareText(date, *result, streaks.current)) : nlohmann::json(nullptr)}};
}

nlohmann::json statsJson(Engine& engine) {
    const PlayerStats s = readStats(engine.prefs(), levelsOnTheMap(engine));
    return {{"levelsWon", s.levelsWon},     {"stars", s.stars},
            {"starsPossible", s.starsPossible}, {"wordsFound", s.wordsFound},
            {"longestWord", s.longestWord},  {"bestWord", s.bestWord},
            {"bestWordPoints", s.bestWordPoints}, {"averageWordLength", s.averageWordLength()},
            {"nutsEarned", s.nutsEarned},    {"nutsSpent", s.nutsSpent},
            {"powersFired", s.powersFired}};
}

void addGameCommands(ScriptDriver& driver, Engine& engine, std::ostream& out) {
    driver.setCommand("level", [&driver, &engine](const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("usage: level N");
        const long number = parseCount(args[0], "the level number");
        if (number > 1000000) throw ScriptError("there is no level " + args[0]);
        GameController::levelNumber() = static_cast<int>(number);
        engine.scenes().LoadScene("Game");
        driver.frames(2);  // the load, then the board's start-up
    });
    driver.setCommand("set-pref", [&engine](const std::vector<std::string>& args) {
        if (args.size() < 2) throw ScriptError("usage: set-pref KEY VALUE");
        std::string value = args[1];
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
        if (!openDaily(engine, *date)) throw ScriptError("the daily puzzle of " + args[0] + " cannot be made (see the log)");
        driver.frames(2);  // the load, then the board's start-up
    });
    driver.setCommand("stats", [&engine, &out](const std::vector<std::string>& args) {
        if (!args.empty()) throw ScriptError("usage: stats");
        out << jsonLine(statsJson(engine)) << std::endl;
    });
    driver.setCommand("state", [&engine, &out](const std::vector<std::string>& args) {
        if (!args.empty()) throw ScriptError("usage: state");
        out << jsonLine(gameState(engine)) << std::endl;
    });
}

}  // namespace lg
