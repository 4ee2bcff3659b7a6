#include "level/Daily.h"
#include "tools/bot/LevelBot.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "progress/GUIManager.h"
#include "app/AppState.h"
#include "session/GameSession.h"
#include "engine/store/Store.h"
#include "engine/render/Canvas.h"
#include "formats/PlayerData.h"
#include "formats/Powers.h"
#include "formats/Scoring.h"
#include "ui/Boosters.h"
#include "ui/MarketController.h"
#include "ui/TargetStatus.h"
#include "ui/UIController.h"

namespace lg::bot {

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string trimmedUpper(std::string w) {
    while (!w.empty() && (w.back() == '\r' || w.back() == '\n' || w.back() == ' ')) w.pop_back();
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return w;
}

void addWord(std::vector<Vocabulary::Word>& words, const std::string& text, std::size_t maxLength) {
    if (text.size() < 3 || text.size() > maxLength) return;
    Vocabulary::Word w;
    w.text = text;
    for (char c : text) {
        if (c < 'A' || c > 'Z') return;
        ++w.counts[static_cast<std::size_t>(c - 'A')];
        w.letters |= 1u << (c - 'A');
    }
    words.push_back(std::move(w));
}

// What the board offers this move: the letters of its open cells, the question marks, the
// power tiles, and the level's target still to meet.
struct Board {
    std::array<std::vector<Tile*>, 26> byLetter;
    std::vector<Tile*> wildcards;  // question marks: any one letter
    int columns = 0, rows = 0;
    char targetLetter = 0;  // mode 1, while letters are still to collect
    int targetLength = 0;   // mode 2, while words are still to make
    std::vector<std::vector<bool>> open;
};

Board readBoard(const BoardManager& board) {
    Board b;
    b.columns = board.xSize;
    b.rows = board.ySize;
    b.open.assign(static_cast<std::size_t>(b.columns), std::vector<bool>(static_cast<std::size_t>(b.rows), false));
    for (int x = 0; x < board.xSize; ++x)
        for (int y = 0; y < board.ySize; ++y) {
            Tile* t = board.tileAt(x, y);
            if (!t || !t->gameObject().activeSelf()) continue;
            b.open[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
            const std::string letter = t->letter();
            if (letter == "&") b.wildcards.push_back(t);
            else if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z')
                b.byLetter[static_cast<std::size_t>(letter[0] - 'A')].push_back(t);
        }
    const GameMode mode = GameController::currentMode();
    if (mode == GameMode::Letter && board.targetLetterCount > 0 && board.targetLetter.size() == 1) b.targetLetter = board.targetLetter[0];
    if (mode == GameMode::Words && board.targetWordCount > 0) b.targetLength = board.targetWordType;
    // Power tiles first in each letter's list: a strong player uses them.
    for (auto& tiles : b.byLetter)
        std::stable_sort(tiles.begin(), tiles.end(), [](const Tile* a, const Tile* c) { return a->CharacterPower > c->CharacterPower; });
    return b;
}

// Cells a power tile would empty besides itself (about: a line power is a row or a column).
int powerReach(const Board& b, const Tile& t) {
    auto open = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < b.columns && y < b.rows && b.open[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    };
    const PowerKind* power = powerKind(t.CharacterPower);
    if (!power) return 0;
    if (power->area == PowerArea::Line) return (b.columns + b.rows) / 2 - 1;  // a row or a column: about half of both
    int cells = 0;
    for (int x = 0; x < b.columns; ++x)
        for (int y = 0; y < b.rows; ++y)
            cells += (x != t.xIndex || y != t.yIndex) && open(x, y) && inPowerArea(power->area, t.xIndex, t.yIndex, x, y, true) ? 1 : 0;
    return cells;
}

struct Choice {
    std::vector<Tile*> tiles;
    std::string word;
    long value = -1;
};

// The tiles that spell a word on this board, into `tiles` (emptied when it cannot be spelled).
void spell(const Board& b, const Vocabulary::Word& w, std::vector<Tile*>& tiles) {
    std::array<std::size_t, 26> used{};
    std::size_t wild = 0;
    tiles.clear();
    for (char c : w.text) {
        const auto i = static_cast<std::size_t>(c - 'A');
        if (used[i] < b.byLetter[i].size()) tiles.push_back(b.byLetter[i][used[i]++]);
        else if (wild < b.wildcards.size()) tiles.push_back(b.wildcards[wild++]);
        else return tiles.clear();
    }
}

// How much a word is worth to this player now: the target first, then points.
constexpr long kTargetWorth = 1000;
long worth(const Board& b, const Vocabulary::Word& w, const std::vector<Tile*>& tiles, const Player& p) {
    long cells = static_cast<long>(w.text.size());
    if (p.powerAware)
        for (const Tile* t : tiles) cells += powerReach(b, *t);
    if (p.targetBlind) return cells * kPointsACell;
    long target = 0;
    if (b.targetLetter) {
        for (const Tile* t : tiles) target += t->letter()[0] == b.targetLetter ? 1 : 0;
    }
    if (b.targetLength && static_cast<int>(w.text.size()) == b.targetLength) target = 1;
    return target * kTargetWorth + cells * kPointsACell;
}

struct Pick {
    Choice best;
    int playable = 0;
};

Pick choose(const Board& b, const Vocabulary& vocabulary, const Player& player, std::mt19937_64& rng) {
    std::array<int, 26> have{};
    for (std::size_t i = 0; i < 26; ++i) have[i] = static_cast<int>(b.byLetter[i].size());
    const int wild = static_cast<int>(b.wildcards.size());
    std::uint32_t onBoard = 0;
    for (std::size_t i = 0; i < 26; ++i) onBoard |= have[i] > 0 ? 1u << i : 0u;
    Pick pick;
    std::vector<const Vocabulary::Word*> ties;
    std::vector<Tile*> tiles;  // one buffer for every word tried
    struct Seen {
        const Vocabulary::Word* word;
        long value;
    };
    std::vector<Seen> seen;  // every playable word, for a player who does not always play the best
    const bool loose = player.topK != 1 || player.shorter > 0;
    // A word of six or seven letters comes to mind on a share of moves only.
    const std::size_t longest =
        player.longShare > 0 && std::uniform_real_distribution<double>(0, 1)(rng) < player.longShare ? reachOf(player) : player.maxLength;
    for (const auto& w : vocabulary.words()) {
        if (w.text.size() > longest) continue;
        // Each letter the board lacks altogether takes a question mark: most words end here.
        if (std::popcount(w.letters & ~onBoard) > wild) continue;
        int missing = 0;
        for (std::uint32_t rest = w.letters; rest && missing <= wild; rest &= rest - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(rest));
            missing += std::max(0, w.counts[i] - have[i]);
        }
        if (missing > wild) continue;
        ++pick.playable;
        spell(b, w, tiles);
        const long value = worth(b, w, tiles, player);
        if (loose) seen.push_back({&w, value});
        if (value > pick.best.value) {
            pick.best = {tiles, w.text, value};
            ties.assign(1, &w);
        } else if (value == pick.best.value) {
            ties.push_back(&w);
        }
    }
    if (loose && !seen.empty()) {
        // A player who settles: now and then a shorter word than its best, and one of its few
        // best words rather than the very best; but never one that does less for the target
        // (a player who has read the start panel keeps to it).
        std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& c) { return a.value > c.value; });
        const long targetPart = seen.front().value / kTargetWorth;
        std::erase_if(seen, [targetPart](const Seen& x) { return x.value / kTargetWorth != targetPart; });
        const std::size_t bestLength = seen.front().word->text.size();
        if (std::uniform_real_distribution<double>(0, 1)(rng) < player.shorter) {
            std::vector<Seen> shorter;
            for (const Seen& x : seen)
                if (x.word->text.size() < bestLength) shorter.push_back(x);
            if (!shorter.empty()) seen = std::move(shorter);
        }
        const std::size_t k = player.topK <= 0 ? seen.size() : std::min<std::size_t>(static_cast<std::size_t>(player.topK), seen.size());
        const Seen& chosen = seen[std::uniform_int_distribution<std::size_t>(0, k - 1)(rng)];
        spell(b, *chosen.word, tiles);
        pick.best = {tiles, chosen.word->text, chosen.value};
        return pick;
    }
    // Among words worth the same, any: the seed decides, as a player's eye would.
    if (ties.size() > 1) {
        const auto* w = ties[std::uniform_int_distribution<std::size_t>(0, ties.size() - 1)(rng)];
        spell(b, *w, tiles);
        pick.best = {tiles, w->text, pick.best.value};
    }
    return pick;
}

}  // namespace

