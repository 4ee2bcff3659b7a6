#pragma once
#include <ostream>

#include <nlohmann/json.hpp>

namespace lg {

class Engine;
class ScriptDriver;

// The game's own script commands: "level N" opens a level, "state" prints the game's state.
void addGameCommands(ScriptDriver& driver, Engine& engine, std::ostream& out);

// The state "state" prints: the scene, the level, the board cell by cell, targets, score, moves.
nlohmann::json gameState(Engine& engine);
// A word's card as `define WORD` prints it.
nlohmann::json cardJson(Engine& engine, const std::string& word);
// The player's statistics as `stats` prints them.
nlohmann::json statsJson(Engine& engine);

}  // namespace lg
