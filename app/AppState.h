#pragma once
#include <memory>

#include "engine/core/SessionContext.h"

namespace lg {

class Definitions;
class GameManager;
class SFXManager;
class WordLookup;
namespace sql {
class Database;
}

// An open, checked dictionary: its connection and its look-up. A later game on the same thread
// may take it over instead of opening and checking the file again (the level bot's games do).
struct OpenDictionary {
    std::shared_ptr<sql::Database> db;
    std::shared_ptr<WordLookup> lookup;
};

// What the app's services keep for a whole game: the kept instances.
struct AppState {
    GameManager* gameManager = nullptr;          // GameManager.instance
    SFXManager* sfx = nullptr;                   // SFXManager.instance
    bool dictionaryCreated = false;              // DatabaseController1.created: a service holds the dictionary
    std::shared_ptr<OpenDictionary> dictionary;  // the one the service opened, or was handed at the start
    std::shared_ptr<Definitions> definitions;    // the word cards' definitions, read at their first look-up
};

[[nodiscard]] inline AppState& appState() { return SessionContext::current().get<AppState>(); }

}  // namespace lg
