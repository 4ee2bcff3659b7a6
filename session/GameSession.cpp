/*
 * Puts one game together and takes it apart in a fixed order: context, save folder lock, engine,
 * ad network, handed-over data, scenes. The methods that run the game first make this session the
 * thread's current one, because calls such as appState() and GameController::levelNumber() name no
 * session and find their data through the current context.
 */
#include "session/GameSession.h"

#include "board/GameController.h"
#include "engine/io/SaveFolderLock.h"
#include "scenes/Scenes.h"

namespace lg {

GameSession::GameSession(SessionSettings settings) {
    makeCurrent();
    // The lock comes before the engine, so a refused session throws before an engine is made for
    // that folder.
    if (settings.lockSaveFolder) {
        lock_ = std::make_unique<SaveFolderLock>(settings.engine.saveDir);
        if (!lock_->held()) {
            throw SaveFolderUnavailable(
                lock_->error().empty()
                    ? "Another Lettergrove is already running with the saved data in " + settings.engine.saveDir +
                          ". Close it first: two games at once would overwrite each other's progress."
                    : "The saved data in " + settings.engine.saveDir + " cannot be locked for this game: " + lock_->error() +
                          ". Without the lock a second game could overwrite its progress; fix the folder, or give another with --save.");
        }
    }
    engine_ = std::make_unique<Engine>(settings.engine, std::move(settings.audio));
    if (settings.ads) {
        adNetwork_ = std::make_unique<ads::SimulatedAdNetwork>(*engine_, *settings.ads);
        ads::AdNetwork::install(adNetwork_.get());
    }
    appState().dictionary = std::move(settings.dictionary);
    boardState().wordLists = std::move(settings.wordLists);
    registerScenes(engine_->scenes());
}

std::shared_ptr<OpenDictionary> GameSession::dictionary() { return context_.get<AppState>().dictionary; }

std::shared_ptr<const WordListEntries> GameSession::wordLists() { return context_.get<BoardState>().wordLists; }

GameSession::~GameSession() {
    // The game going away need not be the thread's current one, yet its objects still look up
    // their context as they are destroyed.
    const SessionContext::Scope current(context_);
    // The ad network was built on the engine and goes before it; the lock goes last, so the folder
    // stays held until the engine is gone.
    adNetwork_.reset();
    engine_.reset();
    lock_.reset();
}

void GameSession::start() {
    makeCurrent();
    engine_->scenes().loadNow(0);
}

void GameSession::step(double seconds) {
    makeCurrent();
    engine_->step(seconds);
}

void GameSession::frames(int count, double frameSeconds) {
    makeCurrent();
    for (int i = 0; i < count; ++i) engine_->step(frameSeconds);
}

void GameSession::openLevel(int number) {
    makeCurrent();
    // Set before the load is asked for, so the number is in place when the scene comes up.
    GameController::levelNumber() = number;
    engine_->scenes().LoadScene("Game");
}

}  // namespace lg