void removeSave(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db.copy"}) std::filesystem::remove(folder / name, ec);
}

// The frames of a game as the player sits through them: with ads, each interstitial that shows is
// looked at for a while and closed.
class LevelBot::Frames {
public:
    Frames(Engine& engine, ads::SimulatedAdNetwork* network, double closeAfter)
        : engine_(engine), network_(network), closeAfter_(closeAfter) {}
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.step(kFrame);
            if (!network_) continue;
            const auto status = network_->status();
            const double now = engine_.time().time;
            if (status.interstitialsShown > static_cast<int>(shown_.size())) shown_.push_back(now);
            if (status.interstitialShowing && !shown_.empty() && now - shown_.back() >= closeAfter_ - kFrame / 2)
                if (GameObject* close = engine_.Find("closeAd")) close->GetComponent<Button>()->onClick();
        }
    }
    // An interstitial covers the game: the player can touch nothing else.
    [[nodiscard]] bool adShowing() const { return network_ && network_->status().interstitialShowing; }
    [[nodiscard]] const std::vector<double>& shown() const { return shown_; }

private:
    Engine& engine_;
    ads::SimulatedAdNetwork* network_;
    double closeAfter_;
    std::vector<double> shown_;  // when each interstitial showed, by the game's clock
};

namespace {

// The lines of the files, each in capitals (a missing file gives nothing).
std::vector<std::string> readWords(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> out;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) out.push_back(trimmedUpper(line));
    }
    return out;
}

