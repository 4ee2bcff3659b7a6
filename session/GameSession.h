#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ads/SimulatedAdNetwork.h"
#include "app/AppState.h"
#include "board/BoardState.h"
#include "engine/core/SessionContext.h"
#include "engine/io/AudioDevice.h"
#include "engine/runtime/Engine.h"

namespace lg {

class SaveFolderLock;

// How a game is set up: its data and save folders and seed, where its sound goes, and its ads.
struct SessionSettings {
    EngineConfig engine;
    std::unique_ptr<AudioDevice> audio = {};           // nothing: silent
    std::optional<ads::SimulatedAdSettings> ads = {};  // our simulated ad network; nothing: no ads
    bool lockSaveFolder = true;                        // one game per save folder
    // A dictionary a game before this one on the same thread opened (dictionary()); nothing: the
    // game opens and checks its own, as a launch does.
    std::shared_ptr<OpenDictionary> dictionary = {};
    // The word lists a game before this one on the same thread read (wordLists()); nothing: read them.
    std::shared_ptr<const WordListEntries> wordLists = {};
};

// The save folder is held by another game, or its lock cannot be taken (the message says which).
struct SaveFolderUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One game, assembled in one place: its engine, its ad network (or none), its scenes and the
// hooks between the game's parts, its save folder and the folder's lock, and everything the
// game keeps for as long as it runs (its SessionContext: what the game's classes call their
// static fields). The program, the tests, the tools and the benchmarks all start the game
// through it. Several may live in one process, even on one thread: they share nothing, and the
// one a thread touches must be its current one (the last one made, started, stepped or made
// current on that thread).
class GameSession {
public:
    // Throws SaveFolderUnavailable when the save folder's lock cannot be had.
    explicit GameSession(SessionSettings settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    [[nodiscard]] Engine& engine() { return *engine_; }
    [[nodiscard]] SessionContext& context() { return context_; }
    // The simulated ad network, when the game has one.
    [[nodiscard]] ads::SimulatedAdNetwork* adNetwork() { return adNetwork_.get(); }
    // The dictionary this game opened (or was handed), for a later game on the same thread.
    [[nodiscard]] std::shared_ptr<OpenDictionary> dictionary();
    // The word lists this game read (or was handed), for a later game on the same thread.
    [[nodiscard]] std::shared_ptr<const WordListEntries> wordLists();

    // Opens the start scene ("Menu"), as a launch does.
    void start();
    // Makes this the game the thread runs.
    void makeCurrent() { context_.makeCurrent(); }
    // One frame of that many seconds (this game is current from then on).
    void step(double seconds);
    void frames(int count, double frameSeconds = 1.0 / 60.0);
    // Opens a level as the map hands one over: the level number, then the game scene (loaded at
    // the end of the next frame).
    void openLevel(int number);

private:
    SessionContext context_;  // first in, last out: the game's objects reach it as they go
    std::unique_ptr<SaveFolderLock> lock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ads::SimulatedAdNetwork> adNetwork_;  // goes before the engine
};

}  // namespace lg
