#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include <stdexcept>
#include <string>
#include <vector>

namespace lg {

class Engine;
class GameObject;

// A script line that cannot be run: a bad command or argument.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs a script of commands, one a line, against a headless engine at fixed 1/60 s frames.
// state, tree and prefs print one JSON line each to the output; the log goes elsewhere.
class ScriptDriver {
public:
    using Command = std::function<void(const std::vector<std::string>& args)>;
    using Screenshotter = std::function<void(Engine&, const std::filesystem::path&)>;  // throws on failure

    // A run stops with an error rather than go on past this many frames (--max-frames).
    static constexpr long kDefaultMaxFrames = 1'000'000;  // about 4.6 hours of game time
    // The longest single wait or drag a script may ask for.
    static constexpr double kMaxSeconds = 24 * 3600.0;

    ScriptDriver(Engine& engine, std::ostream& out, long maxFrames = kDefaultMaxFrames);

    // Adds or replaces a command (the game adds level and state).
    void setCommand(const std::string& name, Command command);
    void setScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }

    // Returns the exit status: 0 when the script ran to its end or quit, 2 on a bad line.
    int run(std::istream& script, const std::string& sourceName);

    // Helpers for commands. frames() refuses a count that would take the run past its limit;
    // reserveFrames() refuses it without running any (a command that runs its frames one by one
    // checks them all first).
    void frames(long count);
    void reserveFrames(long count) const;
    void tapAt(float x, float y);
    [[nodiscard]] std::ostream& out() { return out_; }
    [[nodiscard]] Engine& engine() { return engine_; }

private:
    void registerBuiltins();
    Engine& engine_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    Screenshotter screenshotter_;
    bool quit_ = false;
    long maxFrames_;
    long framesRun_ = 0;
};

// One JSON document on one line, whatever bytes its texts hold: a text that is not UTF-8 (a level
// file's line, a stored value) has its broken sequences replaced, so the output stays valid JSON.
std::string jsonLine(const nlohmann::json& document);

// Where a player would touch an object, in canvas pixels: the middle of a UI element, or of a
// world object as the main camera shows it. Throws ScriptError without a camera.
Vec2 touchPoint(Engine& engine, const GameObject& object);

// Parses a whole number or a number of seconds; throws ScriptError naming the argument.
long parseCount(const std::string& text, const char* what);
double parseNumber(const std::string& text, const char* what);
// A number of seconds from 0 to ScriptDriver::kMaxSeconds.
double parseSeconds(const std::string& text, const char* what);

}  // namespace lg