// SCOWL's lists of the sizes up to `size` (American, British, Canadian and common spellings).
std::vector<std::filesystem::path> scowlFiles(int size) {
    const char* dir = std::getenv("SCOWL_DIR");
    const std::filesystem::path scowl = dir && *dir ? dir : "/usr/share/dict/scowl";
    if (!std::filesystem::is_directory(scowl))
        throw std::runtime_error("the bot's players need SCOWL's word lists in " + scowl.string() + " (Debian's scowl, or SCOWL_DIR)");
    std::vector<std::filesystem::path> files;
    for (int s : {10, 20, 35, 40, 50})
        if (s <= size)
            for (const char* kind : {"english", "american", "british", "canadian"}) files.push_back(scowl / (std::string(kind) + "-words." + std::to_string(s)));
    return files;
}

// Whether a player knows a word, when it knows only a part of its words: the same part always,
// picked by the word and the player's name.
bool knowsWord(const std::string& word, const Player& p) {
    if (p.knows >= 1) return true;
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : std::string(p.name) + "/" + word) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return static_cast<double>(h % 10000) / 10000.0 < p.knows;
}

}  // namespace

Vocabulary Vocabulary::fromFile(const std::filesystem::path& wordsFile, std::size_t maxLength) {
    return fromWords(readWords({wordsFile}), maxLength);
}

Vocabulary Vocabulary::fromLists(const std::filesystem::path& dataDir, std::size_t maxLength) {
    std::vector<std::filesystem::path> files;
    for (std::size_t n = 3; n <= std::min<std::size_t>(maxLength, 7); ++n) files.push_back(dataDir / "Words" / (std::to_string(n) + ".txt"));
    return fromWords(readWords(files), maxLength);
}

Vocabulary Vocabulary::fromWords(const std::vector<std::string>& words, std::size_t maxLength) {
    Vocabulary v;
    for (const auto& w : words) addWord(v.words_, w, maxLength);
    std::stable_sort(v.words_.begin(), v.words_.end(), [](const Word& a, const Word& b) { return a.text.size() > b.text.size(); });
    return v;
}

LevelBot::LevelBot(const std::filesystem::path& dataDir, const std::filesystem::path& saveDir, std::filesystem::path baseDir)
    : dataDir_(dataDir), saveDir_(saveDir), baseDir_(std::move(baseDir)) {}

std::filesystem::path LevelBot::dataFile(const std::filesystem::path& relative) const {
    if (baseDir_.empty() || std::filesystem::exists(dataDir_ / relative)) return dataDir_ / relative;
    return baseDir_ / relative;
}

LevelBot::~LevelBot() = default;

