/*
 * Plays a text script against an engine without a window, one command per line. run() splits each
 * line into words and looks the first one up in commands_; the built-in handlers push input
 * events, ask for scene loads, let time pass or print JSON. They step the engine through frames(),
 * which counts in framesRun_ and holds the run to its frame limit. A bad argument or failed
 * command throws ScriptError, which run() reports with its place in the script before returning 2.
 */
#include "engine/headless/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/runtime/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/TreeDump.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"

namespace lg {

// The indent of -1 keeps the document on one line, and bytes that are not valid UTF-8 are replaced
// instead of making dump() throw.
std::string jsonLine(const nlohmann::json& document) {
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

long parseCount(const std::string& text, const char* what) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All the text must be consumed: 12x stops at the x and is refused, as are an empty text, a
    // number too big for long, and -3, which parses but is negative.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        throw ScriptError(std::string(what) + " must be a whole number of 0 or more, not '" + text + "'");
    return value;
}

double parseNumber(const std::string& text, const char* what) {
    std::istringstream in(text);
    double value = 0;
    in >> value;
    if (!in || !in.eof() || !std::isfinite(value))
        throw ScriptError(std::string(what) + " must be a number, not '" + text + "'");
    return value;
}

double parseSeconds(const std::string& text, const char* what) {
    const double seconds = parseNumber(text, what);
    if (seconds < 0 || seconds > ScriptDriver::kMaxSeconds)
        throw ScriptError(std::string(what) + " must be from 0 to " + std::to_string(static_cast<long>(ScriptDriver::kMaxSeconds)) +
                          ", not '" + text + "'");
    return seconds;
}

namespace {

void expectArgs(const std::vector<std::string>& args, std::size_t count, const char* usage) {
    if (args.size() != count) throw ScriptError(std::string("usage: ") + usage);
}

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

Vec2 touchPoint(Engine& engine, const GameObject& object) {
    if (const auto* rt = object.GetComponent<RectTransform>()) return rt->canvasRect().center;
    const Camera* camera = engine.mainCamera();
    if (!camera) throw ScriptError("there is no camera to aim at " + object.name);
    const Vec3 p = object.position();
    return camera->WorldToScreenPoint({p.x, p.y});
}

ScriptDriver::ScriptDriver(Engine& engine, std::ostream& out, long maxFrames)
    : engine_(engine), out_(out), maxFrames_(maxFrames) {
    registerBuiltins();
}

void ScriptDriver::setCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

void ScriptDriver::reserveFrames(long count) const {
    // Nothing is set aside here; framesRun_ grows only in frames(). With a limit of 100 and 90
    // run, 10 more pass and 11 throw. Subtracting keeps a huge count from overflowing a sum.
    if (count > maxFrames_ - framesRun_)
        throw ScriptError("this would run " + std::to_string(count) + " more frames, past the run's limit of " +
                          std::to_string(maxFrames_) + " frames (--max-frames); " + std::to_string(framesRun_) + " have run");
}

void ScriptDriver::frames(long count) {
    reserveFrames(count);
    // The full count is checked up front, but a game that quits midway ends the loop early, and
    // only frames really run are counted.
    for (long i = 0; i < count && !engine_.application().quitRequested(); ++i) {
        engine_.step(HeadlessBackend::kFrameSeconds);
        ++framesRun_;
    }
}

void ScriptDriver::tapAt(float x, float y) {
    // Press and release each get a frame of their own, so the game sees the finger down for a
    // frame before it lifts.
    engine_.input().push({InputEvent::Type::Press, {x, y}});
    frames(1);
    engine_.input().push({InputEvent::Type::Release, {x, y}});
    frames(1);
}

void ScriptDriver::registerBuiltins() {
    setCommand("scene", [this](const auto& args) {
        expectArgs(args, 1, "scene NAME|POSITION");
        auto& scenes = engine_.scenes();
        const std::string& target = args[0];
        // A leading digit selects by position, so 2 means the third scene, and 2nd is refused by
        // parseCount() rather than tried as a name. The cast is needed because isdigit() is
        // undefined for negative char values.
        if (!target.empty() && std::isdigit(static_cast<unsigned char>(target[0]))) {
            const long index = parseCount(target, "the scene position");
            if (index >= scenes.count()) throw ScriptError("there is no scene at position " + target);
            scenes.LoadScene(static_cast<int>(index));
        } else {
            if (!scenes.indexOf(target)) throw ScriptError("there is no scene named " + target);
            scenes.LoadScene(target);
        }
        // A load takes place at the end of a frame, so one is run here to have the new scene in
        // place for the next command; its Start() calls come a frame later.
        frames(1);
    });
    setCommand("tap", [this](const auto& args) {
        if (args.empty()) throw ScriptError("usage: tap NAME");
        std::string name = args[0];
        for (std::size_t i = 1; i < args.size(); ++i) name += " " + args[i];
        GameObject* object = engine_.Find(name);
        if (!object) throw ScriptError("no active object named " + name);
        const Vec2 p = touchPoint(engine_, *object);
        // A finger can only touch what the screen shows: an object scrolled out of view is not tapped.
        const Vec2 screen = wholeScreenSize(engine_.world());
        if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)
            throw ScriptError(name + " is off screen (at " + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) +
                              " on a " + std::to_string(std::lround(screen.x)) + " x " + std::to_string(std::lround(screen.y)) +
                              " screen); drag it into view first");
        tapAt(p.x, p.y);
    });
    setCommand("tap-at", [this](const auto& args) {
        expectArgs(args, 2, "tap-at X Y");
        tapAt(static_cast<float>(parseNumber(args[0], "X")), static_cast<float>(parseNumber(args[1], "Y")));
    });
    setCommand("drag", [this](const auto& args) {
        expectArgs(args, 5, "drag X1 Y1 X2 Y2 SECONDS");
        const Vec2 from{static_cast<float>(parseNumber(args[0], "X1")), static_cast<float>(parseNumber(args[1], "Y1"))};
        const Vec2 to{static_cast<float>(parseNumber(args[2], "X2")), static_cast<float>(parseNumber(args[3], "Y2"))};
        const double seconds = parseSeconds(args[4], "SECONDS");
        // 0.5 seconds gives 30 moves, and with the press and release 32 frames. 0 seconds still
        // makes one move, which keeps the division below from being by zero.
        const long steps = std::max(1L, std::lround(seconds / HeadlessBackend::kFrameSeconds));
        reserveFrames(steps + 2);  // the press, the moves and the release, refused before any runs
        engine_.input().push({InputEvent::Type::Press, from});
        frames(1);
        for (long i = 1; i <= steps; ++i) {
            // t ends at exactly 1, so the last move reaches the release point: 4 steps give 0.25,
            // 0.5, 0.75 and 1.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            engine_.input().push({InputEvent::Type::Move, from + (to - from) * t});
            frames(1);
        }
        engine_.input().push({InputEvent::Type::Release, to});
        frames(1);
    });
    setCommand("key", [this](const auto& args) {
        expectArgs(args, 1, "key back");
        if (args[0] != "back") throw ScriptError("the only key is back, not '" + args[0] + "'");
        engine_.input().push({InputEvent::Type::Back, {}});
        frames(1);
    });
    setCommand("wait", [this](const auto& args) {
        expectArgs(args, 1, "wait SECONDS");
        const double seconds = parseSeconds(args[0], "SECONDS");
        // A part of a frame is rounded up, 0.11 seconds (6.6 frames) to 7, while the small
        // subtraction keeps a quotient that rounding lifts just above 6 from becoming 7.
        frames(static_cast<long>(std::ceil(seconds / HeadlessBackend::kFrameSeconds - 1e-9)));
    });
    setCommand("frames", [this](const auto& args) {
        expectArgs(args, 1, "frames N");
        frames(parseCount(args[0], "N"));
    });
    setCommand("tree", [this](const auto& args) {
        expectArgs(args, 0, "tree");
        out_ << jsonLine(describeTree(engine_)) << std::endl;
    });
    setCommand("prefs", [this](const auto& args) {
        expectArgs(args, 0, "prefs");
        // Started as an object so that empty preferences print as {} and not null.
        nlohmann::json out = nlohmann::json::object();
        for (const auto& entry : engine_.prefs().all())
            std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
        out_ << jsonLine(out) << std::endl;
    });
    setCommand("screenshot", [this](const auto& args) {
        expectArgs(args, 1, "screenshot FILE.png");
        if (!screenshotter_) throw ScriptError("screenshots are not available in this build");
        try {
            screenshotter_(engine_, args[0]);
        } catch (const ScriptError&) {
            // Caught ahead of the general handler, so a script error keeps its own message without
            // the prefix added below.
            throw;
        } catch (const std::exception& e) {
            throw ScriptError(std::string("screenshot failed: ") + e.what());
        }
    });
    setCommand("quit", [this](const auto& args) {
        expectArgs(args, 0, "quit");
        quit_ = true;
    });
}

int ScriptDriver::run(std::istream& script, const std::string& sourceName) {
    std::string line;
    int lineNumber = 0;
    while (!quit_ && std::getline(script, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto words = splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        auto it = commands_.find(words[0]);
        try {
            // Thrown inside the try, so that an unknown command is reported with its line number
            // like any other script error.
            if (it == commands_.end()) throw ScriptError("unknown command '" + words[0] + "'");
            it->second(std::vector<std::string>(words.begin() + 1, words.end()));
        } catch (const ScriptError& e) {
            std::cerr << sourceName << ":" << lineNumber << ": " << e.what() << std::endl;
            return 2;
        }
        if (engine_.application().quitRequested()) break;  // the game itself quit
    }
    return 0;
}

}  // namespace lg