const Vocabulary& LevelBot::vocabulary(int number) {
    auto& known = vocabularies_[number];
    if (known) return *known;
    const Player& p = player(number);
    const std::filesystem::path dictionary = dataFile("dictionary/words.txt");
    std::vector<std::string> words;
    switch (p.words) {
    case Words::Dictionary: words = readWords({dictionary}); break;
    case Words::Refill: {
        std::vector<std::filesystem::path> files;
        for (int n = 3; n <= 7; ++n) files.push_back(dataFile("Words/" + std::to_string(n) + ".txt"));
        words = readWords(files);
        break;
    }
    case Words::Tiny:
    case Words::Small:
    case Words::Common:
    case Words::Everyday: {
        // SCOWL's words of those sizes that the game's dictionary takes, each once.
        if (!dictionaryWords_) {
            const auto all = readWords({dictionary});
            dictionaryWords_ = std::make_unique<std::unordered_set<std::string>>(all.begin(), all.end());
        }
        std::unordered_set<std::string> seen;
        const int size = p.words == Words::Tiny ? 10 : (p.words == Words::Small ? 20 : (p.words == Words::Common ? 35 : 50));
        for (const auto& w : readWords(scowlFiles(size)))
            if (dictionaryWords_->contains(w) && seen.insert(w).second) words.push_back(w);
        std::sort(words.begin(), words.end());
        break;
    }
    }
    std::erase_if(words, [&](const std::string& w) { return !knowsWord(w, p); });
    known = std::make_unique<Vocabulary>(Vocabulary::fromWords(words, reachOf(p)));
    return *known;
}

std::unique_ptr<GameSession> LevelBot::newGame(std::uint64_t engineSeed, const std::optional<ads::SimulatedAdSettings>& ads,
                                               bool keepSave) {
    // A fresh game: a new save (no boosters, no stars), a session of its own (everything as at
    // launch), and the seed's randomness for the supply's order, the first fill and the powers.
    if (!keepSave) removeSave(saveDir_);
    EngineConfig config;
    config.dataDir = dataDir_.string();
    config.baseDataDir = baseDir_.string();
    config.saveDir = saveDir_.string();
    config.seed = engineSeed;
    // The dictionary stays open from game to game: it is read-only, and opening and checking it
    // again would take most of a game's time.
    auto session = std::make_unique<GameSession>(SessionSettings{
        .engine = config, .audio = nullptr, .ads = ads, .lockSaveFolder = true, .dictionary = dictionary_, .wordLists = wordLists_});
    session->engine().log().setStderr(false);
    session->start();
    return session;
}

GameReport LevelBot::play(int level, int playerNumber, std::uint64_t seed, long dailyDay, Visit visit) {
    const auto start = std::chrono::steady_clock::now();
    GameReport r;
    r.level = level;
    r.player = playerNumber;
    r.seed = seed;
    const Player& who = player(playerNumber);
    const Vocabulary& words = vocabulary(playerNumber);
    std::mt19937_64 rng(seed * 7919 + static_cast<std::uint64_t>(level));
    const auto session = newGame(seed * 1000003 + static_cast<std::uint64_t>(level), std::nullopt, visit.keepSave);
    if (dailyDay >= 0) {
        session->makeCurrent();
        if (!openDaily(session->engine(), Date::fromDayNumber(dailyDay))) return r;
    } else {
        session->openLevel(level);
    }
    Frames frames(session->engine(), nullptr, 0);
    playOpenLevel(*session, who, words, rng, frames, 0, r, visit);
    if (r.loaded) r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

void LevelBot::playOpenLevel(GameSession& session, const Player& who, const Vocabulary& words, std::mt19937_64& rng, Frames& frames,
                             double think, GameReport& r, Visit visit) {
    Engine& engine = session.engine();
    frames.run(2);
    BoardManager* board = BoardManager::instance();
    GUIManager* gui = GUIManager::instance();
    if (!dictionary_) dictionary_ = session.dictionary();
    if (!wordLists_) wordLists_ = session.wordLists();
    if (!board || !gui || !board->levelLoaded() || !UIController::instance()) return;
    r.loaded = true;
    const int goalAtStart = board->targetLetterCount + board->targetWordCount;  // the mode's own count
    UIController::instance()->PlayMenuPlayPanel();
    frames.run(1);
    if (who.boosters > 0) {
        // A player who owns boosters places them all as the level starts, through the booster panel.
        for (const auto& kind : kBoosterKinds) engine.prefs().SetInt(kind.countKey, who.boosters);
        UIController& ui = *UIController::instance();
        ui.ShowEffectPanel();
        for (int n = 0; n < who.boosters; ++n) {
            ui.decreaseQuestionCount();
            ui.decreaseEffect1Count();
            ui.decreaseEffect2Count();
            ui.decreaseEffect3Count();
        }
        ui.CloseEffectPanel();
        frames.run(1);
    } else if (visit.placeOwned) {
        // A level that has beaten it: every booster it owns goes on the board.
        UIController& ui = *UIController::instance();
        ui.ShowEffectPanel();
        // The booster panel's buttons, in the order of kBoosterKinds.
        const auto placeOne = [&ui](std::size_t kind) {
            switch (kind) {
            case 0: ui.decreaseQuestionCount(); break;
            case 1: ui.decreaseEffect1Count(); break;
            case 2: ui.decreaseEffect2Count(); break;
            default: ui.decreaseEffect3Count(); break;
            }
        };
        for (std::size_t kind = 0; kind < std::size(kBoosterKinds); ++kind)
            for (int n = engine.prefs().GetInt(kBoosterKinds[kind].countKey, 0); n > 0; --n) {
                placeOne(kind);
                ++r.boostersPlaced;
            }
        ui.CloseEffectPanel();
        frames.run(1);
    }

    const long thinkFrames = std::lround(think / kFrame);
    long thought = 0;  // frames spent looking at this move's board
    long playableTotal = 0;
    r.fewestWords = -1;
    for (int guard = 0; guard < 100000 && !gui->result().known; ++guard) {
        if (board->IsShifting() || board->IsPanelActive || gui->MoveCounter() <= 0 || frames.adShowing()) {
            frames.run(1);
            continue;
        }
        if (thought < thinkFrames) {
            ++thought;
            frames.run(1);
            continue;
        }
        thought = 0;
        const Board b = readBoard(*board);
        const Pick pick = choose(b, words, who, rng);
        playableTotal += pick.playable;
        r.fewestWords = r.fewestWords < 0 ? pick.playable : std::min(r.fewestWords, pick.playable);
        std::vector<Tile*> tiles = pick.best.tiles;
        if (tiles.empty()) {
            // Nothing this player knows: a move spent on letters that make no word.
            ++r.deadMoves;
            for (auto& letters : b.byLetter)
                for (Tile* t : letters)
                    if (tiles.size() < 3) tiles.push_back(t);
        } else {
            r.words.push_back(pick.best.word);
        }
        if (tiles.empty()) break;
        for (Tile* t : tiles) t->OnMouseDown();
        tiles.front()->OnMouseDown();
        ++r.moves;
        frames.run(1);
    }
    frames.run(1);
    r.score = gui->Score();
    r.stars = gui->result().stars;
    r.won = gui->result().won;
    r.goalDone = std::max(0, goalAtStart - std::max(0, board->targetLetterCount + board->targetWordCount));
    r.targetMet = mainTargetMet(targetStatus(*board, r.score));  // the game's own verdict on the goal
    r.wordsPerMove = r.moves > 0 ? static_cast<double>(playableTotal) / r.moves : 0;
    if (r.fewestWords < 0) r.fewestWords = 0;
}

AdRunReport LevelBot::playRun(const std::vector<int>& levels, int playerNumber, std::uint64_t seed, const AdRun& run) {
    AdRunReport out;
    out.player = playerNumber;
    out.seed = seed;
    const Player& who = player(playerNumber);
    const Vocabulary& words = vocabulary(playerNumber);
    std::mt19937_64 rng(seed * 7919);
    ads::SimulatedAdSettings settings = run.ads;
    settings.settle = true;  // each frame waits for the network's events: the run repeats exactly
    settings.seed = seed;
    const auto session = newGame(seed * 1000003, settings);
    Engine& engine = session->engine();
    const LogCapture log(engine.log());
    Frames frames(engine, session->adNetwork(), run.closeAfter);
    frames.run(60);  // a second on the menu
    for (const int level : levels) {
        const auto start = std::chrono::steady_clock::now();
        GameReport r;
        r.level = level;
        r.player = playerNumber;
        r.seed = seed;
        session->openLevel(level);
        playOpenLevel(*session, who, words, rng, frames, run.think, r);
        // The result panel opens with its interstitial: the ad looked at and closed, the panel read.
        for (int i = 0; i < 600 && UIController::instance() && UIController::instance()->openPanel().empty(); ++i) frames.run(1);
        while (frames.adShowing()) frames.run(1);
        frames.run(static_cast<int>(std::lround(run.think / kFrame)));
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        out.levels.push_back(std::move(r));
    }
    out.gameSeconds = engine.time().time;
    out.interstitials = frames.shown();
    for (const auto& line : log.lines())
        if (line.find(" event received") != std::string::npos) ++out.adLog[line];
    return out;
}

int AdRunReport::moves() const {
    int n = 0;
    for (const auto& r : levels) n += r.moves;
    return n;
}

double AdRunReport::shortestGap() const {
    double gap = 0;
    for (std::size_t i = 1; i < interstitials.size(); ++i) {
        const double g = interstitials[i] - interstitials[i - 1];
        gap = i == 1 ? g : std::min(gap, g);
    }
    return gap;
}

ShopReport LevelBot::shop(std::uint64_t seed, bool watchVideo, bool buy) {
    ShopReport r;
    const auto session = newGame(seed, ads::SimulatedAdSettings{.fillRate = 1, .latency = 1, .videoSeconds = 15, .settle = true, .seed = seed},
                                 /*keepSave=*/true);
    Engine& engine = session->engine();
    Frames frames(engine, nullptr, 0);
    engine.scenes().LoadScene("MapMenu");
    frames.run(120);  // the map, and the video loaded
    Store& prefs = engine.prefs();
    r.nutsBefore = prefs.GetInt(keys::NutCount, 0);
    GameObject* shopObject = engine.Find("MarketController");
    auto* market = shopObject ? shopObject->GetComponent<MarketController>() : nullptr;
    if (!market) return r;
    market->ShowMarketPanel();
    frames.run(2);
    if (watchVideo) {
        if (GameObject* button = engine.Find("ShowRewardBasedVideo"); button && button->GetComponent<Button>()) {
            button->GetComponent<Button>()->onClick();
            // A video lasts 15 s; the nuts come in the frame after the network reports the reward.
            for (int frame = 0; frame < 60 * 20 && prefs.GetInt(keys::NutCount, 0) == r.nutsBefore; ++frame) frames.run(1);
            frames.run(2);
            if (GameObject* close = engine.Find("closeAd"); close && close->GetComponent<Button>()) close->GetComponent<Button>()->onClick();
            frames.run(2);
        }
        r.videoNuts = prefs.GetInt(keys::NutCount, 0) - r.nutsBefore;
    }
    if (buy) {
        // The shop's buttons, in the order of kBoosterKinds.
        const auto buyOne = [market](int kind) {
            switch (kind) {
            case 0: market->buyQM(); break;
            case 1: market->buyEffect1(); break;
            case 2: market->buyEffect2(); break;
            default: market->buyEffect3(); break;
            }
        };
        for (int kind = static_cast<int>(std::size(kBoosterKinds)) - 1; kind >= 0; --kind)
            while (prefs.GetInt(keys::NutCount, 0) >= kBoosterKinds[kind].price) {
                const int before = prefs.GetInt(keys::NutCount, 0);
                buyOne(kind);
                if (prefs.GetInt(keys::NutCount, 0) == before) break;
                ++r.bought;
            }
    }
    market->CloseMarketPanel();
    frames.run(1);
    r.nutsAfter = prefs.GetInt(keys::NutCount, 0);
    for (const auto& kind : kBoosterKinds) r.owned += std::max(0, prefs.GetInt(kind.countKey, 0));
    return r;
}

std::string toJson(const GameReport& r) {
    nlohmann::json j = {{"level", r.level}, {"bot", player(r.player).name}, {"seed", r.seed}, {"loaded", r.loaded}, {"score", r.score}, {"stars", r.stars}, {"won", r.won}, {"targetMet", r.targetMet}, {"goalDone", r.goalDone}, {"moves", r.moves}, {"deadMoves", r.deadMoves}, {"wordsPerMove", r.wordsPerMove}, {"fewestWords", r.fewestWords}, {"words", r.words}, {"seconds", r.seconds}};
    return j.dump();
}

}  // namespace lg::bot
